// The course directory on disk: names found ignoring case (through an index of the folder,
// read again only when the folder changed), DOS text mode, safe replacement.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "platform/descriptor_io.h"
#include "platform/files.h"
#include "platform/folder_index.h"
#include "platform/stale_replacements.h"
#include "platform/unique_fd.h"
#include "text/text_case.h"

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

// Opens an ordinary file for reading, the status asked of what was opened rather than of the
// name before; -1 when there is none. O_NONBLOCK keeps the open of a pipe of that name from
// waiting for a writer; on an ordinary file it changes nothing.
unique_fd open_regular(const std::string& path) {
    unique_fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) return fd;
    return {};
}

// An open file on its descriptor, read and written through a buffer of its own: a read costs
// one system call a buffer, and a small file is opened, read and closed in four (open, its
// status, read, close).
class disk_file : public open_file {
public:
    disk_file(unique_fd fd, file_mode mode, file_kind kind)
        : fd_(std::move(fd)), writing_(mode != file_mode::read), text_(kind == file_kind::text) {}
    ~disk_file() override { close(); }

    int get() override {
        if (ahead_ != none) {
            const int c = ahead_;
            ahead_ = none;
            return c;
        }
        const int c = next_byte();
        if (text_ && c == '\r' && byte_ahead() == '\n') return next_byte();
        return c;
    }

    int peek() override {
        if (ahead_ == none) ahead_ = get();
        return ahead_;
    }

    // A buffer at a time; in text mode the runs between CRs are copied whole and each CR is
    // taken by get(), which turns CR LF into LF.
    std::size_t read(char* bytes, std::size_t size) override {
        if (ahead_ != none || writing_) return open_file::read(bytes, size);
        std::size_t n = 0;
        while (n < size) {
            // A large read of raw bytes goes straight to the caller, not through the buffer.
            if (!text_ && begin_ == end_ && size - n >= buffer_size) {
                const std::size_t got = read_raw(bytes + n, size - n);
                if (got == 0) break;
                n += got;
                continue;
            }
            if (begin_ == end_ && !fill()) break;
            std::size_t part = std::min(size - n, end_ - begin_);
            if (text_) {
                const char* from = buffer_.get() + begin_;
                const auto* cr = static_cast<const char*>(std::memchr(from, '\r', part));
                if (cr == from) {
                    bytes[n++] = static_cast<char>(get());
                    continue;
                }
                if (cr) part = static_cast<std::size_t>(cr - from);
            }
            std::copy_n(buffer_.get() + begin_, part, bytes + n);
            begin_ += part;
            n += part;
        }
        return n;
    }

    bool put(std::string_view bytes) override {
        if (!fd_ || !writing_) return false;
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
        if (!fd_) return ok_;
        ok_ = flush() && ok_;
        ok_ = fd_.close() && ok_; // a failed close is a failed write
        return ok_;
    }

private:
    // The next byte of the file as it is (0-255), or -1 at its end or on a failed read.
    int next_byte() {
        const int c = byte_ahead();
        if (c >= 0) ++begin_;
        return c;
    }

    int byte_ahead() {
        if (writing_ || (begin_ == end_ && !fill())) return -1;
        return static_cast<unsigned char>(buffer_[begin_]);
    }

