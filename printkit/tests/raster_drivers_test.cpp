// The PCL and ESC/P drivers, read back by small readers of the two printer languages into
// the dots and text of each page.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "printkit/driver.h"

namespace tq::printkit {
namespace {

// What a printer would put on paper: inked dots by (x, y) in dots from the page's corner,
// and the texts by where they start.
struct page_read {
    // Only inked dots have an entry, so equal maps mean equal ink. The keys sort by x and then y,
    // which makes begin() the topmost dot of the leftmost inked column.
    std::map<std::pair<int, int>, bool> dots;
    std::vector<std::pair<std::pair<int, int>, std::string>> texts;
};

// Starts with one page, since no command opens the first. Each form feed adds another, so a
// printout that ejects its last page reads back with an empty page at the end.
struct printout_read {
    std::vector<page_read> pages{1};
    std::string faults; // anything the reader did not understand
};

// PCL 5: ESC followed by two-character commands or parameterised ones (ESC * p 10 x 20 Y).
printout_read read_pcl(const std::string& bytes) {
    printout_read out;
    // x and y are the cursor. A raster takes its left edge and first row from the cursor when it
    // starts, and then counts its own rows.
    int x = 0, y = 0, raster_row = 0, raster_left = 0;
    bool in_text = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '\f') {
            // The cursor is kept over a form feed here, while read_escp sets y back to 0.
            out.pages.emplace_back();
            ++i;
            in_text = false;
            continue;
        }
        if (c != '\x1b') {
            // A run of text is filed under the cursor where it begins. Any escape sequence or form
            // feed ends the run, so the next character opens a new entry; printing text does not
            // move x.
            if (!in_text) out.pages.back().texts.push_back({{x, y}, ""});
            out.pages.back().texts.back().second += c;
            in_text = true;
            ++i;
            continue;
        }
        in_text = false;
        // ESC E, the reset, has no group or parameters and would be misread by the loop below.
        if (i + 1 < bytes.size() && bytes[i + 1] == 'E') {
            i += 2;
            continue;
        }
        // In ESC * p 10 x 20 Y the group is "*p". The loop reads 10 x as "*pX", setting x to 10,
        // then 20 Y as "*pY", setting y to 20; the capital letter ends the sequence.
        const std::string group = bytes.substr(i + 1, 2);
        i += 3;
        for (;;) {
            std::size_t digits = i;
            while (digits < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[digits])) || bytes[digits] == '-')) ++digits;
            // A command without a number counts as 0.
            const int value = digits > i ? std::stoi(bytes.substr(i, digits - i)) : 0;
            // at() throws when the bytes end inside a sequence, so a truncated printout fails the
            // test.
            const char letter = bytes.at(digits);
            i = digits + 1;
            const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            const std::string command = group + key;
            if (command == "*pX") x = value;
            else if (command == "*pY") y = value;
            else if (command == "*rA") raster_row = y, raster_left = x;
            else if (command == "*bW") {
                // The value is the count of raw bytes that follow. They must be skipped after
                // reading, or they would be taken for text and commands. The top bit is the
                // leftmost dot: 0x40 in the second byte is dot 9 of the row. A row of 0 bytes
                // still moves one row down.
                for (int b = 0; b < value; ++b)
                    for (int bit = 0; bit < 8; ++bit)
                        if (static_cast<unsigned char>(bytes.at(i + static_cast<std::size_t>(b))) & (0x80 >> bit))
                            out.pages.back().dots[{raster_left + b * 8 + bit, raster_row}] = true;
                i += static_cast<std::size_t>(value);
                ++raster_row;
            } else if (command != "*rS" && command != "*rB" && command != "&lA" && command != "&lE" && command != "*tR")
                out.faults += command + " ";
            if (std::isupper(static_cast<unsigned char>(letter))) break;
        }
    }
    return out;
}

