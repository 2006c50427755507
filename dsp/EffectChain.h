#pragma once

#include "dsp/EqBand.h"
#include "dsp/Flanger.h"
#include "dsp/RandomSource.h"
#include "dsp/StereoDelay.h"

#include <array>
#include <memory>

/** The instrument's stereo effects for one sample precision: the EQ section of nine fixed
    bands (a mono section on the left channel), the flanger and the delay. Block processing
    gives it the rate and block size before every block, then its channels, then runs the
    stages it wants. Not thread-safe: the owner keeps setting changes out of a running block. */
template <typename SampleType>
class EffectChain
{
public:
    static constexpr int numEqBands = 9;

    /** Builds every stage at 96 kHz and 512 samples with the nine EQ bands set up. The LFO's
        random draws come from the given source, or from an own generator with a fixed seed
        when none is given. Allocates the delay and flanger lines. */
    explicit EffectChain(std::unique_ptr<RandomSource> randomSource = nullptr);

    /** Passes a new rate to every stage; nothing when unchanged. Clears the delay. */
    void setSampleRate(double newSampleRate) noexcept;
    /** Passes a new block size to every stage; nothing when unchanged. */
    void setBlockSize(int newBlockSize) noexcept;

    /** The rate and block size last passed on. */
    double getSampleRate() const noexcept { return sampleRate; }
    int getBlockSize() const noexcept { return blockSize; }

    /** The settings preparation puts the chain in before the parameters are applied: EQ range
        24 and every band at 0 (which silences the section), delay wet 30, time 100 and the
        weights, divisors and damping 50, 50, 4, 8, 80, flanger wet 10, left 25, right 60,
        time 1, type 1. */
    void applyPlaybackStartSettings() noexcept;

    /** Hands the chain the block's channels and clears the processed flag. With a null right
        channel only the left one is processed, by the left lines. */
    void setChannels(SampleType* left, SampleType* right) noexcept;

    /** The mono section: skipped when every band's code is 0; otherwise each audible band
        filters the left channel and the right channel becomes a copy of it. */
    void processEqSection() noexcept;
    /** Flanges both channels for the block size. */
    void processFlanger() noexcept;
    /** Delays both channels for the block size. */
    void processDelay() noexcept;

    /** One whole block over block-size samples: channels, EQ section, flanger when on, delay when on. */
    void process(SampleType* left, SampleType* right) noexcept;

    /** True when the EQ section touched the current block. */
    bool wasProcessed() const noexcept { return processed; }

    /** The stages, for the settings mapping and for inspection. */
    Flanger<SampleType>& getFlanger() noexcept { return flanger; }
    const Flanger<SampleType>& getFlanger() const noexcept { return flanger; }
    StereoDelay<SampleType>& getDelay() noexcept { return delay; }
    const StereoDelay<SampleType>& getDelay() const noexcept { return delay; }
    EqBand<SampleType>& getEqBand(int index) noexcept { return eqBands[(size_t) index]; }
    const EqBand<SampleType>& getEqBand(int index) const noexcept { return eqBands[(size_t) index]; }

private:
    void setupEqBands();

    std::unique_ptr<RandomSource> random;
    bool processed = false;
    double sampleRate = 96000.0;
    int blockSize = 512;
    std::array<EqBand<SampleType>, numEqBands> eqBands;
    SampleType* left = nullptr;
    SampleType* right = nullptr;
    Flanger<SampleType> flanger;
    StereoDelay<SampleType> delay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EffectChain)
};
