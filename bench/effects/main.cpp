// Cost of the effect chain per stereo sample (flanger and delay on, the playing settings of
// the first program), of each stage alone, of the low-band compressor, and of a delay-time
// change, which clears the part of the delay lines in use on the audio thread.
#include "dsp/CompressorSection.h"
#include "dsp/EffectChain.h"
#include "dsp/EffectParameters.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

EffectParameterValues playingValues(bool flanger, bool delay)
{
    EffectParameterValues v;
    v.delayWet = delay ? 7 : 0;
    v.delayTime = 10;
    v.delayType = 0;
    v.flangerWet = flanger ? 2 : 0;
    v.flangerLeft = 40;
    v.flangerRight = 52;
    v.flangerTime = 13;
    v.flangerType = 0;
    return v;
}

template <typename T>
std::vector<T> noise(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> dist(-0.5, 0.5);
    std::vector<T> v((size_t) n);
    for (auto& x : v)
        x = (T) dist(rng);
    return v;
}

void reportPerStereoSample(benchmark::State& state, int samplesPerIteration)
{
    state.SetItemsProcessed((int64_t) state.iterations() * samplesPerIteration);
    state.counters["time_per_stereo_sample"] = benchmark::Counter(
        (double) samplesPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename T>
void chain(benchmark::State& state, bool flanger, bool delay)
{
    EffectChain<T> chain;
    chain.applyPlaybackStartSettings();
    chain.setSampleRate(sampleRate);
    chain.setBlockSize(blockSize);
    applyEffectParameters(playingValues(flanger, delay), chain);

    // Many blocks of input, so the delay reads lines that are not all in cache.
    const int blocks = 64;
    auto left = noise<T>(blocks * blockSize, 1), right = noise<T>(blocks * blockSize, 2);
    int block = 0;
    for (auto _ : state)
    {
        const auto offset = (size_t) (block * blockSize);
        chain.process(left.data() + offset, right.data() + offset);
        benchmark::ClobberMemory();
        block = (block + 1) % blocks;
    }
    reportPerStereoSample(state, blockSize);
}

template <typename T>
void compressor(benchmark::State& state)
{
    CompressorSection<T> section;
    section.prepare(sampleRate, blockSize, 2);
    section.setParameters(13, -30);
    juce::AudioBuffer<T> buffer(2, blockSize);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample(ch, i, (T) std::sin(0.013 * i + ch));
    for (auto _ : state)
    {
        section.process(buffer, 13);
        benchmark::ClobberMemory();
    }
    reportPerStereoSample(state, blockSize);
}

template <typename T>
void delayTimeChange(benchmark::State& state)
{
    // A controller sweep between two long times: each change clears 2 x 80,000 + 2 x 40,000
    // samples (5 s / 3 and / 6 at 48 kHz), not the 4 x 768,000 of the whole lines.
    EffectChain<T> chain;
    chain.setSampleRate(sampleRate);
    auto values = playingValues(true, true);
    int time = 10;
    for (auto _ : state)
    {
        values.delayTime = time;
        applyEffectParameters(values, chain);
        time = time == 10 ? 11 : 10;
        benchmark::ClobberMemory();
    }
}
} // namespace

void chainFloat(benchmark::State& state, bool flanger, bool delay)
{
    chain<float>(state, flanger, delay);
}
void chainDouble(benchmark::State& state, bool flanger, bool delay)
{
    chain<double>(state, flanger, delay);
}

BENCHMARK_CAPTURE(chainFloat, flanger_and_delay, true, true);
BENCHMARK_CAPTURE(chainDouble, flanger_and_delay, true, true);
BENCHMARK_CAPTURE(chainFloat, flanger_only, true, false);
BENCHMARK_CAPTURE(chainFloat, delay_only, false, true);
BENCHMARK_TEMPLATE(compressor, float);
BENCHMARK_TEMPLATE(compressor, double);
BENCHMARK_TEMPLATE(delayTimeChange, float);
BENCHMARK_TEMPLATE(delayTimeChange, double);

BENCHMARK_MAIN();
