// The pixel view: console fonts, cells and bitmap tiles drawn in the palette, PNG output.
#include "screen/model/pixels.h"

#include <cstring>
#include <map>

#include <png.h>
#include <zlib.h>

#include "screen/model/cp437.h"

namespace tq::screen {

namespace {

// Draws the screen model as pixels and writes bitmaps out as PNG. A console font file is unpacked,
// parsed as PSF version 1 or 2 and rearranged into 256 glyphs in code page 437 order; the two
// fonts in use are loaded once and kept. Each cell is then drawn from its bitmap tile or its
// glyph, with the mark applied last, either alone or into its place in the full screen. Pixels
// stay palette indexes throughout and become RGB only when a PNG is written.
std::optional<std::string> read_gzip(const std::filesystem::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    std::string out;
    char buffer[16384];
    int n;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0) out.append(buffer, std::size_t(n));
    // gzread returns 0 at the end of the data and a negative number on an error, in which case the
    // bytes read so far are dropped.
    bool ok = n == 0;
    gzclose(in);
    if (!ok) return std::nullopt;
    return out;
}

// Decodes one UTF-8 sequence at data[i]; advances i. Returns 0 on a fault.
char32_t next_utf8(std::string_view data, std::size_t& i) {
    unsigned char b = static_cast<unsigned char>(data[i++]);
    // The lead byte tells how many bytes follow. For E2 96 BA that is 2: the lead gives 0x2, the
    // next byte 0x96, and the last one 0x25BA.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // The index has already moved past the bad byte, so a caller's loop still advances.
    if (extra < 0) return 0;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 0; k < extra; ++k) {
        if (i >= data.size()) return 0;
        c = (c << 6) | (static_cast<unsigned char>(data[i++]) & 0x3F);
    }
    return c;
}

// Glyph data and, per glyph, the code points it shows.
struct raw_font {
    int height = 0, glyphs = 0, bytes_per_glyph = 0;
    // A view into the bytes given to parse_psf, which must outlive this structure;
    // load_console_font keeps them in a local for that reason.
    std::string_view data;
    std::map<char32_t, int> glyph_of;
};

bool parse_psf(std::string_view d, raw_font& f) {
    if (d.size() >= 4 && static_cast<unsigned char>(d[0]) == 0x36 && static_cast<unsigned char>(d[1]) == 0x04) {
        int mode = static_cast<unsigned char>(d[2]);
        // Version 1 glyphs are 8 pixels wide, one byte a row, so the height is also the size of a
        // glyph in bytes.
        f.height = f.bytes_per_glyph = static_cast<unsigned char>(d[3]);
        f.glyphs = (mode & 1) ? 512 : 256;
        std::size_t glyph_bytes = std::size_t(f.glyphs) * f.bytes_per_glyph;
        if (f.height == 0 || d.size() < 4 + glyph_bytes) return false;
        f.data = d.substr(4, glyph_bytes);
        // The optional Unicode table lists 16-bit little-endian values for each glyph in turn, and
        // 0xFFFF closes a glyph's list.
        if (mode & 2) {
            std::size_t i = 4 + glyph_bytes;
            for (int g = 0; g < f.glyphs && i + 1 < d.size(); ++g) {
                bool sequence = false;
                while (i + 1 < d.size()) {
                    unsigned v = static_cast<unsigned char>(d[i]) | (static_cast<unsigned char>(d[i + 1]) << 8);
                    i += 2;
                    if (v == 0xFFFF) break;
                    // What follows this marker are sequences of combining characters, which do not
                    // stand for the glyph singly, so the rest of the list is skipped.
                    if (v == 0xFFFE) sequence = true;
                    // The first glyph that claims a code point keeps it.
                    if (!sequence && !f.glyph_of.count(v)) f.glyph_of[v] = g;
                }
            }
        }
        return true;
    }
    // The 32 bytes are the version 2 header; having them all makes the reads up to offset 31 below
    // valid.
    if (d.size() >= 32 && static_cast<unsigned char>(d[0]) == 0x72 && static_cast<unsigned char>(d[1]) == 0xB5) {
        auto u32 = [&](std::size_t at) {
            return std::uint32_t(static_cast<unsigned char>(d[at])) |
                   (std::uint32_t(static_cast<unsigned char>(d[at + 1])) << 8) |
                   (std::uint32_t(static_cast<unsigned char>(d[at + 2])) << 16) |
                   (std::uint32_t(static_cast<unsigned char>(d[at + 3])) << 24);
        };
        std::uint32_t header = u32(8), flags = u32(12), count = u32(16), size = u32(20), height = u32(24),
                      width = u32(28);
        // Accepts one byte a row only, so size must equal height. The limits keep the glyph data
        // to 4096 * 32 = 131072 bytes.
        if (width != 8 || height == 0 || height > 32 || count > 4096 || size != height) return false;
        std::size_t glyph_bytes = std::size_t(count) * size;
        if (d.size() < header + glyph_bytes) return false;
        f.height = static_cast<int>(height);
        f.bytes_per_glyph = static_cast<int>(size);
        f.glyphs = static_cast<int>(count);
        f.data = d.substr(header, glyph_bytes);
        if (flags & 1) {
            std::size_t i = header + glyph_bytes;
            for (int g = 0; g < f.glyphs && i < d.size(); ++g) {
                bool sequence = false;
                while (i < d.size()) {
                    // 0xFF and 0xFE never occur in UTF-8, so they can be tested as markers before
                    // a character is decoded.
                    unsigned char b = static_cast<unsigned char>(d[i]);
                    if (b == 0xFF) {
                        ++i;
                        break;
                    }
                    if (b == 0xFE) {
                        sequence = true;
                        ++i;
                        continue;
                    }
                    char32_t c = next_utf8(d, i);
                    if (!sequence && c && !f.glyph_of.count(c)) f.glyph_of[c] = g;
                }
            }
        }
        return true;
    }
    return false;
}

