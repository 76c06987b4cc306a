// The hot paths of the screen manager and the course folder: command handling, form and
// picture loading, the pixel view, wild cards and names found ignoring case.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "screen/commands/command.h"
#include "screen/model/form.h"
#include "screen/model/library.h"
#include "screen/model/pixels.h"
#include "screen/model/screen_model.h"

namespace {

using namespace tq;
using namespace tq::screen;

screen_model& loaded_screen() {
    static screen_model screen = [] {
        screen_model s;
        s.set_library_directory(TQ_LIBRARY_DIR);
        if (!s.load_library("TQDE.LBR")) std::abort();
        return s;
    }();
    return screen;
}

// A list screen built, filled and closed, as the login does it.
void list_screen_commands(benchmark::State& state) {
    screen_model& screen = loaded_screen();
    for (auto _ : state) {
        run_command(screen, "OPTION,EFFECT,INVISIBLE");
        run_command(screen, "OPEN,MAINSCR.AID,1,1");
        run_command(screen, "MERGE,SCR_TIT.AID,3,42");
        run_command(screen, "MERGE,BUTT1.AID,20,50");
        for (int row = 1; row <= 11; ++row)
            run_command(screen, "DISPLAY,vision," + std::to_string(row) + "=Lopez, Maria");
        run_command(screen, "OPTION,EFFECT,VISIBLE");
        run_command(screen, "CLOSE");
    }
}
BENCHMARK(list_screen_commands);

void parse_every_form(benchmark::State& state) {
    library lib;
    if (!lib.load(std::filesystem::path(TQ_LIBRARY_DIR) / "TQDE.LBR")) std::abort();
    const std::string forms[] = {"MAINSCR.AID", "SCR_TIT.AID", "NEW_LESS.AID", "STUDY.AID", "TSTGAME.AID"};
    for (auto _ : state) {
        for (const auto& name : forms) {
            std::string error;
            benchmark::DoNotOptimize(parse_form(*lib.member(name), error));
        }
    }
}
BENCHMARK(parse_every_form);

void pixel_view_of_a_screen(benchmark::State& state) {
    screen_model& screen = loaded_screen();
    run_command(screen, "OPEN,MAINSCR.AID,1,1");
    for (auto _ : state) benchmark::DoNotOptimize(render_screen(screen));
    run_command(screen, "CLOSE");
}
BENCHMARK(pixel_view_of_a_screen);

void wild_card_matching(benchmark::State& state) {
    const std::string names[] = {"PLR.12", "plridx.dat", "GEOLES.1", "temp", "TEMP1.TMP", "tq.cfg"};
    for (auto _ : state)
        for (const auto& name : names) {
            benchmark::DoNotOptimize(matches_wild_card("plr.*", name));
            benchmark::DoNotOptimize(matches_wild_card("TEMP*.*", name));
        }
}
BENCHMARK(wild_card_matching);

// A folder of player files in small letters, looked up by the names the programs use.
void lookup_ignoring_case(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto folder = std::filesystem::temp_directory_path() / ("tq-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (int n = 1; n <= count; ++n) std::ofstream(folder / ("plr." + std::to_string(n))) << "x";
    // Untouched for a minute, as a classroom folder between two sessions.
    const timespec past[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 1}};
    ::utimensat(AT_FDCWD, folder.c_str(), past, 0);
    auto files = make_disk_files(folder);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(files->exists("PLR." + std::to_string(n++ % count + 1)));
    std::filesystem::remove_all(folder);
}
BENCHMARK(lookup_ignoring_case)->Arg(100)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
