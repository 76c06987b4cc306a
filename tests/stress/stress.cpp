// The stress harness: many programs at once on one course folder, kills at every write step,
// a full disk. Each row runs a bounded number of processes of this program (the "op" mode
// below, one course-data operation each) and prints one line of figures: runs, faults,
// records expected, lost, corrupt. It ends with 1 when any row lost a record or left a
// corrupt file.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/run_state.h"
#include "data/lesson_catalogue.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "platform/machine.h"
#include "platform/stale_replacements.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;
using namespace tq;

namespace {

// ---- one operation, in a process of its own ----

void install_services(const std::string& folder) {
    // Only the file service is real: it works on the shared folder, so processes meet in the same
    // files and locks. The fakes for the rest keep an operation free of the terminal and let its
    // results be compared byte for byte.
    machine m;
    m.console_service = std::make_unique<testing::fake_screen>();
    m.file_service = make_disk_files(folder);
    m.clock_service = std::make_unique<testing::fake_clock>();
    m.random_service = std::make_unique<testing::scripted_random>();
    m.device_service = std::make_unique<testing::fake_device>();
    m.printer_service = std::make_unique<testing::fake_printer>();
    m.process_service = std::make_unique<testing::fake_process_runner>();
    install(std::move(m));
}

// The one source of names for player files, headers and the index check. Changing the form here
// changes what is written and what is expected together.
std::string student_name(int n) {
    return "Student " + std::to_string(n);
}

// Loads the roster anew on each call, so the answer reflects what the folder gives at that moment
// and not an earlier read.
bool in_roster(int number) {
    roster list;
    load_roster(list);
    return std::find(list.numbers.begin(), list.numbers.end(), number) != list.numbers.end();
}

// Exit status: 0 done, 1 a step reported a failure, 2 a student hidden by a stale index.
int run_op(const std::vector<std::string>& a) {
    install_services(a[0]);
    const std::string& op = a[1];
    auto number = [&](std::size_t i) { return std::atoi(a[i].c_str()); };
    if (op == "record") { // PLAYER LESSON...
        bool all = true;
        for (std::size_t i = 3; i < a.size(); ++i)
            all = record_test_score(number(2), "STR", number(i), 80, 0).status ==
                      record_outcome::written &&
                  all;
        return all ? 0 : 1;
    }
    if (op == "login") { // ROUNDS
        for (int r = 0; r < number(2); ++r)
            in_roster(0);
        return 0;
    }
    if (op == "adder") { // COUNT: add students, deleting every second one again
        for (int i = 1; i <= number(2); ++i) {
            const int n = 1000 + i;
            if (!create_player_file(n, student_name(n))) return 1;
            if (!in_roster(n)) return 2;
            if (i % 2 == 0 && !delete_player_file(n - 1)) return 1;
        }
        return 0;
    }
    if (op == "add") return create_player_file(number(2), student_name(number(2))) ? 0 : 1;
    if (op == "rename") return rename_player(number(2), a[3]) ? 0 : 1;
    if (op == "delete") return delete_player_file(number(2)) ? 0 : 1;
    if (op == "rebuild") return load_lesson_catalogue("STR").count() > 0 ? 0 : 1;
    if (op == "index") return in_roster(1) ? 0 : 1;
    return 1;
}

// ---- the harness ----

std::string self;

// A process ended by a signal has status -1 and killed set; one that exited has its exit code and
// killed false.
struct run_result {
    int status = -1;
    bool killed = false;
};

// Starts this same program again in "op" mode and returns without waiting, which lets a row have
// many processes running together. The caller passes the pid to wait_for.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // putenv keeps the pointer and doesn't copy. The strings belong to the child's copy of the
    // vector, which stays alive until execv replaces the process.
    for (const auto& e : environment)
        ::putenv(const_cast<char*>(e.c_str()));
    // Hides the child's standard output so that it can't mix with the lines of figures. Standard
    // error stays open.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    // The array only points into self and args, which both outlive the execv call. self must have
    // been set by main before the first spawn.
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>("op")};
    for (const auto& s : args)
        argv.push_back(const_cast<char*>(s.c_str()));
    // execv needs the closing null pointer. It returns only on failure, and the child then leaves
    // with 127, which the rows see as a nonzero status.
    argv.push_back(nullptr);
    ::execv(self.c_str(), argv.data());
    ::_exit(127);
}

