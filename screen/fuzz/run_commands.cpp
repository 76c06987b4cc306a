// libFuzzer target: command texts from a program, and the keys and clicks of the input they
// start, over the real screen libraries. One line a command; a line "~K name" is a key
// (a key name or one character), "~C" and two bytes a click at that row and column. A bad
// command must change nothing and never crash the screen manager.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/commands/command.h"
#include "screen/model/input.h"

using namespace tq::screen;

namespace {

void feed(std::optional<input_loop>& input, std::string_view line) {
    if (!input) return;
    std::optional<std::string> ended;
    if (line.substr(0, 3) == "~K ") {
        if (auto k = key_from_name(line.substr(3))) ended = input->key(*k);
    } else if (line.size() >= 4 && line.substr(0, 2) == "~C") {
        ended = input->click(static_cast<unsigned char>(line[2]) % 30,
                             static_cast<unsigned char>(line[3]) % 90, line.size() > 4);
    }
    if (ended) input.reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    screen_model screen;
    screen.set_library_directory(TQ_LIBRARY_DIR);
    std::optional<input_loop> input;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == '~') {
            feed(input, line);
            continue;
        }
        input.reset();
        const command_result result = run_command(screen, line);
        if (result.input) input.emplace(screen, *result.input);
    }
    (void)screen.to_string();
    return 0;
}
