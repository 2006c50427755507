#pragma once

#include <cstdint>

/** The engine's uniform random source (the voices' detune). It is the engine's own, so
    that nothing else in the process (the download code reseeds the C generator) can
    change its sequence; tests inject a fixed one. */
class EngineRandom
{
public:
    virtual ~EngineRandom() = default;

    /** A uniform value in [0, 1). */
    virtual double nextUnit() noexcept = 0;
};

/** A small xorshift generator, seeded once at construction. */
class XorShiftEngineRandom final : public EngineRandom
{
public:
    /** Seeds from the given value; 0 seeds from the clock. */
    explicit XorShiftEngineRandom(uint64_t seed = 0) noexcept;

    double nextUnit() noexcept override;

private:
    uint64_t state;
};

/** Returns the values of a script in turn, repeating the last; for tests. */
class ScriptedEngineRandom final : public EngineRandom
{
public:
    static constexpr int kMaxValues = 16;

    /** Appends one value (0 to just below 1) to the script. */
    void push(double value) noexcept
    {
        if (count < kMaxValues)
            values[count++] = value;
    }

    double nextUnit() noexcept override
    {
        if (count == 0)
            return 0.0;
        const auto v = values[next];
        if (next < count - 1)
            ++next;
        return v;
    }

private:
    double values[kMaxValues] = {};
    int count = 0;
    int next = 0;
};