    // One read of the descriptor into `to`; 0 on a fault or at the end of the file, which
    // once met is not asked for again.
    std::size_t read_raw(char* to, std::size_t size) {
        if (!fd_ || at_end_) return 0;
        ssize_t n;
        do
            n = ::read(fd_.get(), to, size);
        while (n < 0 && errno == EINTR);
        at_end_ = n == 0;
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    // Reads the next buffer full; false when nothing more came.
    bool fill() {
        begin_ = 0;
        end_ = read_raw(buffer_.get(), buffer_size);
        return end_ > 0;
    }

    bool write_raw(std::string_view bytes) {
        if (!ok_) return false;
        if (end_ + bytes.size() > buffer_size && !flush()) return false;
        if (bytes.size() >= buffer_size) return ok_ = write_all(fd_.get(), bytes);
        std::copy(bytes.begin(), bytes.end(), buffer_.get() + end_);
        end_ += bytes.size();
        return true;
    }

    bool flush() {
        if (!writing_ || end_ == 0 || !ok_) return ok_;
        ok_ = write_all(fd_.get(), std::string_view(buffer_.get(), end_));
        end_ = 0;
        return ok_;
    }

    static constexpr int none = -2;
    static constexpr std::size_t buffer_size = 8192;
    // Bytes read and not yet taken are [begin_, end_); bytes put and not yet written [0, end_).
    std::unique_ptr<char[]> buffer_ = std::make_unique<char[]>(buffer_size);
    std::size_t begin_ = 0, end_ = 0;
    bool at_end_ = false; // a read found the end of the file
    unique_fd fd_;
    int ahead_ = none; // a byte peeked at and not yet taken
    bool writing_;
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
        if (mode == file_mode::read) {
            unique_fd fd;
            const bool found = path_of(name, [&](const std::string& path) {
                                   fd = open_regular(path);
                                   return bool(fd);
                               }).regular;
            return found ? std::make_unique<disk_file>(std::move(fd), mode, kind) : nullptr;
        }
        const auto [path, found] = path_of(name);
        if (!found && entry_exists(path)) return nullptr; // a directory or other non-file
        const int how = mode == file_mode::write ? O_TRUNC : O_APPEND;
        unique_fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | how, 0666));
        if (!found) index_.forget();
        if (!fd) return nullptr;
        return std::make_unique<disk_file>(std::move(fd), mode, kind);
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
        for (auto& found : matches(pattern)) names.push_back(std::move(found.upper));
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

    std::vector<std::string> find_spellings(std::string_view pattern) override {
        std::vector<std::string> names;
        for (auto& found : matches(pattern)) names.push_back(std::move(found.spelling));
        return names;
    }

    bool replace(std::string_view name, std::string_view bytes) override {
        if (!is_plain_name(name)) return false;
        const auto [path, regular] = path_of(name);
        if (!regular && entry_exists(path)) return false;
        std::string temp = root_ + "/" + std::string(replacement_prefix) + "XXXXXX";
        unique_fd fd(::mkstemp(temp.data()));
        if (!fd) return false;
        struct stat st {};
        const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : new_file_mode();
        // Locked until renamed, so that start-up elsewhere never takes it for a stale one.
        bool ok = hold_replacement(fd.get()) && ::fchmod(fd.get(), mode) == 0 &&
                  write_all(fd.get(), bytes) && ::fsync(fd.get()) == 0;
        ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
        ok = fd.close() && ok; // a failed close is a failed write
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

    struct match {
        std::string upper;
        std::string spelling;
    };

    // The ordinary, non-hidden files matching the pattern, by their names in upper case, the
    // spellings of one name in byte order. The scan tells most entries' kind; a link, or an
    // entry of a file system that does not tell, is asked for its status.
    std::vector<match> matches(std::string_view pattern) {
        std::vector<match> found;
        for (const folder_entry& entry : index_.entries()) {
            if (entry.name.front() == '.' || !matches_wild_card(pattern, entry.name)) continue;
            if (entry.kind == folder_entry::other ||
                (entry.kind == folder_entry::ask && !is_regular(root_ + '/' + entry.name)))
                continue;
            found.push_back({upper_ascii(entry.name), entry.name});
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const match& a, const match& b) { return a.upper < b.upper; });
        return found;
    }

    // The path of the entry of that name ignoring case that `is_file` takes for the ordinary
    // file (it may open it). An ordinary file wins over any other entry, the exact name over
    // other cases, then name order; with none, the name as given.
    template <class Check>
    resolved_name path_of(std::string_view name, Check is_file) {
        std::string exact = root_ + '/' + std::string(name);
        if (is_file(exact)) return {std::move(exact), true};
        // A spelling the last scan saw is confirmed by the file's own status, so the folder
        // is looked at again (and read again if it changed) only when none is confirmed.
        for (const std::string& m : index_.last_spellings(name))
            if (std::string path = root_ + '/' + m; m != name && is_file(path)) return {std::move(path), true};
        const std::vector<std::string>& matches = index_.spellings(name);
        for (const std::string& m : matches)
            if (std::string path = root_ + '/' + m; m != name && is_file(path)) return {std::move(path), true};
        if (matches.empty() || entry_exists(exact)) return {std::move(exact), false};
        return {root_ + '/' + matches.front(), false};
    }

    resolved_name path_of(std::string_view name) { return path_of(name, is_regular); }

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
        const unique_fd fd(::open(root_.c_str(), O_RDONLY | O_DIRECTORY));
        if (fd) ::fsync(fd.get());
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
