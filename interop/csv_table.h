// A CSV table (RFC 4180) built row by row: every field quoted, lines ended by CR LF.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tq::interop {

/// A field as the table writes it: in quotes, each quote in it doubled.
std::string csv_field(std::string_view text);

class csv_table {
public:
    void row(const std::vector<std::string>& fields);

    /// A row made piece by piece: fields, and runs of fields that csv_field quoted and commas
    /// joined (the same in many rows, quoted once), then end_row.
    void field(std::string_view text);
    void quoted(std::string_view fields);
    void end_row();

    const std::string& text() const { return text_; }
    /// Writes the rows made so far to `out` and drops them, so that a long table goes out in
    /// pieces as it is made; false when `out` has failed.
    bool move_to(std::ostream& out);

private:
    void next_field();
    std::string text_;
    bool in_row_ = false;
};

} // namespace tq::interop