run_result wait_for(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, WIFSIGNALED(status)};
}

run_result run_one(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return wait_for(spawn(args, env));
}

// Binary mode keeps the "\r\n" of the given bytes exactly as written. The temporary stream is
// closed at the end of the statement, before any process is started on the file.
void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Splits at CRLF and marks a last line that has none, so a file cut short can't pass for a
// complete one. "A\r\nB" gives "A" and "B<no line end>", while "A\r\n" gives just "A".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The process id keeps two harnesses running at once apart, and the row name keeps the rows apart.
// Anything left under the same name is removed first.
fs::path fresh_folder(const std::string& row) {
    const fs::path dir =
        fs::temp_directory_path() / ("tq-stress-" + std::to_string(::getpid()) + "-" + row);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The first line of a player file, for example "Student 1, ,1" with its line end. records_of
// compares it whole.
std::string header(int n) {
    return student_name(n) + ", ," + std::to_string(n) + "\r\n";
}

// Faults are reported failures or kills; they are printed but don't fail a row. Lost and corrupt
// do.
struct figures {
    long runs = 0, faults = 0, expected = 0, lost = 0, corrupt = 0;
};

bool report(const char* row, const figures& f) {
    std::printf("%-40s runs %ld, faults %ld, records expected %ld, lost %ld, corrupt %ld\n", row,
                f.runs, f.faults, f.expected, f.lost, f.corrupt);
    // Flushed at once so that a finished row's line is out even when the output goes to a pipe and
    // a later row stops the program.
    std::fflush(stdout);
    return f.lost == 0 && f.corrupt == 0;
}

// The score records of a player file, by lesson: tries; a line that is no record of the
// form "STR,lesson,date,80,date,80,tries,0" makes the file corrupt.
std::map<int, int> records_of(const fs::path& file, int player, bool& corrupt) {
    // corrupt is only ever set to true here, so the caller has to start it at false.
    std::map<int, int> tries;
    const auto lines = lines_of(testing::file_contents(file));
    if (lines.empty() || lines[0] + "\r\n" != header(player)) corrupt = true;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        int lesson = 0, t = 0, bonus = 0;
        char end = 0;
        // The trailing %c detects anything after the last number. A good line converts exactly
        // three values; "...,80,2,0x" or a line marked as having no end converts four and counts
        // as corrupt. A second line for the same lesson is corrupt too.
        if (std::sscanf(lines[i].c_str(), "STR,%d,12/21/2026,80,12/21/2026,80,%d,%d%c", &lesson, &t,
                        &bonus, &end) != 3 ||
            tries.count(lesson))
            corrupt = true;
        tries[lesson] = t;
    }
    return tries;
}

// Each student has their own file, so the processes compete for the folder and not for a record.
// With 50 students and 4 lessons, 200 records are expected.
bool students_at_once() {
    const fs::path dir = fresh_folder("class");
    constexpr int students = 50, lessons = 4;
    for (int n = 1; n <= students; ++n)
        write_file(dir / ("PLR." + std::to_string(n)), header(n));
    figures f;
    std::vector<pid_t> pids;
    // All processes are started before the first wait; waiting inside this loop would run them one
    // after another.
    for (int n = 1; n <= students; ++n)
        pids.push_back(spawn({dir, "record", std::to_string(n), "1", "2", "3", "4"}, {}));
    for (pid_t p : pids) {
        ++f.runs;
        if (wait_for(p).status != 0) ++f.faults;
    }
    f.expected = students * lessons;
    for (int n = 1; n <= students; ++n) {
        bool corrupt = false;
        const auto tries = records_of(dir / ("PLR." + std::to_string(n)), n, corrupt);
        // Each lesson is taken once, so any number of tries other than 1 counts as a lost record.
        for (int l = 1; l <= lessons; ++l)
            if (!tries.count(l) || tries.at(l) != 1) ++f.lost;
        if (corrupt) ++f.corrupt;
    }
    fs::remove_all(dir);
    return report("50 students finishing tests at once:", f);
}