// The Uni2 fonts draw the pointers of code page 437 (16, 17) only under the code points of
// the solid triangles, which look the same.
char32_t same_shape(char32_t u) {
    switch (u) {
    case 0x25BA: return 0x25B6; // black right-pointing pointer: triangle
    case 0x25C4: return 0x25C0; // black left-pointing pointer: triangle
    default: return u;
    }
}

console_font blank_font(int height) {
    console_font f;
    f.height = height;
    f.rows.assign(std::size_t(256) * height, 0);
    return f;
}

const rgb& colour(int index) { return ega_palette()[std::size_t(index & 15)]; }

// The weights add up to 1000, so a grey of level 85 gives 85000 and integers are enough for
// comparing.
int brightness(int index) {
    const rgb& c = colour(index);
    return 299 * c.r + 587 * c.g + 114 * c.b;
}

} // namespace

std::uint8_t two_colour_pixel(std::uint8_t colour) {
    // Colour 8 is the threshold and itself counts as lit.
    return brightness(colour) >= brightness(8) ? 15 : 0;
}

unsigned char two_colour_attribute(unsigned char attribute) {
    int fg = attribute & 0x0F, bg = (attribute >> 4) & 0x0F;
    // Equal colours mean hidden text, so both become black. Otherwise the brighter of the two
    // turns white and the other black, which keeps the text visible.
    if (fg == bg) return 0x00;
    return brightness(fg) > brightness(bg) ? 0x0F : 0xF0;
}

bool load_console_font(const std::filesystem::path& file, console_font& font) {
    auto bytes = read_gzip(file); // gzread also reads files that are not compressed
    if (!bytes) return false;
    raw_font raw;
    if (!parse_psf(*bytes, raw)) return false;
    // The caller's font is first touched here, after parsing succeeded, so a failed load leaves it
    // as it was.
    font.height = raw.height;
    font.rows.assign(std::size_t(256) * raw.height, 0);
    for (int ch = 0; ch < 256; ++ch) {
        char32_t u = cp437_to_unicode(static_cast<unsigned char>(ch));
        int glyph = -1;
        // Tries the exact code point, then a lookalike. A font without a Unicode table is taken to
        // be in code page order already. With a table, blanks stay empty and other characters not
        // found show as '?'.
        if (auto it = raw.glyph_of.find(u); it != raw.glyph_of.end()) glyph = it->second;
        else if (auto alt = raw.glyph_of.find(same_shape(u)); alt != raw.glyph_of.end())
            glyph = alt->second;
        else if (raw.glyph_of.empty()) glyph = ch;
        else if (ch == 0 || ch == 0xFF || u == U' ') continue;
        else if (auto q = raw.glyph_of.find(U'?'); q != raw.glyph_of.end()) glyph = q->second;
        // The slot keeps its zero rows and draws as plain background.
        if (glyph < 0 || glyph >= raw.glyphs) continue;
        std::memcpy(&font.rows[std::size_t(ch) * raw.height],
                    raw.data.data() + std::size_t(glyph) * raw.bytes_per_glyph, std::size_t(raw.height));
    }
    return true;
}

