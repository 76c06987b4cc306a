// The installed printer: "BD.PDT" in the course folder, written by tqprinter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq {
class file_system;
}

namespace tq::printkit {

inline constexpr std::string_view definition_file = "BD.PDT";

enum class paper_size { a4, letter };

struct printer_definition {
    std::string driver = "pdf"; // a name of drivers() (printkit/driver.h)
    char colour = 'R';          // the colour letter: G, K, M, Y choose an ink code, others none
    paper_size paper = paper_size::a4;
    int resolution = 0;         // dots per inch; 0: the driver's own
    bool operator==(const printer_definition&) const = default;
};

/// Reads the `key = value` lines of a definition (keys and values in any case, `#`
/// comments, blank lines): driver, colour, paper, resolution. Nullopt with `error` naming
/// the fault for an unknown key or driver, a bad value, or no driver line.
std::optional<printer_definition> parse_printer_definition(std::string_view text, std::string& error);

/// Sets one key of a definition from its text, as a line of the file would; "" when taken,
/// otherwise what is wrong (the definition is then unchanged).
std::string set_definition_value(printer_definition& definition, std::string_view key, std::string_view value);

/// The text of a definition as tqprinter writes it.
std::string format_printer_definition(const printer_definition& definition);

/// The definition in "BD.PDT" of the course folder; nullopt without the file or with a
/// broken one, whose fault goes to standard error.
std::optional<printer_definition> read_installed_printer(file_system& files);

/// The installed definition, or the default (PDF on A4) when there is none.
printer_definition installed_printer(file_system& files);

/// The definition's resolution, or the driver's own when it names none.
int resolution_of(const printer_definition& definition);

} // namespace tq::printkit
