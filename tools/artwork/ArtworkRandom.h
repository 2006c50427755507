#pragma once

#include <cstdint>

// The generator's own pseudo-random numbers: the same seed gives the same picture on every
// machine and compiler, which neither std::rand nor the standard distributions promise.
class ArtworkRandom
{
public:
    explicit ArtworkRandom(uint64_t seed) : state(seed) {}

    uint64_t next()
    {
        state += 0x9e3779b97f4a7c15ull;
        return mix(state);
    }

    /** Uniform in [0, 1). */
    float nextFloat() { return (float) (next() >> 40) * (1.0f / 16777216.0f); }

    /** Uniform in [-1, 1). */
    float nextSigned() { return nextFloat() * 2.0f - 1.0f; }

    /** A stateless hash of a lattice point, uniform in [-1, 1): the base of the smooth noise. */
    static float lattice(uint64_t seed, int x, int y)
    {
        const uint64_t h = mix(seed ^ mix((uint64_t) (uint32_t) x * 0x632be59bd9b4e019ull + (uint64_t) (uint32_t) y));
        return (float) (h >> 40) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    static uint64_t mix(uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    uint64_t state;
};
