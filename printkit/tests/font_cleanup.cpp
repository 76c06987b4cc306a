// At the end of the test program, cairo's and fontconfig's caches are freed, so that the leak
// checker of the sanitizer build sees only leaks of our own.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

struct font_cleanup : ::testing::Environment {
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

[[maybe_unused]] ::testing::Environment* const cleanup = ::testing::AddGlobalTestEnvironment(new font_cleanup);

} // namespace
