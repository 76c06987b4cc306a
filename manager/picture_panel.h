// The study guide editor's picture panel: the ten places "PIX" of the study picture list,
// filled from the picture files of the course folder with a preview.
#pragma once

#include <array>
#include <string>

namespace tq {

inline constexpr int picture_panel_places = 10;

/// The working picture list: the names of places 1 to 10 and how many places count (up to
/// the last filled one; an empty place before it stays, so that the marks "[n]" of the text
/// keep their pictures).
struct picture_panel {
    std::array<std::string, picture_panel_places> names;
    int count = 0;
};

/// Lets the supervisor preview picture files and add them to the panel or remove the last
/// one, then takes the panel back into the working list. 0 when the supervisor chose "QUT"
/// (leave the editor), 1 when he went back to the text.
int edit_picture_panel(picture_panel& panel);

} // namespace tq
