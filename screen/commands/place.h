// The name and place of OPEN and MERGE: "file[,row,column]".
#pragma once

#include <optional>
#include <string_view>

namespace tq::screen {

struct named_place {
    std::string_view name;
    int row = 1, column = 1;
};

/// Reads "file,row,column"; without row and column the place is 1, 1 when `optional_place`,
/// otherwise nullopt. A suffix after the column's digits ("51/FIELD") is ignored.
std::optional<named_place> read_place(std::string_view arguments, bool optional_place);

} // namespace tq::screen
