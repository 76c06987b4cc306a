// The manager's text printouts.
#pragma once

#include <string>

namespace tq {

/// Prints the study text and, on request, the pictures of a lesson chosen with the pickers
/// (the current subject of the manager).
void print_study_guide();

/// The part of print_study_guide after the lesson is chosen: the study text "%stxt.%d" as
/// pages, then, on request, the pictures of "%spic.%d".
void print_study_material(const std::string& prefix, int lesson_number);

/// Prints a lesson's contents and, on request, its test questions, practice questions and
/// pictures.
void print_lesson(const std::string& subject_name, const std::string& lesson_file);

/// Prints a serialized test of a lesson with its answer key.
void print_serialized_test(const std::string& subject_name, const std::string& lesson_file);

/// Prints the class report of a lesson ("%sLES.%d" of the prefix) from the response log: its
/// tests, scores and items, counts only.
void print_class_report(const std::string& subject_name, const std::string& prefix,
                        const std::string& lesson_file);

/// Prints the puzzles of a subject.
void print_puzzle_list(const std::string& subject_name, const std::string& prefix);

} // namespace tq
