// The page's own files, read once when the server starts and served from memory: a fixed
// set of names, so that nothing in a URL ever reaches the file system.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tq::screen::web {

struct asset {
    std::string content_type;
    std::string body;
};

class asset_set {
public:
    /// Reads the page's files from a directory; false with a message when one is missing.
    bool load(const std::filesystem::path& directory, std::string& error);
    /// The asset served at a path ("/" is the page), or null.
    const asset* find(std::string_view path) const;
    /// The page shown when every session is taken.
    const asset& full_page() const { return full_; }

private:
    std::map<std::string, asset, std::less<>> by_path_;
    asset full_;
};

} // namespace tq::screen::web
