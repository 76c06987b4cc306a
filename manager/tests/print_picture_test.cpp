// Picture printing: the commands around it, the kit steps in their order, the display's
// geometry, the pixels read in bands, and Escape during printing.
#include "manager/print_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printkit/kit.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using testing::test_machine;

// Writes each kit call as one line; the colour letter it answers is set by the test. The
// printed area is read through the pixel source, as the real kit does.
struct recording_kit : printkit::printer_kit {
    std::vector<std::string>& calls;
    char letter;
    printkit::pixel_source pixels = nullptr;
    printkit::abort_check abort = nullptr;
    recording_kit(std::vector<std::string>& c, char l) : calls(c), letter(l) {}

    void load_definition(int entry) override { calls.push_back("load " + std::to_string(entry)); }
    void set_mode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
    void open_printer(std::string_view port) override { calls.push_back("open " + std::string(port)); }
    char colour_letter() override { return letter; }
    void set_palette(int colours, int scale_max, std::span<const printkit::colour_levels> levels) override {
        std::string line = "palette " + std::to_string(colours) + " " + std::to_string(scale_max);
        for (const auto& l : levels.first(static_cast<std::size_t>(colours)))
            line += " " + std::to_string(l.red) + "/" + std::to_string(l.green) + "/" + std::to_string(l.blue);
        calls.push_back(line);
    }
    void set_print_scale(int h, int v) override {
        calls.push_back("scale " + std::to_string(h) + " " + std::to_string(v));
    }
    void select_colour(int code) override { calls.push_back("colour " + std::to_string(code)); }
    void set_pixel_source(printkit::pixel_source s) override {
        pixels = s;
        calls.push_back("pixel source");
    }
    void set_abort_check(printkit::abort_check a) override {
        abort = a;
        calls.push_back("abort check");
    }
    void print_area(int l, int t, int r, int b) override {
        calls.push_back("area " + std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) +
                        " " + std::to_string(b));
    }
    void print_text(std::string_view text, int a, int b) override {
        calls.push_back("text \"" + std::string(text) + "\" " + std::to_string(a) + " " + std::to_string(b));
    }
    void print_chart(const printkit::bar_chart& chart) override { calls.push_back("chart " + chart.title); }
    void send_sequence(int n) override { calls.push_back("sequence " + std::to_string(n)); }
    void close_printer() override { calls.push_back("close"); }
};

const std::string ega_palette =
    "palette 16 100 30/30/30 100/100/100 40/40/40 40/40/40 45/45/45 45/45/45 50/50/50 50/50/50 "
    "55/55/55 55/55/55 60/60/60 60/60/60 65/65/65 65/65/65 70/70/70 0/0/0";

struct kit_case {
    int mode;
    char letter;
    std::vector<std::string> display_steps; // palette, scale, colour selection
    std::string area;
};

TEST(print_picture, sends_the_commands_and_the_kit_steps_in_their_order) {
    const kit_case cases[] = {
        {16, 'K', {ega_palette, "scale 190 280", "colour 80"}, "area 0 0 629 328"},
        {16, 'R', {ega_palette, "scale 190 280"}, "area 0 0 629 328"},
        {16, 'g', {ega_palette, "scale 190 280"}, "area 0 0 629 328"}, // only the capital letters
        {6, 'G', {"palette 2 100 100/100/100 0/0/0", "scale 190 480", "colour 32"}, "area 0 0 629 187"},
        {6, 'M', {"palette 2 100 100/100/100 0/0/0", "scale 190 480", "colour 16"}, "area 0 0 629 187"},
        {6, 'Y', {"palette 2 100 100/100/100 0/0/0", "scale 190 480", "colour 64"}, "area 0 0 629 187"},
        {3, 'X', {}, "area 0 0 -10 0"}, // a text mode: no palette and no scale
    };
    for (const kit_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.letter);
        test_machine m;
        m.device.mode = c.mode;
        std::vector<std::string> calls;
        printkit::install_kit(std::make_unique<recording_kit>(calls, c.letter));
        print_picture("SUN.PIB", "SUN.PIB");
        std::vector<std::string> expected = {"load 0", "mode 2", "open LPT1"};
        expected.insert(expected.end(), c.display_steps.begin(), c.display_steps.end());
        for (const char* step : {"pixel source", "abort check"}) expected.push_back(step);
        expected.push_back(c.area);
        for (const char* step : {"text \"\" 4 126", "text \"SUN.PIB\" 4 126", "sequence 8", "sequence 10", "close"})
            expected.push_back(step);
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(m.screen.commands(),
                  (std::vector<std::string>{"OPEN,PRT_PIC.AID", "MERGE,SUN.PIB,1,1", "MESSAGE,PRINTING...", "CLOSE",
                                            "OPTION,COLOR,M=0", "MESSAGE,"}));
        printkit::install_kit(nullptr);
    }
}