const console_font& font_for(int cell_height) {
    // Uni2 holds nearly all of code page 437 (half blocks, arrows, Greek); Lat15 is the
    // fallback that every console-setup installation has.
    auto load = [](int height) {
        const std::string size = height == 8 ? "VGA8" : "VGA14";
        console_font f;
        // Taken only if the height matches as well, because draw_cell finds a glyph at character *
        // cell height and a font of another height would be indexed wrongly.
        for (const char* family : {"Uni2-", "Lat15-"})
            if (load_console_font("/usr/share/consolefonts/" + std::string(family) + size + ".psf.gz", f) &&
                f.height == height)
                return f;
        return blank_font(height);
    };
    // Both fonts are loaded on the first call, whichever height it asks for, and later calls
    // return the same objects. Heights other than 8 get the 14-row font.
    static const console_font ega = load(14);
    static const console_font cga = load(8);
    return cell_height == 8 ? cga : ega;
}

namespace {

// One cell's pixels into `out`, `stride` pixels a row: its bitmap tile, or its character in
// its colours, then the exclusive-or mark over it.
void draw_cell(const screen_model& screen, int row, int column, std::uint8_t* out, std::size_t stride) {
    const geometry& g = screen.shape();
    const int h = g.cell_height;
    const cell x = screen.cell_shown(row, column);
    if (const bitmap* image = screen.image(x.image)) {
        for (int y = 0; y < h; ++y)
            for (int px = 0; px < 8; ++px) {
                // The cell stores which tile of the image it shows: tile column 2, row 1 at height
                // 14 starts at pixel 16, 14.
                int ix = x.image_column * 8 + px, iy = x.image_row * h + y;
                // The last tiles can reach past the image, since its size is rounded up to whole
                // cells; those pixels are black.
                std::uint8_t v = ix < image->width && iy < image->height ? image->at(ix, iy) : 0;
                if (g.two_colours()) v = two_colour_pixel(v);
                out[std::size_t(y) * stride + px] = v;
            }
    } else {
        unsigned char attribute = g.two_colours() ? two_colour_attribute(x.attribute) : x.attribute;
        const auto fg = static_cast<std::uint8_t>(attribute & 0x0F), bg = static_cast<std::uint8_t>((attribute >> 4) & 0x0F);
        const std::uint8_t* glyph = &font_for(h).rows[std::size_t(x.character) * h];
        // Bit 7 of a glyph row is the leftmost pixel.
        for (int y = 0; y < h; ++y)
            for (int px = 0; px < 8; ++px) out[std::size_t(y) * stride + px] = (glyph[y] >> (7 - px)) & 1 ? fg : bg;
    }
    // Has to run after either branch above, as it changes the pixels they left in the output.
    if (x.mark && x.mark_colour) {
        // The exclusive-or mark flips the pixels under its glyph; on the two-colour
        // display a flipped pixel is the other colour.
        const std::uint8_t* mark = &font_for(h).rows[std::size_t(x.mark) * h];
        for (int y = 0; y < h; ++y)
            for (int px = 0; px < 8; ++px) {
                if (!((mark[y] >> (7 - px)) & 1)) continue;
                std::uint8_t& v = out[std::size_t(y) * stride + px];
                v = marked_colour(v, x.mark_colour, g.two_colours());
            }
    }
}

} // namespace

std::vector<std::uint8_t> render_cell(const screen_model& screen, int row, int column) {
    std::vector<std::uint8_t> out(std::size_t(8) * screen.shape().cell_height, 0);
    draw_cell(screen, row, column, out.data(), 8);
    return out;
}

bitmap render_screen(const screen_model& screen) {
    const geometry& g = screen.shape();
    bitmap out;
    out.width = g.width();
    out.height = g.cell_height * rows;
    out.pixels.resize(std::size_t(out.width) * out.height);
    // Cells count from 1, so the offset uses r - 1 and c - 1: row 2, column 3 at height 14 and
    // width 640 starts at 14 * 640 + 16 = 8976. The full width as stride makes each cell's next
    // pixel row land one screen row down.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            draw_cell(screen, r, c, &out.pixels[std::size_t((r - 1) * g.cell_height) * out.width + (c - 1) * 8],
                      std::size_t(out.width));
    return out;
}

bool write_png(const bitmap& image, const std::filesystem::path& file) {
    png_image info;
    std::memset(&info, 0, sizeof info);
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGB;
    // Rows are packed without padding, which the row stride of 0 in the write call below tells
    // libpng.
    std::vector<unsigned char> data(std::size_t(image.width) * image.height * 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const rgb& c = colour(image.pixels[i]);
        data[3 * i] = c.r;
        data[3 * i + 1] = c.g;
        data[3 * i + 2] = c.b;
    }
    bool ok = png_image_write_to_file(&info, file.c_str(), 0, data.data(), 0, nullptr) != 0;
    png_image_free(&info);
    return ok;
}

} // namespace tq::screen
