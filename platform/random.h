// The program's one pseudo-random generator: 15-bit results, 0 to 32767.
#pragma once

namespace tq {

class random_source {
public:
    virtual ~random_source() = default;
    virtual void seed(unsigned value) = 0;
    /// The next number, 0 to 32767.
    virtual int next() = 0;
};

} // namespace tq
