// The printer device: a file appended to, a folder of one file per printout, or a command.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/descriptor_io.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "platform/unique_fd.h"

namespace tq {

namespace {

bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool writable_directory(const std::string& path) {
    return is_directory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// Opens the folder `relative` below `base` one step at a time, never through a symbolic link,
// making missing folders when `make` is set; none when it cannot be opened so.
unique_fd open_folder_beneath(const std::string& base, const std::filesystem::path& relative, bool make) {
    unique_fd fd(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const auto& part : relative) {
        const std::string name = part.string();
        if (!fd) return fd;
        if (name.empty() || name == ".") continue;
        if (make) ::mkdirat(fd.get(), name.c_str(), 0777); // an existing one is opened below
        fd.reset(::openat(fd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return fd;
}

// True when an entry on the way from `base` down `relative` is a symbolic link.
bool leads_through_link(const std::string& base, const std::filesystem::path& relative) {
    std::filesystem::path p(base);
    for (const auto& part : relative) {
        if (part.empty() || part == ".") continue;
        p /= part;
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return true;
    }
    return false;
}

// The nearest existing entry at or above a path that does not exist yet.
std::string existing_parent(std::string path) {
    std::filesystem::path p(path);
    while (p.has_parent_path() && p != p.parent_path()) {
        p = p.parent_path();
        if (exists(p.string())) return p.string();
    }
    return "/";
}

class device_printer : public printer {
public:
    enum class kind { file, folder, command };

    /// `where` is the full path; a target given relative to the course folder `base` is
    /// reached below it without following a symbolic link (`base` empty for any other).
    device_printer(kind k, std::string where, std::string base, std::string shown,
                   printer_options options)
        : kind_(k), where_(std::move(where)), base_(std::move(base)), shown_(std::move(shown)),
          options_(std::move(options)) {}
    ~device_printer() override {
        if (printout_depth_ > 0) {
            printout_depth_ = 1;
            end_printout();
        }
        end_job();
    }

    bool ready() override {
        if (!base_.empty() && leads_through_link(base_, relative())) return false;
        switch (kind_) {
        case kind::command:
            return ::access("/bin/sh", X_OK) == 0;
        case kind::folder:
            return exists(where_) ? writable_directory(where_)
                                  : writable_directory(existing_parent(where_));
        case kind::file:
            if (exists(where_)) return !is_directory(where_) && ::access(where_.c_str(), W_OK) == 0;
            // A new file is made in its folder, which must be there already.
            return writable_directory(std::filesystem::path(where_).parent_path().string());
        }
        return false;
    }

    bool write(std::string_view bytes) override {
        // The screen says what is printed while it is made ("PRINTING..."), and a child
        // started for the job never inherits commands held back.
        flush_console_output();
        in_job_ = true;
        if (options_.setter && !document_) {
            held_ += bytes; // set as a whole when the job ends
            return true;
        }
        return send(bytes);
    }

    void end_job() override {
        if (!in_job_) return;
        if (options_.setter && !document_) {
            if (binding_) {
                // Set into the printout's document, which goes out when the printout ends.
                options_.setter->bind(held_);
                held_.clear();
                in_job_ = false;
                return;
            }
            typeset_job job = options_.setter->set(held_);
            held_.clear();
            extension_ = job.extension;
            send(job.bytes);
        }
        finish_job();
    }

    void begin_document(std::string_view extension) override {
        end_job();
        document_ = true;
        extension_ = extension;
    }

    void begin_printout() override {
        if (printout_depth_++ > 0) return;
        end_job();
        binding_ = options_.setter && options_.setter->begin_printout();
    }

    void end_printout() override {
        if (printout_depth_ == 0 || --printout_depth_ > 0) return;
        end_job();
        if (!binding_) return;
        binding_ = false;
        typeset_job job = options_.setter->end_printout();
        if (job.bytes.empty()) return;
        in_job_ = true;
        extension_ = job.extension;
        send(job.bytes);
        finish_job();
    }

private:
    // Sends what is left of the job, tells how it went and makes ready for the next one.
    void finish_job() {
        const bool sent = finish_output();
        tell(sent ? "Printed to " + (kind_ == kind::folder ? shown_ + '/' + file_name_ : shown_)
                  : "Printing failed: " + (problem_.empty() ? shown_ + " cannot be written" : problem_));
        in_job_ = document_ = failed_ = false;
        extension_ = ".prn";
        problem_.clear();
    }

    bool send(std::string_view bytes) {
        if (!fd_ && !failed_ && !begin_output()) failed_ = true;
        if (failed_) return false;
        if (!write_all(fd_.get(), bytes)) failed_ = true;
        return !failed_;
    }

    // Closes the file or the command's input and waits for the command: true when the
    // whole printout went out.
    bool finish_output() {
        if (!fd_.close()) failed_ = true; // a failed close is a failed write
        if (child_ > 0) {
            int status = 0;
            while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                failed_ = true;
                problem_ = shown_.substr(1) + " ended with status " +
                           std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            }
        }
        child_ = -1;
        return !failed_;
    }

    void tell(const std::string& text) {
        if (!options_.notice) return;
        try {
            options_.notice(text);
        } catch (...) {
            // The screen manager went away: the printout is done all the same.
        }
    }

    // The target below the course folder, as given.
    std::filesystem::path relative() const {
        return std::filesystem::path(where_).lexically_relative(base_);
    }

    bool begin_output() {
        switch (kind_) {
        case kind::file:
            if (!base_.empty()) {
                const unique_fd folder = open_folder_beneath(base_, relative().parent_path(), false);
                if (!folder) return false;
                fd_.reset(::openat(folder.get(), relative().filename().c_str(),
                                   O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
                return bool(fd_);
            }
            fd_.reset(::open(where_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
            return bool(fd_);
        case kind::folder:
            return open_new_printout();
        case kind::command:
            return start_command();
        }
        return false;
    }

    bool open_new_printout() {
        unique_fd folder;
        if (!base_.empty()) {
            folder = open_folder_beneath(base_, relative(), true);
            if (!folder) return false;
        } else {
            std::error_code error;
            std::filesystem::create_directories(where_, error);
        }
        const std::string stamp = date_and_time();
        for (int attempt = 0; attempt < 10000; ++attempt) {
            file_name_ = std::string(stamp) + '-' + std::to_string(++counter_) + extension_;
            constexpr int how = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC; // never through a link
            fd_.reset(folder ? ::openat(folder.get(), file_name_.c_str(), how, 0666)
                             : ::open((where_ + '/' + file_name_).c_str(), how, 0666));
            if (fd_ || errno != EEXIST) break;
        }
        return bool(fd_);
    }

    // "20261221-093000": the clock's date (TQ_DATE when set) and its time of day.
    std::string date_and_time() {
        if (!options_.dates) {
            system_dates_ = make_system_clock();
            options_.dates = system_dates_.get();
        }
        const calendar_date d = options_.dates->today();
        const long s = options_.dates->seconds_of_day();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02ld%02ld%02ld", d.year, d.month, d.day,
                      s / 3600 % 24, s / 60 % 60, s % 60);
        return stamp;
    }

    bool start_command() {
        unique_fd read_end, write_end;
        if (!open_pipe(read_end, write_end, O_CLOEXEC)) return false;
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            // The command reads the printout; its output and its messages must never reach
            // the console or the terminal, and it keeps none of the program's descriptors.
            ::signal(SIGPIPE, SIG_DFL); // the programs ignore it; a print pipeline expects it
            const int null_fd = ::open("/dev/null", O_WRONLY);
            ::dup2(read_end.get(), 0);
            if (null_fd >= 0) {
                ::dup2(null_fd, 1);
                ::dup2(null_fd, 2);
            }
            ::close_range(3, ~0U, 0);
            ::execl("/bin/sh", "sh", "-c", where_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        fd_ = std::move(write_end);
        child_ = pid;
        return true;
    }

    kind kind_;
    std::string where_;
    std::string base_;  // the course folder, for a target given relative to it
    std::string shown_; // the target as messages name it
    printer_options options_;
    std::unique_ptr<clock> system_dates_; // when the options name no clock
    unique_fd fd_;
    pid_t child_ = -1;
    bool in_job_ = false;
    bool document_ = false;    // the job is a finished document: nothing to set
    int printout_depth_ = 0;   // printouts begun and not ended
    bool binding_ = false;     // the text setter binds the open printout's jobs
    bool failed_ = false;
    std::string held_;         // a text job waiting to be set
    std::string extension_ = ".prn";
    std::string file_name_;    // of the job's file in a folder
    std::string problem_;
    int counter_ = 0;
};

} // namespace

std::string printer_target(file_system& files) {
    if (const char* target = std::getenv("TQ_PRINTER"); target && *target) return target;
    if (auto setting = read_setting(files, printer_setting); setting && !setting->empty())
        return *setting;
    return "printouts/";
}

std::unique_ptr<printer> make_printer(std::string_view target, std::string_view course_directory,
                                      printer_options options) {
    using kind = device_printer::kind;
    if (!target.empty() && target.front() == '|')
        return std::make_unique<device_printer>(kind::command, std::string(target.substr(1)), "",
                                                std::string(target), std::move(options));
    std::filesystem::path path(target);
    std::string base;
    if (path.is_relative()) {
        base = std::string(course_directory);
        path = std::filesystem::path(course_directory) / path;
    }
    std::string where = path.string();
    const bool folder = !where.empty() && where.back() == '/';
    while (where.size() > 1 && where.back() == '/') where.pop_back();
    std::string shown(target);
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return std::make_unique<device_printer>(folder || is_directory(where) ? kind::folder : kind::file,
                                            where, base, shown, std::move(options));
}

} // namespace tq
