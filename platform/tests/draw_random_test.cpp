// The draw without repetition: which entry each generator value takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/machine.h"
#include "platform/random.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

TEST(draw_random, uses_index_r_times_n_over_32768_and_shrinks_the_pool) {
    testing::test_machine m;
    std::vector<int> pool(10);
    std::iota(pool.begin(), pool.end(), 100);
    // r = 0 -> k 0; 32767 -> k n-1; 16384 of n 8 -> k 4.
    m.random.values = {0, 32767, 16384};
    std::vector<int> out(3, -1);
    draw_random(pool, 10, 3, out);
    // Draw 1 takes pool[0] = 100, pool[0] = 109. Draw 2 (n 9) takes pool[8] = 108,
    // pool[8] = 108. Draw 3 (n 8) takes pool[4] = 104, pool[4] = pool[7] = 107.
    EXPECT_EQ(out, (std::vector<int>{100, 108, 104}));
    EXPECT_EQ(pool, (std::vector<int>{109, 101, 102, 103, 107, 105, 106, 107, 108, 109}));
}

TEST(draw_random, all_of_the_pool_comes_out_once) {
    testing::test_machine m;
    rng().seed(12345);
    std::vector<int> pool(30), out(30);
    std::iota(pool.begin(), pool.end(), 1);
    draw_random(pool, 30, 30, out);
    std::sort(out.begin(), out.end());
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(out, expected);
}

TEST(draw_random, a_pool_of_one_always_gives_its_entry) {
    testing::test_machine m;
    for (int r : {0, 1, 20000, 32767}) {
        m.random.values = {r};
        int pool[] = {42, 7};
        int out[] = {0};
        draw_random(pool, 1, 1, out);
        EXPECT_EQ(out[0], 42);
    }
}

} // namespace
} // namespace tq
