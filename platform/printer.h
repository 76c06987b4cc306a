// The printer device "PRN": a file, a folder of one file per printout, or a command.
#pragma once

#include <string_view>

namespace tq {

class printer {
public:
    virtual ~printer() = default;
    /// True when the target can be written.
    virtual bool ready() = 0;
    /// Writes bytes as they are; the first write after end_job() begins a new job.
    virtual bool write(std::string_view bytes) = 0;
    /// Ends the current job (closes its file or command); nothing happens without one.
    virtual void end_job() = 0;
};

/// Ends the printer job when the printout routine that opened it returns.
class print_job {
public:
    explicit print_job(printer& p) : printer_(p) {}
    ~print_job() { printer_.end_job(); }
    print_job(const print_job&) = delete;
    print_job& operator=(const print_job&) = delete;

private:
    printer& printer_;
};

} // namespace tq
