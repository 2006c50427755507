#pragma once

#include "dsp/RandomSource.h"

#include <cstdint>

/** The engine's own generator (the voices' detune): a small xorshift, seeded once at
    construction. Being the engine's own, nothing else in the process (the download code
    reseeds the C generator) can change its sequence; tests inject a fixed source. */
class XorShiftEngineRandom final : public RandomSource
{
public:
    /** Seeds from the given value; 0 seeds from the clock. */
    explicit XorShiftEngineRandom(uint64_t seed = 0) noexcept;

    double nextUnit() noexcept override;

private:
    uint64_t state;
};