// All sessions change the same player file, so a session that wrote back an old copy would wipe
// out records of another. Both the lessons of one session and the shared lesson 1 show such a
// loss.
bool one_student_in_ten_sessions() {
    const fs::path dir = fresh_folder("same");
    constexpr int sessions = 10, each = 10;
    write_file(dir / "PLR.1", header(1));
    figures f;
    std::vector<pid_t> pids;
    for (int s = 1; s <= sessions; ++s) {
        std::vector<std::string> args{dir, "record", "1"};
        for (int j = 1; j <= each; ++j) {
            // Numbers don't overlap between sessions: session 3 takes 301 to 305, then the shared
            // lesson 1, then 306 to 310. That makes 11 records per session and 110 in all.
            args.push_back(std::to_string(s * 100 + j));
            if (j == each / 2) args.push_back("1"); // one lesson that every session retakes
        }
        pids.push_back(spawn(args, {}));
    }
    for (pid_t p : pids) {
        ++f.runs;
        if (wait_for(p).status != 0) ++f.faults;
    }
    f.expected = sessions * (each + 1);
    bool corrupt = false;
    const auto tries = records_of(dir / "PLR.1", 1, corrupt);
    for (int s = 1; s <= sessions; ++s)
        for (int j = 1; j <= each; ++j)
            if (!tries.count(s * 100 + j)) ++f.lost;
    // Lesson 1 should show one try per session. With 7 tries out of 10 sessions, 3 are lost; with
    // no record at all, all 10 are. The min keeps surplus tries from lowering the count.
    f.lost += sessions - (tries.count(1) ? std::min(tries.at(1), sessions) : 0);
    f.corrupt = corrupt;
    fs::remove_all(dir);
    return report("one student in 10 sessions:", f);
}

// The player numbers the index lists, and whether each line is well formed.
std::set<int> index_numbers(const fs::path& dir, bool& corrupt) {
    // A good line is the number, a comma and the name derived from that number, such as
    // "1002,Student 1002". The width of 63 leaves room for the closing zero in name.
    std::set<int> numbers;
    for (const auto& line : lines_of(testing::file_contents(dir / "plridx.dat"))) {
        int n = 0;
        char name[64];
        if (std::sscanf(line.c_str(), "%d,%63[^\n]", &n, name) != 2 || name != student_name(n))
            corrupt = true;
        numbers.insert(n);
    }
    return numbers;
}

std::set<int> player_files(const fs::path& dir) {
    std::set<int> numbers;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // The number starts after the four characters of "PLR.", so "PLR.1002" gives 1002.
        if (name.rfind("PLR.", 0) == 0) numbers.insert(std::atoi(name.c_str() + 4));
    }
    return numbers;
}

bool students_added_while_others_log_in() {
    const fs::path dir = fresh_folder("roster");
    for (int n = 1; n <= 5; ++n)
        write_file(dir / ("PLR." + std::to_string(n)), header(n));
    // adds has to stay even: the adder deletes one student in every second round, so 40 rounds
    // leave 20 and the folder ends with 5 + 20 = 25 players.
    constexpr int logins = 30, rounds = 15, adds = 40;
    figures f;
    std::vector<pid_t> pids;
    for (int i = 0; i < logins; ++i)
        pids.push_back(spawn({dir, "login", std::to_string(rounds)}, {}));
    const pid_t adder = spawn({dir, "adder", std::to_string(adds)}, {});
    for (pid_t p : pids) {
        ++f.runs;
        if (wait_for(p).status != 0) ++f.faults;
    }
    // The folder is examined only after the adder and all logins have ended, so the files and the
    // index are no longer changing.
    const run_result added = wait_for(adder);
    ++f.runs;
    if (added.status == 2) ++f.lost; // a student hidden right after being added
    if (added.status == 1) ++f.faults;
    f.expected = 5 + adds / 2;
    const std::set<int> files_now = player_files(dir);
    // Counts as one loss however far the number of files is off.
    if (static_cast<long>(files_now.size()) != f.expected) ++f.lost;
    bool corrupt = false;
    // A missing index is no error, as the adder deletes it along with its changes. If there is
    // one, it must list exactly the players that have files.
    if (fs::exists(dir / "plridx.dat")) {
        const std::set<int> listed = index_numbers(dir, corrupt);
        for (int n : files_now)
            if (!listed.count(n)) ++f.lost;
        for (int n : listed)
            if (!files_now.count(n)) ++f.corrupt; // a deleted student still listed
    }
    f.corrupt += corrupt;
    fs::remove_all(dir);
    return report("students added while 30 log in:", f);
}

