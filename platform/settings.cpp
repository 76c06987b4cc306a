// Settings files: `key = value` lines and `#` comments, read and rewritten keeping every other
// line; the places they are looked for, and which settings a file that other accounts could
// change may not set.
#include "platform/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/files.h"
#include "platform/folder_index.h"
#include "text/text_case.h"

namespace tq {

namespace {

namespace fs = std::filesystem;

std::string_view strip(std::string_view s) {
    constexpr std::string_view blank = " \t\r";
    const auto first = s.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    // A character that is not blank exists here, so the second search succeeds: " a b\r" has first
    // 1 and last 3, giving the three characters "a b".
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

std::vector<std::string> read_lines(file_system& files, std::string_view name) {
    std::vector<std::string> lines;
    auto f = files.open(name, file_mode::read);
    if (!f) return lines;
    std::string line;
    bool any = false;
    for (int c; (c = f->get()) >= 0;) {
        any = true;
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            any = false;
        } else {
            line += static_cast<char>(c);
        }
    }
    if (any) lines.push_back(std::move(line));
    return lines;
}

// The key of a setting line, or nullopt for comments, blank lines and lines without "=".
std::optional<std::string_view> key_of(std::string_view line) {
    const std::string_view text = strip(line);
    if (text.empty() || text.front() == '#') return std::nullopt;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return strip(text.substr(0, equals));
}

std::optional<std::string> value_in(const std::vector<std::string>& lines, std::string_view key) {
    for (const std::string& line : lines) {
        const auto k = key_of(line);
        if (k && same_ignoring_case(*k, key))
            return std::string(strip(line.substr(line.find('=') + 1)));
    }
    return std::nullopt;
}

// A printer target that reaches outside the course folder: an absolute path, or one with "..".
bool leaves_course_folder(std::string_view target) {
    if (target.starts_with('/')) return true;
    for (const auto& part : fs::path(target))
        if (part == "..") return true;
    return false;
}

// What a value may do if a file that others could change were believed: run a command as
// the running account, write where it may write, or open the supervisor's menu. Empty when
// any file may set it.
std::string power_of(std::string_view key, std::string_view value) {
    if (same_ignoring_case(key, supervisor_setting)) return "supervisor password";
    if (same_ignoring_case(key, printer_setting) &&
        (value.starts_with('|') || leaves_course_folder(value)))
        return "printer setting";
    return {};
}

// The spellings of the file's name in its folder, in name order.
std::vector<std::string> spellings(const settings_file& file) {
    return shared_folder_index(file.folder).spellings(file.name);
}

// Why another account could change the file as it is read: any of its spellings.
std::string who_else_may_change(const settings_file& file, const settings_places& places) {
    for (const std::string& name : spellings(file)) {
        std::string why = who_else_may_change(file.folder + "/" + name, places.user, false,
                                              places.look);
        if (!why.empty()) return why;
    }
    return {};
}

std::string real_directory(const std::string& directory) {
    std::error_code error;
    const fs::path real = fs::canonical(directory, error);
    return error ? directory : real.string();
}

bool is_folder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The settings files in the order they are looked at; the course folder's last.
std::vector<settings_file> files_in_order(file_system& files, const settings_places& places) {
    std::vector<settings_file> order;
    if (!places.config.empty()) {
        const fs::path config = fs::absolute(places.config).lexically_normal();
        if (is_plain_name(config.filename().string()))
            order.push_back({config.parent_path().string(), config.filename().string()});
    }
    if (settings_file system = system_settings_file(files, places); is_folder(system.folder))
        order.push_back(std::move(system));
    order.push_back({files.directory(), std::string(settings_file_name)});
    return order;
}

} // namespace

settings_file system_settings_file(file_system& files, const settings_places& places) {
    return {places.system_root + real_directory(files.directory()), std::string(settings_file_name)};
}

settings_places process_settings_places() {
    settings_places places;
    if (const char* config = std::getenv("TQ_CONFIG"); config && *config) places.config = config;
    places.user = static_cast<unsigned>(::geteuid());
    return places;
}

setting_found find_setting(file_system& files, std::string_view key,
                           const settings_places& places) {
    setting_found found;
    for (const settings_file& file : files_in_order(files, places)) {
        const bool course = file.folder == files.directory();
        std::unique_ptr<file_system> elsewhere;
        if (!course) elsewhere = make_disk_files(file.folder);
        auto value = value_in(read_lines(course ? files : *elsewhere, file.name), key);
        if (!value) continue;
        const std::string power = power_of(key, *value);
        if (power.empty()) {
            found.value = std::move(value);
            return found;
        }
        const std::string why = who_else_may_change(file, places);
        if (why.empty()) {
            found.value = std::move(value);
            return found;
        }
        found.ignored.push_back("The " + power + " of " + file.path() + " is ignored: " + why + ".");
    }
    return found;
}

std::optional<std::string> read_setting(file_system& files, std::string_view key,
                                        const settings_places& places) {
    return find_setting(files, key, places).value;
}

std::vector<std::string> ignored_settings(file_system& files, const settings_places& places) {
    std::vector<std::string> ignored;
    for (std::string_view key : {printer_setting, supervisor_setting}) {
        std::vector<std::string> more = find_setting(files, key, places).ignored;
        ignored.insert(ignored.end(), more.begin(), more.end());
    }
    return ignored;
}

settings_file credential_file(file_system& files, const settings_places& places) {
    std::vector<settings_file> order = files_in_order(files, places);
    return std::move(order.front());
}

std::string unfit_for_credential(const settings_file& file, const settings_places& places) {
    std::string why = who_else_may_change(file.folder, places.user, true, places.look);
    if (!why.empty()) return why;
    for (const std::string& name : spellings(file)) {
        const std::string path = file.folder + "/" + name;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) continue;
        if (std::string writable = others_may_write(path, st.st_mode); !writable.empty())
            return writable;
    }
    return {};
}

std::optional<unsigned> settings_owner(const settings_file& file) {
    for (const std::string& name : spellings(file)) {
        struct stat st {};
        if (::lstat((file.folder + "/" + name).c_str(), &st) == 0) return st.st_uid;
    }
    return std::nullopt;
}

bool write_setting(file_system& files, std::string_view key, std::string_view value,
                   std::string_view name) {
    const auto bad = [](std::string_view s) { return s.find_first_of("\r\n") != s.npos; };
    if (strip(key).empty() || bad(key) || bad(value) || key.find('=') != key.npos ||
        strip(key).front() == '#')
        return false;
    const auto lock = files.lock_folder();
    if (!lock) return false;
    const std::string setting = std::string(strip(key)) + " = " + std::string(strip(value));
    std::string text;
    bool written = false;
    for (const std::string& line : read_lines(files, name)) {
        const auto k = key_of(line);
        if (k && same_ignoring_case(*k, strip(key))) {
            if (written) continue; // a later duplicate would only confuse the reader
            text += setting + '\n';
            written = true;
        } else {
            text += line + '\n';
        }
    }
    if (!written) text += setting + '\n';
    return files.replace(name, text);
}

} // namespace tq
