// The roster: loading the player index, rebuilding it from the player files, sorting.
#include "data/roster.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "data/line_files.h"
#include "data/player_file.h"
#include "platform/line_reader.h"
#include "platform/machine.h"
#include "text/numbers.h"
#include "text/text_case.h"

namespace tq {

namespace {

constexpr int index_line_length = 80;
int highest_number = 0;

void add_student(roster& list, std::string name, int number) {
    last_name_first(name);
    list.names.push_back(std::move(name));
    list.numbers.push_back(number);
}

// The name as it sorts: a-z taken as A-Z. std::string compares bytes as unsigned, so every
// other byte sorts by its code, and a name that begins another sorts first.
std::string sort_key(std::string_view name) {
    return upper_ascii(name);
}

} // namespace

// One line per readable player file, in the order of the directory search, the name exactly
// as in the header line. Each file is opened by the spelling the search found, so the rebuild
// reads the folder once and each file once. The index is written whole at the end, so an
// interrupted rebuild leaves no partial index that the next load would take as complete. The
// whole rebuild holds the course folder lock, as the manager does while it adds a player file
// and deletes the index: so an index never misses a student added meanwhile. Without the lock
// the roster is still built, but no index is written.
int rebuild_player_index(roster& list, int limit) {
    const auto lock = files().lock_folder();
    std::vector<std::string> index_lines;
    std::set<int> seen;
    int added = 0;
    for (const auto& found : files().find_spellings("plr.*")) {
        // The text after "PLR."; a file named "plr" alone matches the pattern too.
        const std::string_view extension =
            std::string_view(found).substr(std::min<std::size_t>(4, found.size()));
        const int number = decimal_value(extension);
        // Player numbers start at 1; "PLR.3" and "PLR.03" name the same player once.
        if (number < 1 || !seen.insert(number).second) continue;
        // The player's file opens by the spelling found; a file that names him otherwise
        // ("PLR.03") sends the search to his file's own name.
        const std::string file = player_file_name(number);
        auto name = read_player_name(same_ignoring_case(found, file) ? found : file);
        if (!name) continue;
        index_lines.push_back(std::to_string(number) + "," + *name);
        if (added < limit) {
            add_student(list, *name, number);
            ++added;
        }
    }
    if (lock && !index_lines.empty()) replace_text_file(player_index_file, index_lines);
    return added;
}

int read_player_index(roster& list, int limit, const index_rebuild& rebuild) {
    auto file = files().open(player_index_file, file_mode::read);
    if (!file) return rebuild(list, limit);
    int added = 0;
    std::string line;
    while (added < limit && read_line(line, index_line_length, *file)) {
        const auto fields = split_fields(line, ',');
        if (fields.size() < 2) continue;
        add_student(list, fields[1], decimal_value(fields[0]));
        ++added;
    }
    return added;
}

void sort_roster(roster& list) {
    // A school's thousands of students are sorted in n log n, each name's key made once; the
    // player number orders the students of one name, so that they show in the same order at
    // every load.
    struct student {
        std::string key;
        int number;
        std::size_t entry;
    };
    const std::size_t first = std::min<std::size_t>(2, list.names.size());
    std::vector<student> order;
    order.reserve(list.names.size() - first);
    for (std::size_t k = first; k < list.names.size(); ++k)
        order.push_back({sort_key(list.names[k]), list.numbers[k], k});
    std::stable_sort(order.begin(), order.end(), [](const student& a, const student& b) {
        return std::tie(a.key, a.number) < std::tie(b.key, b.number);
    });
    item_list names(list.names.begin(), list.names.begin() + static_cast<std::ptrdiff_t>(first));
    std::vector<int> numbers(list.numbers.begin(),
                             list.numbers.begin() + static_cast<std::ptrdiff_t>(first));
    for (const student& s : order) {
        names.push_back(std::move(list.names[s.entry]));
        numbers.push_back(s.number);
    }
    list.names = std::move(names);
    list.numbers = std::move(numbers);
}

int load_roster(roster& list, const index_rebuild& rebuild) {
    list = roster{};
    list.names.push_back("SUPERVISOR");
    list.numbers.push_back(0);
    read_player_index(list, roster_student_limit, rebuild);
    highest_number = 0;
    for (std::size_t k = 2; k < list.numbers.size(); ++k)
        highest_number = std::max(highest_number, list.numbers[k]);
    sort_roster(list);
    return list.count();
}

int highest_player_number() { return highest_number; }

item_list shown_names(const roster& list) {
    constexpr std::size_t row_width = 30;
    item_list shown = list.names;
    // Sorted, the students of one name stand together.
    auto same_name = [&](std::size_t a, std::size_t b) {
        return a >= 2 && b < list.names.size() && same_ignoring_case(list.names[a], list.names[b]);
    };
    for (std::size_t k = 2; k < list.names.size(); ++k) {
        if (!same_name(k - 1, k) && !same_name(k, k + 1)) continue;
        const std::string mark = " (" + std::to_string(list.numbers[k]) + ")";
        std::string& name = shown[k];
        if (name.size() + mark.size() > row_width) name.resize(row_width - std::min(row_width, mark.size()));
        name += mark;
    }
    return shown;
}

} // namespace tq
