// Not built yet: nothing is printed.
#include "manager/printouts.h"

namespace tq {

void print_study_guide() {}
void print_lesson(const std::string&, const std::string&) {}
void print_serialized_test(const std::string&, const std::string&) {}
void print_puzzle_list(const std::string&, const std::string&) {}

} // namespace tq
