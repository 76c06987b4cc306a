// Importing a question bank as a lesson: subject and number, header, items, the file itself.
#include "interop/import_lesson.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/lesson_catalogue.h"
#include "data/lesson_file.h"
#include "data/subjects.h"
#include "interop/aiken_reader.h"
#include "interop/bank_to_lesson.h"
#include "interop/gift_reader.h"
#include "interop/lesson_text.h"
#include "interop/text_scan.h"
#include "platform/machine.h"
#include "text/text_case.h"

namespace tq::interop {

namespace {

// Takes the text of a question file through to a lesson file in the course folder, or stops with a
// message and status 1. import_questions reads the bank, turns it into items, finds the subject
// and then, holding the folder lock, settles the lesson number, the file name and the header texts
// before it writes. The helpers above it supply those values: the listed prefix, the numbers in
// use, a title and a fitted header line. The file service must be installed before the call, since
// the subject list, the lock and the lesson files are reached through it.
constexpr int least_items = 10;
constexpr int highest_lesson = 99; // the catalogue rebuild looks no further

// The subject list's own spelling of the prefix.
std::optional<std::string> listed_prefix(std::string_view wanted) {
    for (const auto& [name, prefix] : listed_subjects())
        if (same_ignoring_case(prefix, wanted)) return prefix;
    return std::nullopt;
}

// The lesson numbers of the subject's lesson files.
std::vector<int> lesson_numbers(const std::string& prefix) {
    std::vector<int> numbers;
    const std::string stem = prefix + "LES.";
    for (const std::string& name : files().find("*.*")) {
        if (!starts_with_ignoring_case(name, stem)) continue;
        const std::string digits = name.substr(stem.size());
        // At most five digits keep std::stoi within int, and the digit test keeps it from
        // throwing: with the prefix "MATH", "MATHLES.12" gives 12 and "MATHLES.BAK" is passed
        // over.
        if (!digits.empty() && digits.size() <= 5 &&
            std::all_of(digits.begin(), digits.end(), ::isdigit))
            numbers.push_back(std::stoi(digits));
    }
    return numbers;
}

// The title a file gives itself: the last part of its category ("$course$/Maths/Fractions"
// gives "Fractions"), else its name without folder and extension.
std::string default_title(const question_bank& bank, std::string_view file_name) {
    std::string_view category = bank.category;
    // Works from the last part back to the first, dropping parts that are empty or start with "$":
    // "$course$/Maths/" has an empty last part, so the next round looks at "$course$/Maths" and
    // returns "Maths". If no part is left, the file name serves.
    while (!category.empty()) {
        const auto slash = category.rfind('/');
        const std::string_view last = trim(category.substr(slash == std::string_view::npos ? 0 : slash + 1));
        if (!last.empty() && !last.starts_with('$')) return std::string(last);
        if (slash == std::string_view::npos) break;
        category = category.substr(0, slash);
    }
    return std::filesystem::path(std::string(file_name)).stem().string();
}

// A header line within its limit: an explicit one must fit, a derived one is cut at a word.
std::optional<std::string> header_text(const std::string& utf8, std::size_t limit, bool given,
                                       std::string_view what, std::ostream& err) {
    const std::string text = single_spaced(utf8);
    const lesson_spelling spelling = spell_for_lesson(text);
    if (!spelling.bytes) {
        err << "tqimport: the " << what << " holds \"" << spelling.offending
            << "\", which a lesson cannot show\n";
        return std::nullopt;
    }
    const std::string& bytes = *spelling.bytes;
    if (spelling.transliterated)
        err << "tqimport: the " << what << " " << text << " written as " << from_lesson_text(bytes) << "\n";
    if (bytes.size() <= limit) return bytes;
    if (given) {
        err << "tqimport: the " << what << " is longer than " << limit << " characters\n";
        return std::nullopt;
    }
    std::string cut = bytes.substr(0, limit);
    if (const auto space = cut.rfind(' '); space != std::string::npos && bytes[limit] != ' ')
        cut.erase(space);
    return std::string(trim(cut));
}

} // namespace

bank_format guess_format(std::string_view text) {
    // A single brace anywhere decides for GIFT, even if a line starts with "ANSWER:"; text with
    // neither sign is read as GIFT too.
    if (text.find('{') != std::string_view::npos) return bank_format::gift;
    for (std::string_view line : split_lines(text))
        if (trim(line).starts_with("ANSWER:")) return bank_format::aiken;
    return bank_format::gift;
}

int import_questions(std::string_view text, const import_request& request, std::ostream& out,
                     std::ostream& err) {
    const bank_format format = request.format.value_or(guess_format(text));
    const question_bank bank = format == bank_format::gift ? read_gift(text) : read_aiken(text);
    const lesson_import made = make_lesson_items(bank);
    std::vector<refusal> said = made.refused;
    said.insert(said.end(), made.respelled.begin(), made.respelled.end());
    std::stable_sort(said.begin(), said.end(), [](const refusal& a, const refusal& b) { return a.line < b.line; });
    // Gathered and written at once: an unbuffered standard error takes one write per piece.
    std::string lines;
    for (const refusal& r : said)
        lines += request.file_name + ':' + std::to_string(r.line) + ": " + r.reason + '\n';
    err << lines << std::flush;

    const auto prefix = listed_prefix(request.subject);
    if (!prefix) {
        err << "tqimport: no subject with the prefix \"" << request.subject << "\" in "
            << subject_list_file << " of " << files().directory()
            << " (add the subject in the manager first)\n";
        return 1;
    }
    // The lesson number is chosen and the lesson written under the course folder lock, so
    // that an import and the manager (or two imports) never take the same number.
    const folder_lock_attempt lock = files().lock_folder();
    if (!lock) {
        err << "tqimport: " << lock.problem << "\n";
        return 1;
    }
    const auto numbers = lesson_numbers(*prefix);
    int lesson = request.lesson.value_or(
        numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1);
    if (lesson < 0 || lesson > highest_lesson) {
        err << "tqimport: lesson " << lesson << " is beyond " << highest_lesson
            << ", the highest number the lesson lists show\n";
        return 1;
    }
    const std::string file = lesson_file_name(*prefix, lesson);
    if (files().exists(file) && !request.replace) {
        err << "tqimport: lesson " << lesson << " of " << *prefix << " (" << file
            << ") exists; give --replace to replace it\n";
        return 1;
    }
    // The command line first, then what a TQ export wrote, then what the file suggests.
    const auto title = header_text(request.title.value_or(bank.title.value_or(default_title(bank, request.file_name))),
                                   title_limit, request.title.has_value(), "title", err);
    const auto description = header_text(
        request.description.value_or(bank.description.value_or(
            "Questions from " + std::filesystem::path(request.file_name).filename().string())),
        description_limit, request.description.has_value(), "description", err);
    if (!title || !description) return 1;

    const int count = static_cast<int>(made.items.size());
    const int total = count + static_cast<int>(made.refused.size());
    if (count < least_items) {
        err << "tqimport: " << count << " of " << total << " questions can be lesson items; a "
            << "lesson needs at least " << least_items << " to be practised or tested, so "
            << "nothing was written\n";
        return 1;
    }
    if (request.check_only) {
        out << count << " of " << total << " questions would become lesson " << lesson << " of "
            << *prefix << " (" << file << ")\n";
        return 0;
    }
    lesson_file_contents contents;
    contents.title = *title;
    contents.description = *description;
    contents.items = made.items;
    if (!write_lesson_file(file, contents)) {
        err << "tqimport: cannot write " << file << " in " << files().directory() << "\n";
        return 1;
    }
    delete_lesson_catalogue(*prefix);
    out << "Lesson " << lesson << " of " << *prefix << " (" << file << "), \""
        << from_lesson_text(contents.title) << "\": " << count << " of " << total
        << " questions";
    if (!made.refused.empty()) out << "; the others are listed above";
    out << "\n";
    return 0;
}

} // namespace tq::interop
