// The program's pseudo-random generator, and the draw without repetition over it.
#include "platform/random.h"

#include <algorithm>

#include "platform/machine.h"

namespace tq {

namespace {

// Backs both factories; fixed_ alone decides whether a later seed() restarts the sequence or is
// ignored.
class linear_random : public random_source {
public:
    linear_random(unsigned value, bool fixed) : state_(value), fixed_(fixed) {}
    void seed(unsigned value) override {
        if (!fixed_) state_ = value;
    }
    int next() override { return next_random(state_); }

private:
    std::uint32_t state_;
    bool fixed_;
};

} // namespace

std::unique_ptr<random_source> make_random(unsigned seed) {
    return std::make_unique<linear_random>(seed, false);
}

std::unique_ptr<random_source> make_fixed_random(unsigned seed) {
    return std::make_unique<linear_random>(seed, true);
}

void draw_random(std::span<int> pool, int n, int c, std::span<int> out) {
    // Both counts are clamped to their spans; if c exceeds n, the loop ends once the pool is used
    // up and the rest of out keeps its old values.
    n = std::min<int>(n, static_cast<int>(pool.size()));
    c = std::min<int>(c, static_cast<int>(out.size()));
    for (int i = 0; i < c && n > 0; ++i) {
        const long r = rng().next();
        // As r is at most 32767, k stays below n: with n = 3, r = 16384 gives 1.
        const auto k = static_cast<std::size_t>(r * n / 32768);
        out[static_cast<std::size_t>(i)] = pool[k];
        // The last undrawn entry fills the gap, so the first n - 1 entries are again exactly those
        // not yet drawn.
        pool[k] = pool[static_cast<std::size_t>(n - 1)];
        --n;
    }
}

} // namespace tq