// ESC/P: ESC @, ESC J n, ESC $ nL nH, ESC * 39 nL nH data, ESC r n; CR, FF and text.
printout_read read_escp(const std::string& bytes) {
    printout_read out;
    int x = 0, y = 0;
    bool in_text = false;
    // Goes through unsigned char, since a plain char may be negative from 0x80 up, which would
    // spoil the counts and distances. Reading past the end throws.
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '\x1b') {
            in_text = false;
            const char command = bytes.at(i + 1);
            // ESC J adds its dots to y. ESC $ gives a distance in sixtieths of an inch, low byte
            // first, and each is 3 dots at 180 dpi: the bytes 44 and 1 are 300 sixtieths, dot 900.
            if (command == '@') i += 2;
            else if (command == 'J') y += byte(i + 2), i += 3;
            else if (command == '$') x = (byte(i + 2) + 256 * byte(i + 3)) * 3, i += 4;
            else if (command == 'r') i += 3;
            else if (command == '*' && byte(i + 2) == 39) {
                // The count is in columns, low byte first. Each column takes three bytes, 24 dots
                // from top to bottom, with the top bit uppermost.
                const int columns = byte(i + 3) + 256 * byte(i + 4);
                i += 5;
                for (int col = 0; col < columns; ++col)
                    for (int part = 0; part < 3; ++part, ++i)
                        for (int bit = 0; bit < 8; ++bit)
                            if (byte(i) & (0x80 >> bit)) out.pages.back().dots[{x + col, y + part * 8 + bit}] = true;
                // The head ends up right of the graphics, on the same row; only a carriage return
                // or ESC $ takes it back, and only ESC J moves down.
                x += columns;
            } else {
                out.faults += std::string("ESC ") + command + " ";
                i += 2;
            }
        } else if (c == '\r') {
            x = 0, in_text = false, ++i;
        } else if (c == '\f') {
            out.pages.emplace_back();
            y = 0, in_text = false, ++i;
        } else {
            if (!in_text) out.pages.back().texts.push_back({{x, y}, ""});
            out.pages.back().texts.back().second += c;
            in_text = true;
            ++i;
        }
    }
    return out;
}

// A picture of four grey stripes over a black top row.
grey_image stripes() {
    // The stripes are 0, 85, 170 and 255. The black top row puts ink over the white stripe too, so
    // the full width of the picture shows in the dots.
    grey_image image(40, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) image.at(x, y) = y == 0 ? 0 : static_cast<std::uint8_t>(x / 10 * 85);
    return image;
}

// Pairs a driver and resolution with the reader of its language, so that one test body serves
// every case.
struct raster_case {
    const char* driver;
    int dpi;
    printout_read (*read)(const std::string&);
};

const raster_case raster_cases[] = {{"pcl", 300, read_pcl}, {"pcl", 150, read_pcl}, {"escp", 180, read_escp}};

TEST(raster_drivers, the_dots_read_back_are_the_dithered_picture_at_its_place) {
    for (const raster_case& c : raster_cases) {
        for (const dithering method : {dithering::ordered, dithering::diffusion}) {
            SCOPED_TRACE(std::string(c.driver) + " " + std::to_string(c.dpi));
            printer_definition definition{c.driver, 'R', paper_size::a4, c.dpi};
            auto d = make_driver(definition, method);
            d->picture(stripes(), 144, 36); // 2 x 0.5 inches
            const printout_read read = c.read(d->finish());
            EXPECT_EQ(read.faults, "");
            ASSERT_EQ(read.pages.size(), 2u); // the picture's page, ejected, and nothing after
            // 144 by 36 points are 2 by half an inch, so the picture has 2 * dpi by dpi / 2 dots:
            // 600 by 150 at 300 dpi. The resampling has to come before the dithering, as each dot
            // is decided at the printer's resolution.
            const dot_image expected = dither(resample(stripes(), 2 * c.dpi, c.dpi / 2), method);
            // Centred across A4 (8.27 inches) under the half-inch margin; ESC/P places the
            // head in sixtieths of an inch.
            int left = static_cast<int>(std::lround((595.28 - 144) / 2 * c.dpi / 72));
            // Rounds down to a whole sixtieth, 3 dots at 180 dpi; for this picture 564 is already
            // a multiple of 3.
            if (std::string(c.driver) == "escp") left = left / 3 * 3;
            const int top = c.dpi / 2;
            std::map<std::pair<int, int>, bool> want;
            for (int y = 0; y < expected.height; ++y)
                for (int x = 0; x < expected.width; ++x)
                    if (expected.at(x, y)) want[{left + x, top + y}] = true;
            EXPECT_EQ(read.pages[0].dots.size(), want.size());
            // Compared inside EXPECT_TRUE, so a mismatch does not print both maps dot by dot.
            EXPECT_TRUE(read.pages[0].dots == want);
            EXPECT_TRUE(read.pages[1].dots.empty());
        }
    }
}

