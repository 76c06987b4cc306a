// Deleting and adding subjects. The subject list is always replaced whole, so a failure
// leaves the old list; a deletion rewrites the list before it deletes any file, so a list that
// cannot be rewritten leaves the subject whole.
#include "manager/subject_actions.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/channel.h"
#include "common/course_lock.h"
#include "common/dialogs.h"
#include "data/lesson_catalogue.h"
#include "data/line_files.h"
#include "data/subjects.h"
#include "manager/manager_state.h"
#include "manager/subject_files.h"
#include "manager/subject_picker.h"
#include "platform/machine.h"
#include "text/text_case.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr std::size_t longest_subject_name = 25;
constexpr std::size_t longest_prefix = 7;

bool is_letter_or_digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Why a name cannot be a new subject's; empty when it can.
std::string name_refusal(const std::string& name, const std::vector<subject_line>& subjects) {
    if (name.empty()) return "Type the subject's name.";
    if (name.find(',') != std::string::npos) return "A subject's name cannot hold a comma.";
    if (name.size() > longest_subject_name) return "A subject's name has at most 25 characters.";
    for (const subject_line& s : subjects)
        if (same_ignoring_case(s.name, name)) return "There is a subject of that name already.";
    return {};
}

// Why a text cannot be a new subject's prefix; empty when it can.
std::string prefix_refusal(const std::string& prefix, const std::vector<subject_line>& subjects) {
    if (prefix.empty() || prefix.size() > longest_prefix ||
        !std::all_of(prefix.begin(), prefix.end(), is_letter_or_digit))
        return "A prefix is 1 to 7 letters or digits.";
    // Names beginning with TEMP are those of temporary files ("temp", "TEMP.FIL"), which the
    // student program deletes when it ends.
    if (starts_with_ignoring_case(prefix, "TEMP")) return "A prefix cannot begin with TEMP.";
    for (const subject_line& s : subjects)
        if (s.prefix && same_ignoring_case(*s.prefix, prefix)) return "Another subject has that prefix.";
    return {};
}

// The subject list, whole lines; empty when there is none yet.
std::vector<std::string> subject_list_lines() {
    return read_lines(subject_list_file, whole_line_length).value_or(std::vector<std::string>{});
}

// Asks for a text in a box titled by what it asks, until it is one that `refusal` does not
// refuse; nullopt on Escape.
template <typename Refusal>
std::optional<std::string> ask(std::string_view title, std::string_view prompt, Refusal refusal) {
    open_text_box("", prompt);
    display_field("TITLE", title);
    for (;;) {
        auto typed = read_text_box();
        if (!typed) break;
        const std::string why = refusal(*typed);
        if (why.empty()) {
            send_command("CLOSE");
            return typed;
        }
        message_box("SUBJECT NOT ADDED", why);
    }
    send_command("CLOSE");
    return std::nullopt;
}

// Adds the line under the lock, reading the list again there: another supervisor may have
// added a subject meanwhile. Why it was not added; empty when it was.
std::string append_subject(const std::string& name, const std::string& prefix) {
    const auto lock = files().lock_folder();
    if (!lock) return "The subject list is in use: " + lock.problem + ".";
    auto lines = subject_list_lines();
    const auto subjects = subject_lines(lines);
    std::string why = name_refusal(name, subjects);
    if (why.empty()) why = prefix_refusal(prefix, subjects);
    if (!why.empty()) return why;
    lines.push_back(name + "," + prefix);
    if (!replace_text_file(subject_list_file, lines)) return "The subject list could not be written.";
    return {};
}

// Rewrites the list without the subject, then deletes its files, under the lock. False, with
// every file kept, when the list could not be rewritten; a lock that cannot be had is told.
bool remove_subject_and_files(const std::string& name, const std::string& prefix) {
    const auto lock = lock_for_change("The deletion");
    if (!lock) return true;
    if (!remove_subject(name)) return false;
    for (const char* kind : {"txt", "les", "pic"})
        for (const std::string& file : files_with_stem(prefix + kind)) files().remove(file);
    // A subject added later with this prefix must not be shown the old lessons' titles.
    delete_lesson_catalogue(prefix);
    return true;
}

} // namespace

void delete_subject() {
    manager_state& s = manager();
    if (select_subject(s.subject_name, s.subject_prefix) == 0) return;
    if (yes_no_box("CONFIRM DELETION", "Are you sure you want to delete " + s.subject_name + "?") !=
        'Y')
        return;
    if (!remove_subject_and_files(s.subject_name, s.subject_prefix))
        tell_not_saved("The deletion", "the subject list could not be rewritten, so nothing was "
                                       "deleted");
}

void add_subject() {
    const auto subjects = subject_lines(subject_list_lines());
    const auto name = ask("NEW SUBJECT", "Name of the new subject:", [&](const std::string& typed) {
        return name_refusal(typed, subjects);
    });
    if (!name) return;
    // The prompt fits the box's three lines of 15 (after the first, a wrap at 15 leaves 14).
    const auto prefix = ask("FILE PREFIX FOR " + *name, "Its prefix (1-7 letters or digits):",
                            [&](const std::string& typed) { return prefix_refusal(typed, subjects); });
    if (!prefix) return;
    std::string why = append_subject(*name, *prefix);
    if (why.empty())
        message_box("SUBJECT ADDED", *name + " was added. Give it lessons with Lessons.");
    else
        message_box("SUBJECT NOT ADDED", why);
}

} // namespace tq