TEST(print_picture, the_display_geometry_follows_the_video_mode) {
    const struct {
        int mode, x, y;
    } cases[] = {{16, 639, 349}, {6, 639, 199}, {3, 0, 0}, {13, 0, 0}};
    for (const auto& c : cases) {
        test_machine m;
        m.device.mode = c.mode;
        EXPECT_EQ(screen_max_x(), c.x) << c.mode;
        EXPECT_EQ(screen_max_y(), c.y) << c.mode;
    }
}

TEST(print_picture, pixels_are_read_a_band_of_rows_at_a_time) {
    test_machine m;
    m.device.pixel = [](int x, int y) { return static_cast<std::uint8_t>((x / 7 + y / 5) % 16); };
    std::vector<std::string> calls;
    auto kit = std::make_unique<recording_kit>(calls, 'R');
    recording_kit& k = *kit;
    printkit::install_kit(std::move(kit));
    print_picture("SUN.PIB", "SUN.PIB");
    ASSERT_NE(k.pixels, nullptr);
    const int reads_before = m.device.pixel_reads;
    for (int y = 0; y <= 328; ++y)
        for (int x = 0; x <= 629; ++x)
            ASSERT_EQ(k.pixels(x, y), (x / 7 + y / 5) % 16) << x << "," << y;
    EXPECT_LE(m.device.pixel_reads - reads_before, 11); // 329 rows in bands of 32
    // Going back to a row read before reads its band again rather than answering stale pixels.
    m.device.pixel = [](int, int) { return std::uint8_t{9}; };
    EXPECT_EQ(k.pixels(3, 0), 9);
    EXPECT_EQ(k.pixels(-1, 0), 0);
    printkit::install_kit(nullptr);
}

TEST(print_picture, the_abort_check_stops_on_escape_and_drops_other_keys) {
    test_machine m;
    m.device.busy_keys = {'a', 0, 27, 'b'};
    EXPECT_EQ(print_abort_check(), 0);  // 'a' taken and dropped
    EXPECT_EQ(print_abort_check(), 0);  // an extended key
    EXPECT_EQ(print_abort_check(), -1); // Escape
    EXPECT_EQ(print_abort_check(), 0);
    EXPECT_EQ(print_abort_check(), 0); // nothing waiting
    EXPECT_TRUE(m.device.busy_keys.empty());
}

// The PNG printout's width and height, from its header.
std::pair<int, int> png_size(const std::string& png) {
    auto number = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = at; i < at + 4; ++i) v = v << 8 | static_cast<unsigned char>(png.at(i));
        return v;
    };
    return {number(16), number(20)};
}

TEST(print_picture, prints_the_area_at_the_scale_of_the_display_and_escape_cuts_it_short) {
    // EGA colour 0 and CGA colour 1 print dark; EGA colour 1 and CGA colour 0 as the paper.
    const auto dark = [](std::uint8_t colour) { return [colour](int, int) { return colour; }; };
    // A black square of 100 x 100 pixels at (100, 50) on EGA blue, which prints white.
    const auto square = [](int x, int y) -> std::uint8_t {
        return x >= 100 && x < 200 && y >= 50 && y < 150 ? 15 : 1;
    };
    const struct {
        int mode;
        std::function<std::uint8_t(int, int)> pixel;
        std::vector<int> keys;
        int width, height; // of the PNG: 1/180 inch a pixel
        std::size_t checks;
    } cases[] = {
        {16, dark(0), {}, 1197, 921, 42},      // 630 x 329 pixels at 190 % and 280 %; a check every 8 rows
        {6, dark(1), {}, 1197, 902, 24},       // 630 x 188 pixels at 190 % and 480 %
        {16, dark(0), {'x', 27}, 1197, 22, 2}, // Escape at the second check: 8 rows printed
        {16, dark(0), {27}, 1197, 0, 1},       // Escape at once: no picture
        {16, square, {}, 190, 280, 42},        // the paper around a picture is left out
        {6, dark(0), {}, 1, 0, 24},            // all paper: no picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.width));
        test_machine m;
        m.device.mode = c.mode;
        m.device.pixel = c.pixel;
        m.device.busy_keys.assign(c.keys.begin(), c.keys.end());
        m.write_file("BD.PDT", "driver = png\n");
        printkit::install_kit(nullptr);
        print_picture("SUN.PIB", "SUN.PIB");
        ASSERT_EQ(m.printer.jobs.size(), 1u); // the later steps ran: the printout was closed
        EXPECT_EQ(m.printer.extensions[0], ".png");
        if (c.height > 0) EXPECT_EQ(png_size(m.printer.jobs[0]), std::make_pair(c.width, c.height));
        else EXPECT_EQ(png_size(m.printer.jobs[0]), std::make_pair(1, 1)); // the blank PNG
        EXPECT_EQ(std::count(m.log.begin(), m.log.end(), "key_check"), static_cast<long>(c.checks));
        EXPECT_EQ(m.screen.commands().back(), "MESSAGE,");
    }
}

} // namespace
} // namespace tq