TEST(raster_drivers, text_lines_go_under_the_picture_and_an_eject_starts_a_page) {
    for (const raster_case& c : raster_cases) {
        SCOPED_TRACE(c.driver);
        auto d = make_driver({c.driver, 'R', paper_size::letter, c.dpi}, dithering::ordered);
        d->picture(stripes(), 144, 36);
        d->text_line("SUN.PIB", true);
        d->end_page();
        d->text_line("second page", false);
        const printout_read read = c.read(d->finish());
        // Two pages with content, and the empty one that follows the last eject.
        ASSERT_EQ(read.pages.size(), 3u);
        ASSERT_EQ(read.pages[0].texts.size(), 1u);
        const auto& [place, text] = read.pages[0].texts[0];
        EXPECT_EQ(text, "SUN.PIB");
        EXPECT_GT(place.second, c.dpi / 2 + c.dpi / 2 - 1); // below the half inch picture
        // At 300 dpi the centre is dot 1275 and half the text 87 dots, so it should start near dot
        // 1188.
        const int centre = static_cast<int>(306.0 * c.dpi / 72), half = static_cast<int>(21.0 * c.dpi / 72);
        EXPECT_NEAR(place.first, centre - half, 3); // 7 characters of 6 points, centred on Letter
        ASSERT_EQ(read.pages[1].texts.size(), 1u);
        EXPECT_EQ(read.pages[1].texts[0].second, "second page");
        EXPECT_NEAR(read.pages[1].texts[0].first.first, c.dpi / 2, 3); // at the left margin
    }
}

TEST(raster_drivers, a_picture_too_long_for_the_page_goes_on_the_next) {
    for (const raster_case& c : raster_cases) {
        SCOPED_TRACE(c.driver);
        auto d = make_driver({c.driver, 'R', paper_size::a4, c.dpi}, dithering::threshold);
        // Two pictures of 500 points need 1000, more than the 842 points of an A4 page, so the
        // second cannot share the first one's page.
        d->picture(grey_image(4, 4, 0), 72, 500);
        d->picture(grey_image(4, 4, 0), 72, 500);
        const printout_read read = c.read(d->finish());
        ASSERT_EQ(read.pages.size(), 3u);
        for (int p = 0; p < 2; ++p) {
            ASSERT_FALSE(read.pages[static_cast<std::size_t>(p)].dots.empty());
            // The picture is solid black, so the first key is its top left corner and its y is the
            // first inked row.
            EXPECT_EQ(read.pages[static_cast<std::size_t>(p)].dots.begin()->first.second, c.dpi / 2) << p; // at the top margin
        }
    }
}

TEST(raster_drivers, escp_selects_the_ribbon_of_the_colour_code) {
    const struct {
        int code;
        std::string sent;
    } cases[] = {{80, "\x1br\x00"}, {16, "\x1br\x01"}, {64, "\x1br\x04"}, {32, "\x1br\x06"}, {0, ""}};
    for (const auto& c : cases) {
        auto d = make_driver({"escp", 'R', paper_size::a4, 0}, dithering::ordered);
        d->select_ink(c.code);
        const std::string bytes = d->finish();
        // Cuts two bytes off each end of the printout, leaving what select_ink sent. For code 80
        // the string in the table stops at its zero byte and holds only ESC r; taking 3 bytes from
        // data() includes the terminating zero, which is the wanted argument. Code 0 expects
        // nothing at all.
        EXPECT_EQ(bytes.substr(2, bytes.size() - 4), std::string(c.sent.data(), c.code ? 3 : 0)) << c.code;
    }
}

} // namespace
} // namespace tq::printkit
