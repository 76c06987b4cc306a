// CSV fields quoted by libcsv.
#include "interop/csv_table.h"

#include <csv.h>

namespace tq::interop {

namespace {

void append_quoted(std::string& text, std::string_view field) {
    // Most fields hold no quote to double: they are only put between two.
    if (field.find('"') == std::string_view::npos) {
        text += '"';
        text += field;
        text += '"';
        return;
    }
    // Quoted, a field is at most twice as long (every byte a quote) and two quotes more.
    const std::size_t at = text.size();
    text.resize(at + 2 * field.size() + 2);
    text.resize(at + csv_write(text.data() + at, text.size() - at, field.data(), field.size()));
}

} // namespace

std::string csv_field(std::string_view text) {
    std::string quoted;
    append_quoted(quoted, text);
    return quoted;
}

void csv_table::row(const std::vector<std::string>& fields) {
    for (const std::string& f : fields) field(f);
    end_row();
}

void csv_table::next_field() {
    if (in_row_) text_ += ',';
    in_row_ = true;
}

void csv_table::field(std::string_view text) {
    next_field();
    append_quoted(text_, text);
}

void csv_table::quoted(std::string_view fields) {
    next_field();
    text_ += fields;
}

void csv_table::end_row() {
    text_ += "\r\n";
    in_row_ = false;
}

bool csv_table::move_to(std::ostream& out) {
    out.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
    return static_cast<bool>(out);
}

} // namespace tq::interop
