// The program's pseudo-random generator.
#include "platform/random.h"

namespace tq {

namespace {

class linear_random : public random_source {
public:
    explicit linear_random(unsigned value) : state_(value) {}
    void seed(unsigned value) override { state_ = value; }
    int next() override { return next_random(state_); }

private:
    std::uint32_t state_;
};

} // namespace

std::unique_ptr<random_source> make_random(unsigned seed) {
    return std::make_unique<linear_random>(seed);
}

} // namespace tq
