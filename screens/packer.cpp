// tqpack: checks every form and picture source and packs them into the screen libraries.
//   tqpack SOURCE_DIR OUTPUT_DIR
// writes OUTPUT_DIR/TQDE.LBR (forms/ and pictures/) and OUTPUT_DIR/TQDC.LBR (the same, with
// the files of cga/ in place of those of the same name). Any fault is reported with its
// file and line, and no library is written.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "platform/command_line.h"
#include "screen/model/cp437.h"
#include "screen/model/form.h"
#include "screen/model/library.h"
#include "screen/model/picture.h"
#include "text/text_case.h"

namespace fs = std::filesystem;
using namespace tq::screen;

namespace {

std::optional<std::string> read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The library name of a source file: "NAME.IMG.png" is the PNG picture "NAME.IMG".
std::string member_name(const fs::path& file) {
    std::string name = file.filename().string();
    if (name.size() > 4 && tq::upper_ascii(name.substr(name.size() - 4)) == ".PNG")
        name.resize(name.size() - 4);
    return tq::upper_ascii(name);
}

// Checks one source and gives the bytes to pack; empty with a message on a fault.
std::optional<std::string> pack_member(const fs::path& file, bool form_expected, std::string& error) {
    auto bytes = read_file(file);
    if (!bytes) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (is_png(*bytes)) {
        if (form_expected) {
            error = "a form cannot be a PNG";
            return std::nullopt;
        }
        auto p = parse_picture(*bytes, error);
        if (!p) return std::nullopt;
        if (p->columns_at() > 80 || p->rows_at(14) > 25) {
            error = "PNG larger than the screen";
            return std::nullopt;
        }
        return bytes;
    }
    auto text = utf8_to_cp437(*bytes);
    if (!text) {
        error = "not UTF-8 text of code page 437 characters";
        return std::nullopt;
    }
    if (form_expected) {
        if (!parse_form(*text, error)) return std::nullopt;
    } else if (!parse_picture(*text, error)) {
        return std::nullopt;
    }
    return text;
}

bool collect(const fs::path& dir, library& out, bool forms, int& faults) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return true;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string name = member_name(file);
        bool is_form = name.size() > 4 && name.substr(name.size() - 4) == ".AID";
        if (forms != is_form && dir.filename() != "cga") {
            std::cerr << file.string() << ": " << (forms ? "only forms (.AID) belong here\n" : "forms (.AID) belong in forms/\n");
            ++faults;
            continue;
        }
        std::string error;
        auto bytes = pack_member(file, is_form, error);
        if (!bytes) {
            std::cerr << file.string() << ": " << error << "\n";
            ++faults;
            continue;
        }
        if (out.member(name) && dir.filename() != "cga") {
            std::cerr << file.string() << ": " << name << " is given twice\n";
            ++faults;
            continue;
        }
        out.add(name, std::move(*bytes));
    }
    return faults == 0;
}

// The rows and columns a member covers at a cell height; nullopt when it does not parse.
std::optional<std::pair<int, int>> extent(const std::string& bytes, int cell_height) {
    std::string error;
    if (!is_png(bytes)) {
        if (auto f = parse_form(bytes, error)) return std::make_pair(f->height, f->width);
    }
    if (auto p = parse_picture(bytes, error)) return std::make_pair(p->rows_at(cell_height), p->columns_at());
    return std::nullopt;
}

// Checks that each member fits on the screen at every place the programs put it; names
// the placed members that are not written yet (a note, not a fault).
void check_placements(const fs::path& file, const library& lib, int cell_height, int& faults,
                      std::vector<std::string>& missing) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        int row = 0, column = 0;
        if (!(words >> name >> row >> column) || row < 1 || row > 25 || column < 1 || column > 80) {
            std::cerr << file.string() << ":" << number << ": expected NAME ROW COLUMN\n";
            ++faults;
            continue;
        }
        auto bytes = lib.member(name);
        if (!bytes) {
            if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
            continue;
        }
        auto size = extent(*bytes, cell_height);
        if (!size) continue; // reported where the member was packed
        if (row + size->first - 1 > 25 || column + size->second - 1 > 80) {
            std::cerr << name << ": " << size->first << " x " << size->second << " does not fit at " << row
                      << "," << column << (cell_height == 8 ? " on the CGA display" : "") << " ("
                      << file.string() << ":" << number << ")\n";
            ++faults;
        }
    }
}

bool write_file(const fs::path& file, const std::string& bytes) {
    fs::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    return !ec;
}

constexpr const char* help =
    "usage: tqpack [--list-missing] SOURCE_DIR OUTPUT_DIR\n"
    "\n"
    "Checks the form and picture sources of SOURCE_DIR (forms/, pictures/, cga/ and\n"
    "placements.txt) and packs them into OUTPUT_DIR/TQDE.LBR (EGA) and OUTPUT_DIR/TQDC.LBR\n"
    "(CGA). A fault in any source is reported and no library is written.\n"
    "\n"
    "  --list-missing  also name the placed forms and pictures not written yet\n"
    "  --help          this text\n"
    "  --version       the version\n";

constexpr tq::command_option options[] = {{"--list-missing", false}};

} // namespace

int main(int argc, char** argv) {
    if (auto status = tq::answer_common_options(argc, argv, "tqpack", help, options))
        return *status;
    // "--list-missing" names the placed members not written yet; the build itself stays quiet.
    const bool list_missing = argc == 4 && std::string_view(argv[1]) == "--list-missing";
    if (argc != 3 && !list_missing)
        return tq::refuse_command_line("tqpack", "needs SOURCE_DIR and OUTPUT_DIR");
    fs::path source = argv[argc - 2], output = argv[argc - 1];
    int faults = 0;
    library ega;
    collect(source / "forms", ega, true, faults);
    collect(source / "pictures", ega, false, faults);
    library cga = ega;
    collect(source / "cga", cga, false, faults);
    std::vector<std::string> missing, missing_cga;
    check_placements(source / "placements.txt", ega, 14, faults, missing);
    check_placements(source / "placements.txt", cga, 8, faults, missing_cga);
    if (list_missing && !missing.empty()) {
        std::cerr << "tqpack: not written yet (" << missing.size() << "):";
        for (const auto& name : missing) std::cerr << " " << name;
        std::cerr << "\n";
    }
    if (faults) {
        std::cerr << "tqpack: " << faults << " fault(s); no library written\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(output, ec);
    if (!write_file(output / "TQDE.LBR", ega.serialize()) || !write_file(output / "TQDC.LBR", cga.serialize())) {
        std::cerr << "tqpack: cannot write the libraries in " << output.string() << "\n";
        return 1;
    }
    return 0;
}
