// Request targets and origins.
#include "screen/web/request_rules.h"

#include <cctype>

namespace tq::screen::web {

// Takes apart a request target and compares an Origin header with the host, working on the text
// alone and keeping no state. Values come back as they stand in the target, without
// percent-decoding.
std::string_view target_path(std::string_view target) { return target.substr(0, target.find('?')); }

std::optional<std::string> query_value(std::string_view target, std::string_view name) {
    std::size_t question = target.find('?');
    if (question == std::string_view::npos) return std::nullopt;
    std::string_view query = target.substr(question + 1);
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        std::size_t eq = pair.find('=');
        // The first parameter of that name wins. Both "cga" and "cga=" give an empty string, which
        // differs from the nothing returned for an absent name.
        if (pair.substr(0, eq) == name)
            return std::string(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

bool origin_allowed(std::string_view origin, std::string_view host) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (origin.substr(0, scheme.size()) != scheme) continue;
        std::string_view authority = origin.substr(scheme.size());
        if (authority.empty() || authority.size() != host.size()) return false;
        // Host names are compared without regard to case.
        for (std::size_t i = 0; i < host.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(authority[i])) != std::tolower(static_cast<unsigned char>(host[i])))
                return false;
        return true;
    }
    return false;
}

} // namespace tq::screen::web
