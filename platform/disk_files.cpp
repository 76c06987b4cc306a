// The course directory on disk: names found ignoring case (through an index of the folder,
// read again only when the folder changed), DOS text mode, safe replacement.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/descriptor_io.h"
#include "platform/files.h"
#include "platform/folder_index.h"
#include "platform/stale_replacements.h"

namespace tq {

namespace {

// The absolute, normal form of the directory, without a trailing "/".
std::string normal_directory(const std::filesystem::path& root) {
    std::string path = std::filesystem::absolute(root).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool is_regular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class disk_file : public open_file {
public:
    disk_file(std::FILE* f, file_kind kind) : file_(f), text_(kind == file_kind::text) {}
    ~disk_file() override { close(); }

    int get() override {
        if (ahead_ != none) {
            const int c = ahead_;
            ahead_ = none;
            return c;
        }
        if (!file_) return -1;
        int c = std::fgetc(file_);
        if (text_ && c == '\r') {
            const int next = std::fgetc(file_);
            if (next == '\n') return '\n';
            if (next != EOF) std::ungetc(next, file_);
        }
        return c == EOF ? -1 : c;
    }

    int peek() override {
        if (ahead_ == none) ahead_ = get();
        return ahead_;
    }

    std::size_t read(char* bytes, std::size_t size) override {
        if (text_ || ahead_ != none || !file_) return open_file::read(bytes, size);
        return std::fread(bytes, 1, size, file_);
    }

    bool put(std::string_view bytes) override {
        if (!file_) return false;
        if (!text_) return write_raw(bytes);
        std::size_t start = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\n') continue;
            if (!write_raw(bytes.substr(start, i - start)) || !write_raw("\r\n")) return false;
            start = i + 1;
        }
        return write_raw(bytes.substr(start));
    }

    bool close() override {
        if (!file_) return ok_;
        ok_ = std::fclose(file_) == 0 && ok_;
        file_ = nullptr;
        return ok_;
    }

private:
    bool write_raw(std::string_view bytes) {
        if (bytes.empty()) return true;
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) ok_ = false;
        return ok_;
    }

    static constexpr int none = -2;
    std::FILE* file_;
    int ahead_ = none; // a byte peeked at and not yet taken
    bool text_;
    bool ok_ = true;
};

class disk_files : public file_system {
public:
    disk_files(const std::filesystem::path& root, lock_wait wait)
        : wait_(std::move(wait)), root_(normal_directory(root)),
          index_(shared_folder_index(root_)) {}

    std::unique_ptr<open_file> open(std::string_view name, file_mode mode,
                                    file_kind kind) override {
        if (!is_plain_name(name)) return nullptr;
        const auto [path, found] = path_of(name);
        if (mode == file_mode::read && !found) return nullptr;
        if (!found && entry_exists(path)) return nullptr; // a directory or other non-file
        const char* how = mode == file_mode::read ? "rb" : mode == file_mode::write ? "wb" : "ab";
        std::FILE* f = std::fopen(path.c_str(), how);
        if (!found) index_.forget();
        if (!f) return nullptr;
        return std::make_unique<disk_file>(f, kind);
    }

    bool exists(std::string_view name) override {
        return is_plain_name(name) && path_of(name).regular;
    }

    // Every spelling of the name goes: to the programs they are one file, and one left
    // behind would be found by the next open as if nothing had been deleted.
    bool remove(std::string_view name) override {
        if (!is_plain_name(name)) return false;
        bool found = false, all_gone = true;
        const std::vector<std::string> spellings = index_.spellings(name);
        for (const std::string& entry : spellings) {
            const std::string path = root_ + '/' + entry;
            if (!is_regular(path)) continue;
            found = true;
            if (::unlink(path.c_str()) != 0) all_gone = false;
        }
        if (found) index_.forget();
        return found && all_gone;
    }

    std::vector<std::string> find(std::string_view pattern) override {
        std::vector<std::string> names;
        for (const std::string& entry : index_.entries()) {
            if (entry.front() == '.' || !matches_wild_card(pattern, entry)) continue;
            if (!is_regular(root_ + '/' + entry)) continue;
            names.push_back(to_upper(entry));
        }
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

    bool replace(std::string_view name, std::string_view bytes) override {
        if (!is_plain_name(name)) return false;
        const auto [path, regular] = path_of(name);
        if (!regular && entry_exists(path)) return false;
        std::string temp = root_ + "/" + std::string(replacement_prefix) + "XXXXXX";
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) return false;
        struct stat st {};
        const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : new_file_mode();
        // Locked until renamed, so that start-up elsewhere never takes it for a stale one.
        bool ok = hold_replacement(fd) && ::fchmod(fd, mode) == 0 && write_all(fd, bytes) &&
                  ::fsync(fd) == 0;
        ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
        ok = ::close(fd) == 0 && ok;
        index_.forget();
        if (!ok) {
            ::unlink(temp.c_str());
            return false;
        }
        sync_directory();
        return true;
    }

    std::string directory() override { return root_; }

    folder_lock_attempt lock_folder() override { return lock_course_folder(root_, wait_); }

private:
    struct resolved_name {
        std::string path;
        bool regular; // an ordinary file is there
    };

    // The path of the entry of that name ignoring case. An ordinary file wins over any other
    // entry, the exact name over other cases, then name order; with none, the name as given.
    resolved_name path_of(std::string_view name) {
        std::string exact = root_ + '/' + std::string(name);
        if (is_regular(exact)) return {std::move(exact), true};
        // A spelling the last scan saw is confirmed by the file's own status, so the folder
        // is looked at again (and read again if it changed) only when none is confirmed.
        for (const std::string& m : index_.last_spellings(name))
            if (std::string path = root_ + '/' + m; is_regular(path)) return {std::move(path), true};
        const std::vector<std::string>& matches = index_.spellings(name);
        for (const std::string& m : matches)
            if (std::string path = root_ + '/' + m; is_regular(path)) return {std::move(path), true};
        if (matches.empty() || entry_exists(exact)) return {std::move(exact), false};
        return {root_ + '/' + matches.front(), false};
    }

    static bool entry_exists(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }

    static mode_t new_file_mode() {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

    void sync_directory() const {
        const int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }

    lock_wait wait_;
    std::string root_;
    folder_index& index_;
};

} // namespace

std::unique_ptr<file_system> make_disk_files(const std::filesystem::path& root,
                                             lock_wait wait) {
    // A write beyond the file size limit is a failed write, not the end of the program.
    ::signal(SIGXFSZ, SIG_IGN);
    return std::make_unique<disk_files>(root, std::move(wait));
}

} // namespace tq
