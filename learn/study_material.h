// The study material viewer: study text beside its pictures, and the lesson's questions.
#pragma once

#include <string_view>

namespace tq {

void study_material(std::string_view subject_prefix, int lesson_number);

/// Shows the magnified version of a picture file (".pic" -> ".pib", ".cic" -> ".cib").
void show_magnified_picture(std::string_view picture);

} // namespace tq
