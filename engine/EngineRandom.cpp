#include "engine/EngineRandom.h"

#include <juce_core/juce_core.h>

XorShiftEngineRandom::XorShiftEngineRandom(uint64_t seed) noexcept
{
    if (seed == 0)
        seed = (uint64_t) juce::Time::getHighResolutionTicks() ^ (uint64_t) juce::Time::currentTimeMillis();
    // splitmix64 spreads a small or patterned seed over the whole state; xorshift never leaves zero.
    seed += 0x9e3779b97f4a7c15ull;
    seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ull;
    seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebull;
    seed ^= seed >> 31;
    state = seed != 0 ? seed : 0x2545f4914f6cdd1dull;
}

double XorShiftEngineRandom::nextUnit() noexcept
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return (double) (state >> 11) * (1.0 / 9007199254740992.0); // 53 bits into [0, 1)
}
