// The printer device "PRN": a file, a folder of one file per printout, or a command.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tq {

class clock;

class printer {
public:
    virtual ~printer() = default;
    /// True when the target can be written.
    virtual bool ready() = 0;
    /// Writes bytes as they are; the first write after end_job() begins a new job.
    virtual bool write(std::string_view bytes) = 0;
    /// Ends the current job (closes its file or command); nothing happens without one.
    virtual void end_job() = 0;
    /// The job about to begin is a finished document of the installed printer's language (a
    /// picture from the printer kit): it passes as written, and in a printer folder its file
    /// ends in `extension` (".pdf"). A job still open is ended first.
    virtual void begin_document(std::string_view extension) = 0;
    /// A printout begins: the jobs until the matching end_printout() are what the user asked
    /// for at once (a lesson with its tests and pictures). When the text setter binds them
    /// (a document printer), they go out at its end as one job, one document with one
    /// notice; otherwise each job goes out as it ends. A printout begun inside another is
    /// part of it. A job still open is ended first.
    virtual void begin_printout() {}
    virtual void end_printout() {}
};

/// The document of a text printout in the installed printer's language.
struct typeset_job {
    std::string bytes;
    std::string extension; // of its file in a printer folder: ".prn" for plain text
};

/// Turns the bytes of each text printout into what the installed printer takes.
class text_setter {
public:
    virtual ~text_setter() = default;
    virtual typeset_job set(std::string_view text) = 0;
    /// A printout of several jobs begins: true when the setter binds them into one document,
    /// whose text jobs then come to bind() in their order; end_printout() answers the
    /// document (no bytes when nothing went into it) and ends the binding.
    virtual bool begin_printout() { return false; }
    virtual void bind(std::string_view text) { (void)text; }
    virtual typeset_job end_printout() { return {}; }
};

struct printer_options {
    /// Text printouts are held whole and set by it when they end; none: they pass as written.
    std::shared_ptr<text_setter> setter;
    /// Told when a job has ended: "Printed to printouts/20261221-093000-1.pdf", or why it
    /// failed ("Printing failed: ...").
    std::function<void(const std::string&)> notice;
    /// Dates the files of a printer folder (TQ_DATE reaches them through it); none: the
    /// system clock.
    clock* dates = nullptr;
};

class file_system;

/// The printer target: TQ_PRINTER, else the `printer` setting of "tq.cfg", else the folder
/// "printouts/" of the course directory. A target ending in "/" is always a folder.
std::string printer_target(file_system& files);

/// The printer writing to `target`: "|command" pipes each job to the command (through
/// /bin/sh, its output discarded); an existing directory or a name ending in "/" is a folder
/// receiving one new file per job, named by date, time and a counter, created on first use;
/// anything else is a file each job is appended to. A relative target is taken from
/// `course_directory` and never leaves it through a symbolic link: a link anywhere on its way
/// (which anyone who may write the folder could have put there) makes the printer not ready
/// and its printouts fail. A printout that cannot be written, or a command that ends with a
/// status other than 0, fails: the notice says so.
std::unique_ptr<printer> make_printer(std::string_view target, std::string_view course_directory,
                                      printer_options options = {});

/// Makes what a printout routine prints, until it returns, one printout of the printer.
class whole_printout {
public:
    explicit whole_printout(printer& p) : printer_(p) { printer_.begin_printout(); }
    ~whole_printout() { printer_.end_printout(); }
    whole_printout(const whole_printout&) = delete;
    whole_printout& operator=(const whole_printout&) = delete;

private:
    printer& printer_;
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
