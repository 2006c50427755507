#pragma once

#include "filterkit/Biquad.h"

namespace Dsp
{

/** The state of one section in direct form II: two delayed intermediate values.
    Kept in double whatever the sample type, so that low, narrow sections stay accurate. */
class DirectFormII
{
public:
    /** Clears the state. */
    void reset() noexcept { w1 = w2 = 0.0; }

    /** Runs one sample through the section and returns its output. */
    double process1(double in, const Biquad& s) noexcept
    {
        const auto w = in - s.a1 * w1 - s.a2 * w2;
        const auto out = s.b0 * w + s.b1 * w1 + s.b2 * w2;
        w2 = w1;
        w1 = w;
        return out;
    }

private:
    double w1 = 0.0;
    double w2 = 0.0;
};

} // namespace Dsp
