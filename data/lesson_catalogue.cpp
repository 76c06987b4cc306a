// Lesson catalogues: reading "%sidx.dat", and rebuilding it from the lesson files.
#include "data/lesson_catalogue.h"

#include "data/lesson_file.h"
#include "data/line_files.h"
#include "platform/machine.h"
#include "text/numbers.h"

namespace tq {

namespace {

constexpr int catalogue_line_length = 80;
constexpr int lesson_line_length = 140;
constexpr int rebuild_last_lesson = 99;

// The picker's text: the number right-aligned in two columns, a space, the title.
std::string catalogue_entry(std::string number, std::string_view title) {
    if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
    return number + " " + std::string(title);
}

void add_row(lesson_catalogue& catalogue, std::string row, int number) {
    catalogue.rows.push_back(std::move(row));
    catalogue.numbers.push_back(number);
}

} // namespace

// The catalogue is written whole once all titles are known. The rebuild holds the course
// folder lock, as the manager does while it saves a lesson and deletes the catalogue, so a
// catalogue never misses a lesson saved meanwhile; without the lock none is written.
lesson_catalogue rebuild_lesson_catalogue(std::string_view prefix) {
    const auto lock = files().lock_folder();
    lesson_catalogue catalogue;
    std::vector<std::string> lines;
    for (int n = 0; n <= rebuild_last_lesson; ++n) {
        const std::string name = lesson_file_name(prefix, n);
        if (!files().exists(name)) continue;
        auto first = read_lines(name, lesson_line_length, 1);
        if (!first || first->empty()) continue;
        const std::string title = split_fields(first->front(), ',').front();
        lines.push_back(std::to_string(n) + "," + title);
        add_row(catalogue, catalogue_entry(std::to_string(n), title), n);
    }
    if (lock && !lines.empty()) replace_text_file(catalogue_file_name(prefix), lines);
    return catalogue;
}

std::string catalogue_file_name(std::string_view prefix) {
    return std::string(prefix) + "idx.dat";
}

lesson_catalogue load_lesson_catalogue(std::string_view prefix, int max,
                                       const catalogue_rebuild& rebuild) {
    auto lines = read_lines(catalogue_file_name(prefix), catalogue_line_length, max);
    if (!lines) return rebuild(prefix);
    lesson_catalogue catalogue;
    for (const auto& line : *lines) {
        const auto fields = split_fields(line, ',');
        add_row(catalogue, catalogue_entry(fields[0], fields.size() > 1 ? fields[1] : ""),
                decimal_value(fields[0]));
    }
    return catalogue;
}

void delete_lesson_catalogue(std::string_view prefix) {
    files().remove(catalogue_file_name(prefix));
}

void lesson_rewritten(std::string_view prefix, const std::optional<std::string>& before,
                      const std::optional<std::string>& after) {
    const auto first_line = [](const std::string& bytes) {
        return std::string_view(bytes).substr(0, bytes.find('\n'));
    };
    if (!before || !after || first_line(*before) != first_line(*after))
        delete_lesson_catalogue(prefix);
}

} // namespace tq
