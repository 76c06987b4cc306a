// Not built yet: nothing is printed.
#include "manager/print_picture.h"

namespace tq {

void print_picture(const std::string&, const std::string&) {}

} // namespace tq
