// Lesson catalogues "%sidx.dat": lesson numbers with titles, a cache rebuilt from the lesson
// files "%sles.%d" (0 to 99) whenever it is missing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_utils.h"

namespace tq {

/// Rows 1..count() for a picker: the lesson number right-aligned in two columns, a space and
/// the title (" 7 Fractions"); numbers[k] is the lesson number of row k.
struct lesson_catalogue {
    item_list rows{""};
    std::vector<int> numbers{0};
    int count() const { return static_cast<int>(rows.size()) - 1; }
};

/// The catalogue file name of a subject: "%sidx.dat".
std::string catalogue_file_name(std::string_view prefix);

/// Rebuilds the catalogue of the subject from the lesson files 0 to 99 in ascending order (the
/// title is the first line of each up to its first comma), written whole at once under the
/// course folder lock, so no reader ever sees half a catalogue; a subject without lesson files
/// gets no catalogue and count 0.
lesson_catalogue rebuild_lesson_catalogue(std::string_view prefix);

/// How a missing catalogue is rebuilt: `rebuild_lesson_catalogue`, or a caller's rebuild
/// around it (the dialogs show the wait notice meanwhile).
using catalogue_rebuild = std::function<lesson_catalogue(std::string_view prefix)>;

/// Reads the catalogue of the subject, at most max rows; a missing catalogue is rebuilt.
lesson_catalogue load_lesson_catalogue(std::string_view prefix, int max = 100,
                                       const catalogue_rebuild& rebuild = rebuild_lesson_catalogue);

/// Deletes the catalogue of the subject, so that the next reader rebuilds it.
void delete_lesson_catalogue(std::string_view prefix);

/// After a lesson file of the subject was rewritten from `before` to `after` (nullopt: no
/// file): deletes the catalogue unless the lesson's row is as it was, which it is when the
/// first line (the title) is the same, byte for byte.
void lesson_rewritten(std::string_view prefix, const std::optional<std::string>& before,
                      const std::optional<std::string>& after);

} // namespace tq
