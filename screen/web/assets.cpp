// Reading the page's files.
#include "screen/web/assets.h"

#include <fstream>
#include <sstream>

namespace tq::screen::web {
namespace {

// Loads a fixed table of page files, and the page for a full server, into memory, and finds them
// again by exact URL path. load() runs before find() and full_page() are of use; it stops at the
// first file it cannot read, leaving what it had already stored.
struct asset_file {
    const char* path;
    const char* file;
    const char* type;
};

constexpr asset_file page_files[] = {
    {"/", "index.html", "text/html; charset=utf-8"},
    {"/tq.css", "tq.css", "text/css; charset=utf-8"},
    {"/tq.js", "tq.js", "text/javascript; charset=utf-8"},
    {"/icon.svg", "icon.svg", "image/svg+xml"},
};

bool read_file(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

} // namespace

bool asset_set::load(const std::filesystem::path& directory, std::string& error) {
    for (const auto& f : page_files) {
        asset a{f.type, {}};
        if (!read_file(directory / f.file, a.body)) {
            error = "cannot read " + (directory / f.file).string();
            return false;
        }
        by_path_[f.path] = std::move(a);
    }
    full_.content_type = "text/html; charset=utf-8";
    // Kept outside the path map, so find() does not return it for a request.
    if (!read_file(directory / "full.html", full_.body)) {
        error = "cannot read " + (directory / "full.html").string();
        return false;
    }
    return true;
}

const asset* asset_set::find(std::string_view path) const {
    auto it = by_path_.find(path);
    // The pointer leads into the map, so it must not outlive the asset set.
    return it == by_path_.end() ? nullptr : &it->second;
}

} // namespace tq::screen::web