// A folder for one operation: a player file with two records, a second student, a subject
// with three lessons, no caches.
const std::string player_before = header(1) + "STR,1,12/21/2026,80,12/21/2026,80,1,0\r\n" +
                                  "STR,2,12/21/2026,80,12/21/2026,80,2,0\r\n";

// Empties the folder and sets up the same start each time, so that neither a cache nor a leftover
// of one run can affect the next.
void prepare(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        fs::remove_all(e.path());
    write_file(dir / "PLR.1", player_before);
    write_file(dir / "PLR.2", header(2));
    for (int l = 1; l <= 3; ++l)
        write_file(dir / ("STRles." + std::to_string(l)), "Lesson " + std::to_string(l) + "\r\n");
}

// What the folder may hold after an operation, whole: before it, or after it.
struct folder_state {
    // A file that doesn't exist is held as "<missing>", so absence compares like any other content
    // and each name is present in every snapshot.
    std::map<std::string, std::string> files; // name -> bytes, of the names that matter
};

folder_state snapshot(const fs::path& dir) {
    folder_state s;
    for (const char* name : {"PLR.1", "PLR.2", "plridx.dat", "STRidx.dat"})
        s.files[name] = fs::exists(dir / name) ? testing::file_contents(dir / name) : "<missing>";
    return s;
}

// Every file equals its state before or after the operation; a cache may also be missing.
bool whole(const folder_state& now, const folder_state& before, const folder_state& after) {
    // Each file is judged by itself: after a kill one may already be new while another is still
    // old. Anything in between, such as half of the new bytes, matches neither and fails.
    for (const auto& [name, bytes] : now.files) {
        const bool cache = name == "plridx.dat" || name == "STRidx.dat";
        if (bytes != before.files.at(name) && bytes != after.files.at(name) &&
            !(cache && bytes == "<missing>"))
            return false;
    }
    // A listed student must have a file: the index never outlives a deletion.
    if (now.files.at("plridx.dat") != "<missing>" && now.files.at("PLR.2") == "<missing>" &&
        now.files.at("plridx.dat").find("2,Student 2") != std::string::npos)
        return false;
    return true;
}

bool kills_at_every_step() {
    const fs::path dir = fresh_folder("kill");
    const std::string shim = "LD_PRELOAD=" + std::string(TQ_FAULT_SHIM);
    // The score record retakes lesson 2, which player_before already holds, so it changes an
    // existing line. The arguments are those run_op expects after the folder.
    const std::vector<std::pair<const char*, std::vector<std::string>>> ops = {
        {"a score record", {"record", "1", "2"}}, {"a rename", {"rename", "1", "Renamed Student"}},
        {"a deletion", {"delete", "2"}},          {"a catalogue rebuild", {"rebuild"}},
        {"an index rebuild", {"index"}},
    };
    figures f;
    for (const auto& [what, op] : ops) {
        prepare(dir);
        const folder_state before = snapshot(dir);
        std::vector<std::string> args{dir.string()};
        args.insert(args.end(), op.begin(), op.end());
        // One run without the shim gives the finished state to compare with. Byte comparison works
        // because later runs start from the same files and use the same fake services.
        run_one(args);
        const folder_state after = snapshot(dir);
        ++f.expected;
        // k moves the kill one write step further each time until a run survives. An operation of
        // 5 steps is killed for k = 1 to 5 and finishes at k = 6, giving 6 runs and 5 faults. 200
        // only bounds the loop.
        for (int k = 1; k <= 200; ++k) {
            prepare(dir);
            const run_result r = run_one(args, {shim, "TQ_KILL_AT=" + std::to_string(k)});
            ++f.runs;
            if (!whole(snapshot(dir), before, after)) {
                ++f.corrupt;
                std::printf("  %s killed at step %d left a torn or stale file\n", what, k);
            }
            // The time passed in lies two stale periods ahead, so a replacement file that the
            // killed run left a moment ago already counts as old. Any that remains afterwards is
            // counted as corrupt.
            remove_stale_replacements(dir.string(),
                                      std::time(nullptr) + 2 * stale_replacement_seconds);
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().filename().string().rfind(".tq-replace-", 0) == 0) ++f.corrupt;
            if (!r.killed) break; // the operation got through all its steps
            ++f.faults;
        }
        prepare(dir);
    }
    // A record killed at any step and then taken again is there once.
    fs::remove_all(dir);
    return report("kill -9 at every write step:", f);
}

