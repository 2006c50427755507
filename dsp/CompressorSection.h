#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

/** The low-band compressor: the block is split at 2300 Hz by a Linkwitz-Riley pair, the low
    band is compressed and the two bands are added back. Sized by prepare(); processing
    never allocates, and only the channels it was prepared for are touched. */
template <typename SampleType>
class CompressorSection
{
public:
    static constexpr double crossoverHz = 2300.0;
    static constexpr double attackMs = 50.0;
    static constexpr double releaseMs = 210.0;

    /** Sets up a low-pass and a high-pass crossover at 2300 Hz and a compressor at ratio 1. */
    CompressorSection();

    /** Prepares the filters and the compressor (ratio 1) for the rate and channel count and
        sizes the band buffers; allocates. */
    void prepare(double sampleRate, int maximumBlockSize, int numChannels);

    /** Applies `compThresh` (dB) and the ratio for `compWet`, with the fixed attack, release
        and crossover frequency. */
    void setParameters(int compWet, int compThresh) noexcept;

    /** Splits, compresses and recombines the buffer in place when compWet is above 0; leaves
        it untouched otherwise or before prepare(). Blocks longer than the prepared size are
        handled in pieces. */
    void process(juce::AudioBuffer<SampleType>& buffer, int compWet) noexcept;

    /** The applied ratio and threshold (dB), and the channel count prepare() set up. */
    double getRatio() const noexcept { return ratio; }
    double getThreshold() const noexcept { return threshold; }
    int getPreparedChannels() const noexcept { return preparedChannels; }

private:
    /** Hands the current ratio and threshold, the fixed times and the crossover to JUCE's units. */
    void applySettings() noexcept;

    juce::dsp::Compressor<SampleType> bandCompressor;
    juce::dsp::LinkwitzRileyFilter<SampleType> crossoverLowPass, crossoverHighPass;
    juce::AudioBuffer<SampleType> lowBandBuffer, highBandBuffer;
    int preparedChannels = 0;
    int preparedBlockSize = 0;
    double ratio = 1.0;
    double threshold = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CompressorSection)
};
