// A screen model over a temporary course folder that tests fill with forms and pictures.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "screen/commands/command.h"
#include "screen/model/input.h"
#include "screen/model/screen_model.h"

namespace tq::screen::testing {

// Gives a test a screen model whose course directory is a new folder under the system's temporary
// directory, deleted again with the fixture. A test writes its files, then hands commands to
// run(), which flattens the reply to text and starts an input loop when the command asks for one.
// keys() and type() feed that loop, so a command that starts input has to come before them.
class screen_fixture {
public:
    screen_fixture() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // fixtures within one process apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("tqscreen-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
        screen.set_course_directory(dir_);
        screen.set_library_directory({});
    }
    ~screen_fixture() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void file(std::string_view name, std::string_view text) {
        std::ofstream out(dir_ / std::string(name), std::ios::binary);
        out << text;
    }
    /// Runs a command; its reply lines joined by "|".
    std::string run(std::string_view text) {
        auto result = run_command(screen, text);
        std::string out;
        for (std::size_t i = 0; i < result.reply.size(); ++i) out += (i ? "|" : "") + result.reply[i];
        // A new input replaces the running loop; a command without input leaves the earlier loop
        // in place.
        if (result.input) input.emplace(screen, *result.input);
        return out;
    }
    /// Feeds key names (and single characters) to the running input; the reply, or "" when
    /// input goes on.
    std::string keys(std::initializer_list<std::string_view> names) {
        for (auto name : names) {
            // Each name must be one key_from_name knows, as its result is dereferenced unchecked.
            // Names after the one that brings a reply are not fed.
            auto reply = input->key(*key_from_name(name));
            if (reply) return *reply;
        }
        return "";
    }
    std::string type(std::string_view text) {
        for (char c : text)
            if (auto reply = input->key(key_press{"", static_cast<unsigned char>(c)})) return *reply;
        return "";
    }
    std::string row_text(int row) const {
        std::string all = screen.to_string();
        std::size_t start = 0;
        // Rows count from 1: in "ab\ncd", row 2 starts at index 3, just past the line break.
        for (int r = 1; r < row; ++r) start = all.find('\n', start) + 1;
        return all.substr(start, all.find('\n', start) - start);
    }
    const std::filesystem::path& dir() const { return dir_; }

    screen_model screen;
    std::optional<input_loop> input;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
};

} // namespace tq::screen::testing
