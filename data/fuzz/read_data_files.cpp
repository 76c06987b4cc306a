// libFuzzer target: every reader of the course data over arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/tests/hostile_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tq::testing::test_machine m;
    tq::testing::read_everything(m, {reinterpret_cast<const char*>(data), size});
    return 0;
}
