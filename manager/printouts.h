// The manager's text printouts.
#pragma once

#include <string>

namespace tq {

/// Prints the study text and, on request, the pictures of a lesson chosen with the pickers
/// (the current subject of the manager).
void print_study_guide();

/// Prints a lesson's contents and, on request, its test questions, practice questions and
/// pictures.
void print_lesson(const std::string& subject_name, const std::string& lesson_file);

/// Prints serialized tests of a lesson with their answer keys.
void print_serialized_test(const std::string& subject_name, const std::string& lesson_file);

/// Prints the puzzles of a subject.
void print_puzzle_list(const std::string& subject_name, const std::string& prefix);

} // namespace tq