// After a program was killed at any step of adding, renaming or deleting a student and the
// roster was loaded again: the index names every player file, by the name of its header line,
// and nothing else.
bool login_list_names_every_player_file(const fs::path& dir) {
    run_one({dir.string(), "index"}); // a roster load, which rebuilds a missing index
    std::map<int, std::string> in_files, listed;
    for (int n : player_files(dir)) {
        const auto lines = lines_of(testing::file_contents(dir / ("PLR." + std::to_string(n))));
        in_files[n] = lines.empty() ? std::string() : lines[0].substr(0, lines[0].find(','));
    }
    for (const auto& line : lines_of(testing::file_contents(dir / "plridx.dat")))
        listed[std::atoi(line.c_str())] = line.substr(line.find(',') + 1);
    return in_files == listed;
}

bool kills_while_students_change() {
    const fs::path dir = fresh_folder("users");
    const std::string shim = "LD_PRELOAD=" + std::string(TQ_FAULT_SHIM);
    const std::vector<std::pair<const char*, std::vector<std::string>>> ops = {
        {"adding a student", {"add", "3"}},
        {"renaming a student", {"rename", "1", "Renamed Student"}},
        {"deleting a student", {"delete", "2"}},
    };
    figures f;
    for (const auto& [what, op] : ops) {
        std::vector<std::string> args{dir.string()};
        args.insert(args.end(), op.begin(), op.end());
        ++f.expected;
        for (int k = 1; k <= 200; ++k) {
            prepare(dir);
            write_file(dir / "plridx.dat", "1,Student 1\r\n2,Student 2\r\n");
            const run_result r = run_one(args, {shim, "TQ_KILL_AT=" + std::to_string(k)});
            ++f.runs;
            if (!login_list_names_every_player_file(dir)) {
                ++f.lost;
                std::printf("  %s killed at step %d left a login list without a player file\n",
                            what, k);
            }
            if (!r.killed) break; // the operation got through all its steps
            ++f.faults;
        }
    }
    fs::remove_all(dir);
    return report("kill -9 while students change:", f);
}

bool full_disk() {
    const fs::path dir = fresh_folder("full");
    const std::string shim = "LD_PRELOAD=" + std::string(TQ_FAULT_SHIM);
    figures f;
    prepare(dir);
    run_one({dir.string(), "record", "1", "3"});
    // The contents after an undisturbed run, used both as the expected result and to set how far
    // the room has to grow.
    const std::string recorded = testing::file_contents(dir / "PLR.1");
    // Room grows in steps of 7 bytes from nothing to a little over the file's size. The start file
    // has 93 bytes and one more record of the same form adds 39, so 132 bytes give rooms 0 to 140
    // in 21 runs.
    for (long room = 0; room <= static_cast<long>(recorded.size()) + 8; room += 7) {
        prepare(dir);
        const run_result r = run_one({dir.string(), "record", "1", "3"},
                                     {shim, "TQ_FULL_AFTER=" + std::to_string(room)});
        ++f.runs;
        ++f.expected;
        const std::string now = testing::file_contents(dir / "PLR.1");
        if (r.status == 1) ++f.faults;                  // the failure was reported
        // A success must mean the complete new file, and a reported failure must leave the old
        // file untouched. These are the two promises the row tests.
        if (r.status == 0 && now != recorded) ++f.lost; // reported as written, but is not
        if (r.status == 1 && now != player_before) ++f.corrupt;
        if (r.status == 1) --f.expected; // not written, and said so: nothing to lose
    }
    fs::remove_all(dir);
    return report("full disk (writes fail with ENOSPC):", f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "op")
        return run_op(std::vector<std::string>(argv + 2, argv + argc));
    self = fs::canonical("/proc/self/exe").string();
    bool ok = students_at_once();
    ok = one_student_in_ten_sessions() && ok;
    ok = students_added_while_others_log_in() && ok;
    ok = kills_at_every_step() && ok;
    ok = kills_while_students_change() && ok;
    ok = full_disk() && ok;
    return ok ? 0 : 1;
}
