#pragma once

#include "dsp/RandomSource.h"

#include <initializer_list>

/** A random source for tests of the engine and the effects: hands out the values of its
    script round and round (a single value repeats); 0 while the script is empty. Never
    allocates, so it may be drawn from on the audio thread. */
class ScriptedRandom final : public RandomSource
{
public:
    static constexpr int kMaxValues = 16;

    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> script) noexcept
    {
        for (auto v : script)
            push(v);
    }

    /** Appends one value (0 to just below 1) to the script; values past kMaxValues are dropped. */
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
        next = (next + 1) % count;
        return v;
    }

private:
    double values[kMaxValues] = {};
    int count = 0;
    int next = 0;
};
