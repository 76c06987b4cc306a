// The program's one pseudo-random generator: 15-bit results, 0 to 32767.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace tq {

class random_source {
public:
    virtual ~random_source() = default;
    virtual void seed(unsigned value) = 0;
    /// The next number, 0 to 32767.
    virtual int next() = 0;
};

/// One step of the generator: state = state * 1103515245 + 12345 (mod 2^32); the result is
/// (state / 65536) % 32768.
inline int next_random(std::uint32_t& state) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state / 65536u) % 32768u);
}

/// The generator over next_random, seeded with `seed` until seeded again.
std::unique_ptr<random_source> make_random(unsigned seed);

/// The generator over next_random starting from `seed` for good: seed() is ignored, so a run
/// with TQ_SEED set draws the same numbers whatever the time of day.
std::unique_ptr<random_source> make_fixed_random(unsigned seed);

/// Draws c values without repetition from the first n entries of pool into out, using the
/// program's generator with the index r * n / 32768. The pool is changed.
void draw_random(std::span<int> pool, int n, int c, std::span<int> out);

} // namespace tq
