// The program's pseudo-random generator.
#include "platform/random.h"

namespace tq {

namespace {

// Wraps next_random around one private 32-bit state. The two factories differ only in the fixed
// flag, which turns seed() into a no-op, so callers may reseed either kind without knowing which
// they hold.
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

} // namespace tq
