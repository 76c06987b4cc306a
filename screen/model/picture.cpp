// Picture readers: cell art source text and PNG images.
#include "screen/model/picture.h"

#include <cstring>
#include <map>

#include <png.h>

#include "screen/model/form.h"

namespace tq::screen {

// Turns picture data into either a bitmap of palette colours or a grid of character cells. The PNG
// signature decides which: PNG data goes through libpng and a nearest-colour search, anything else
// is parsed line by line as cell art. A picture holds one form or the other, and the size methods
// ask for the bitmap first. Faults come back as nullopt with a message, which for most cell art
// faults starts with the number of the last line read.
int picture::rows_at(int cell_height) const {
    // Rounds up so that a partly covered cell counts: 100 pixels at height 14 give (100 + 13) / 14
    // = 8 rows.
    if (image) return (image->height + cell_height - 1) / cell_height;
    return height;
}

int picture::columns_at() const {
    if (image) return (image->width + 7) / 8;
    return width;
}

bool is_png(std::string_view data) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data.size() >= 8 && std::memcmp(data.data(), signature, 8) == 0;
}

std::optional<bitmap> decode_png(std::string_view data, std::string& error) {
    png_image image;
    // libpng's simplified interface requires a zeroed structure with the version set before
    // reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        error = std::string("unreadable PNG: ") + image.message;
        return std::nullopt;
    }
    // Checked before the pixel buffer is allocated, which bounds it to 640 * 350 * 3 = 672000
    // bytes.
    if (image.width == 0 || image.height == 0 || image.width > 640 || image.height > 350) {
        png_image_free(&image);
        error = "PNG larger than the screen";
        return std::nullopt;
    }
    // libpng converts whatever the file holds to three bytes a pixel, which the 3 * i indexing
    // below relies on.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb_data(PNG_IMAGE_SIZE(image));
    // Transparent parts of the image are blended onto this background, as the output format has no
    // alpha.
    png_color black{0, 0, 0};
    if (!png_image_finish_read(&image, &black, rgb_data.data(), 0, nullptr)) {
        error = std::string("unreadable PNG: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    bitmap out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(std::size_t(out.width) * out.height);
    // Remembers the palette index of each colour already met, so the nearest-colour search runs
    // once per distinct colour rather than once per pixel.
    std::map<int, std::uint8_t> cache;
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        rgb c{rgb_data[3 * i], rgb_data[3 * i + 1], rgb_data[3 * i + 2]};
        int key = (c.r << 16) | (c.g << 8) | c.b;
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.emplace(key, nearest_colour(c)).first;
        out.pixels[i] = it->second;
    }
    return out;
}

namespace {

struct line_reader {
    std::string_view text;
    std::size_t pos = 0;
    int number = 0;
    bool next(std::string_view& line) {
        if (pos >= text.size()) return false;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // May land one past the end of the text when the last line has no line feed; the check at
        // the top of next() then ends the reading.
        pos = end + 1;
        ++number;
        return true;
    }
    // The next line that is not blank and not a comment.
    bool statement(std::string_view& line) {
        while (next(line)) {
            auto lead = line.find_first_not_of(" \t");
            if (lead != std::string_view::npos && line[lead] != '#') return true;
        }
        return false;
    }
};

std::optional<picture> parse_cell_art(std::string_view text, std::string& error) {
    line_reader in{text};
    // Sets the message and yields nullopt, so a caller can report and leave in one return
    // statement.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(in.number) + ": " + why;
        return std::nullopt;
    };
    std::string_view line;
    if (!in.statement(line)) {
        error = "empty picture";
        return std::nullopt;
    }
    auto words = split_words(line);
    if (!words || words->size() != 3 || (*words)[0] != "picture") return fail("expected 'picture ROWS COLS'");
    picture p;
    // std::stoi throws both for text that is no number and for one out of range; either becomes
    // "bad size".
    try {
        p.height = std::stoi((*words)[1]);
        p.width = std::stoi((*words)[2]);
    } catch (...) {
        return fail("bad size");
    }
    if (p.height < 1 || p.height > rows || p.width < 1 || p.width > columns) return fail("bad size");
    std::size_t n = std::size_t(p.height) * p.width;
    p.cells.assign(n, cell{});
    p.clear.assign(n, false);
    // Letters are resolved while the colors block is being read, so a legend line has to come
    // before it. A letter defined again takes its later value.
    std::map<char, int> legend; // letter -> attribute, -1 for clear
    std::optional<unsigned char> single;
    bool have_chars = false, have_colors = false;
    while (in.statement(line)) {
        words = split_words(line);
        if (!words || words->empty()) return fail("bad statement");
        const std::string& verb = (*words)[0];
        if (verb == "legend") {
            for (std::size_t i = 1; i < words->size(); ++i) {
                const std::string& w = (*words)[i];
                // The shortest entry is three characters: the letter, '=' and a value of at least
                // one character.
                if (w.size() < 3 || w[1] != '=') return fail("bad legend entry '" + w + "'");
                std::string value = w.substr(2);
                if (value == "clear") {
                    legend[w[0]] = -1;
                } else {
                    auto a = parse_attribute(value);
                    if (!a) return fail("bad legend entry '" + w + "'");
                    legend[w[0]] = *a;
                }
            }
        } else if (verb == "attr") {
            if (words->size() != 2 || !(single = parse_attribute((*words)[1])))
                return fail("attr takes ATTR");
        } else if (verb == "chars" || verb == "colors") {
            if (words->size() != 1) return fail(verb + " stands alone on its line");
            bool chars = verb == "chars";
            if ((chars && have_chars) || (!chars && have_colors)) return fail(verb + " given twice");
            for (int r = 0; r < p.height; ++r) {
                // Reads raw lines rather than statements, so blank lines and lines starting with
                // '#' inside a block are part of the art.
                if (!in.next(line)) return fail(verb + " block is short");
                if (static_cast<int>(line.size()) > p.width) return fail("line longer than the picture");
                // A short chars line is filled up with blanks, but a colors line must name a
                // letter for every cell.
                if (!chars && static_cast<int>(line.size()) != p.width)
                    return fail("colors line shorter than the picture");
                for (int c = 0; c < p.width; ++c) {
                    std::size_t i = std::size_t(r) * p.width + c;
                    if (chars) {
                        p.cells[i].character =
                            c < static_cast<int>(line.size()) ? static_cast<unsigned char>(line[c]) : ' ';
                    } else {
                        auto it = legend.find(line[c]);
                        if (it == legend.end())
                            return fail(std::string("letter '") + line[c] + "' not in the legend");
                        if (it->second < 0) p.clear[i] = true;
                        else p.cells[i].attribute = static_cast<unsigned char>(it->second);
                    }
                }
            }
            (chars ? have_chars : have_colors) = true;
        } else {
            return fail("unknown statement '" + verb + "'");
        }
    }
    if (!have_chars) return fail("chars block missing");
    // The two sides are equal when both sources of colour are given or neither is; exactly one is
    // required.
    if (have_colors == single.has_value()) return fail("give either a colors block or attr");
    if (single)
        for (auto& c : p.cells) c.attribute = *single;
    return p;
}

} // namespace

std::optional<picture> parse_picture(std::string_view data, std::string& error) {
    if (is_png(data)) {
        auto image = decode_png(data, error);
        if (!image) return std::nullopt;
        picture p;
        // Only the bitmap is set: height, width and cells keep their empty defaults, so sizes must
        // come from rows_at() and columns_at().
        p.image = std::make_shared<const bitmap>(std::move(*image));
        return p;
    }
    return parse_cell_art(data, error);
}

} // namespace tq::screen
