// Reading the arguments of command texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::screen {

/// The text split at every comma.
std::vector<std::string_view> split_commas(std::string_view text);
/// Text without leading and trailing spaces.
std::string_view trimmed(std::string_view text);
/// A decimal number, spaces around it allowed; anything after its digits (such as
/// "51/FIELD") is ignored when `allow_suffix`.
std::optional<int> number_of(std::string_view text, bool allow_suffix = false);

} // namespace tq::screen
