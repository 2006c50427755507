#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** A source of uniform random numbers for the effects and the synthesiser's voices. Each owns
    its own (or is given one), so that nothing else in the process can reseed or share its
    sequence. */
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    /** The next number, uniform in [0, 1). Never allocates or locks. */
    virtual double nextUnit() noexcept = 0;
};

/** The effects' own generator: a fixed seed gives a fixed sequence. */
class SeededRandom : public RandomSource
{
public:
    static constexpr std::int64_t defaultSeed = 42;

    explicit SeededRandom(std::int64_t seed = defaultSeed) noexcept : random(seed) {}

    double nextUnit() noexcept override { return random.nextDouble(); }

private:
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SeededRandom)
};
