// Screen libraries (".LBR"): the packed forms and pictures, looked up by name ignoring case.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tq::screen {

class library {
public:
    /// Reads a library file; false (and an empty library) when it cannot be read or is not
    /// a library.
    bool load(const std::filesystem::path& file);
    /// Reads a library from its bytes.
    bool parse(std::string_view bytes);
    /// The bytes of a member, ignoring case.
    std::optional<std::string> member(std::string_view name) const;
    void add(std::string_view name, std::string bytes);
    /// The library as bytes: "TQLBR 1", then "NAME SIZE", SIZE bytes and a line feed per member.
    std::string serialize() const;

private:
    std::map<std::string, std::string> members_; // upper-case name -> bytes
};

} // namespace tq::screen
