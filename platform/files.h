// Files of the course directory, with the DOS rules the data files rely on:
// case-insensitive plain names, DOS wild cards, DOS text mode.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_lock.h"

namespace tq {

enum class file_mode { read, write, append };
enum class file_kind { text, binary };

/// An open file. In text mode get() turns CR LF into LF and put() writes "\n" as CR LF.
class open_file {
public:
    virtual ~open_file() = default;
    /// The next byte (0-255), or -1 at end of file.
    virtual int get() = 0;
    /// The byte that get() will return next, without taking it; -1 at end of file.
    virtual int peek() = 0;
    /// Up to `size` bytes as get() would give them, into `bytes`: how many, 0 at end of file.
    /// For readers of large files; the default takes them one get() at a time.
    virtual std::size_t read(char* bytes, std::size_t size) {
        std::size_t n = 0;
        for (int c; n < size && (c = get()) >= 0; ++n) bytes[n] = static_cast<char>(c);
        return n;
    }
    /// Writes the bytes; false when they could not be written.
    virtual bool put(std::string_view bytes) = 0;
    /// Flushes and closes; false when anything written was lost. Called by the destructor too.
    virtual bool close() = 0;
};

class file_system {
public:
    virtual ~file_system() = default;
    /// Opens a file of the course directory. Names are matched ignoring case; a new file keeps
    /// the case of an existing one of that name, else the name as given. A name holding "/",
    /// or equal to "." or "..", never opens. Returns nullptr when the file cannot be opened.
    virtual std::unique_ptr<open_file> open(std::string_view name, file_mode mode,
                                            file_kind kind = file_kind::text) = 0;
    /// True when an ordinary file of that name exists (ignoring case).
    virtual bool exists(std::string_view name) = 0;
    /// Deletes the file; false when there was none or it could not be deleted.
    virtual bool remove(std::string_view name) = 0;
    /// Ordinary, non-hidden files matching a DOS wild card ("TEMP*.*", "plr.*"), names in
    /// upper case, in name order, each name once.
    virtual std::vector<std::string> find(std::string_view pattern) = 0;
    /// As find, but each name as the folder spells it, so that it opens without a search: a
    /// name held in two cases comes back in both, in byte order, after the names before it
    /// in find's order.
    virtual std::vector<std::string> find_spellings(std::string_view pattern) = 0;
    /// Replaces the whole file with these bytes (binary) so that a failure at any point leaves
    /// either the old or the new file whole: a temporary file, flushed, renamed over the old.
    virtual bool replace(std::string_view name, std::string_view bytes) = 0;
    /// The full path of the course directory (for messages and child processes).
    virtual std::string directory() = 0;
    /// Takes the course folder lock "TQ.LCK" for one read-modify-write of shared files (see
    /// lock_course_folder): held while the answer's lock lives, never across user input;
    /// nests within the process. When it cannot be had, the answer says why.
    virtual folder_lock_attempt lock_folder() = 0;
};

/// The files of the directory `root` (made absolute), with the rules above; `wait` is how the
/// folder lock waits between its tries (sleeping when empty).
std::unique_ptr<file_system> make_disk_files(const std::filesystem::path& root,
                                             lock_wait wait = {});

/// True when a file name matches a DOS wild card, ignoring case. Stem and extension (the text
/// after the name's last dot) are matched apart against the pattern's parts before and after
/// its first dot; a pattern without a dot matches names without an extension. "?" matches one
/// character, or nothing at the end of a part; "*" matches the rest of its part (characters
/// after it in that part are ignored, as DOS does), so "TEMP*.*" matches "temp" and "*.*"
/// matches every name.
bool matches_wild_card(std::string_view pattern, std::string_view name);

/// True for a plain name of the course directory: not empty, no "/" or NUL, not "." or "..".
bool is_plain_name(std::string_view name);

} // namespace tq
