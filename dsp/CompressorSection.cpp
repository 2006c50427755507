/*
 * Splits a buffer at a fixed crossover into low and high bands with Linkwitz-Riley filters,
 * compresses only the low band with JUCE's compressor and sums the bands back in place. prepare
 * sizes the band buffers and the filter state and resets the ratio to 1, and setParameters then
 * applies ratio and threshold through applySettings. process works in chunks no longer than the
 * prepared block size, so it needs no allocation.
 */
#include "dsp/CompressorSection.h"

#include "dsp/EffectSettings.h"

#include <algorithm>

template <typename SampleType>
CompressorSection<SampleType>::CompressorSection()
{
    crossoverLowPass.setType(juce::dsp::LinkwitzRileyFilterType::lowpass);
    crossoverHighPass.setType(juce::dsp::LinkwitzRileyFilterType::highpass);
    // Gives the JUCE units their fixed times and cutoff before any prepare.
    applySettings();
}

template <typename SampleType>
void CompressorSection<SampleType>::applySettings() noexcept
{
    bandCompressor.setAttack((SampleType) attackMs);
    bandCompressor.setRelease((SampleType) releaseMs);
    bandCompressor.setThreshold((SampleType) threshold);
    bandCompressor.setRatio((SampleType) ratio);
    crossoverLowPass.setCutoffFrequency((SampleType) crossoverHz);
    crossoverHighPass.setCutoffFrequency((SampleType) crossoverHz);
}

template <typename SampleType>
void CompressorSection<SampleType>::prepare(double sampleRate, int maximumBlockSize, int numChannels)
{
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) std::max(maximumBlockSize, 1),
                                        (juce::uint32) std::max(numChannels, 0) };
    // Resetting the ratio to 1 turns compression off until setParameters is called again; the
    // threshold is kept.
    ratio = 1.0;
    bandCompressor.setRatio((SampleType) ratio);
    bandCompressor.prepare(spec);
    crossoverLowPass.prepare(spec);
    crossoverHighPass.prepare(spec);
    lowBandBuffer.setSize((int) spec.numChannels, (int) spec.maximumBlockSize);
    highBandBuffer.setSize((int) spec.numChannels, (int) spec.maximumBlockSize);
    preparedChannels = (int) spec.numChannels;
    preparedBlockSize = (int) spec.maximumBlockSize;
}

template <typename SampleType>
void CompressorSection<SampleType>::setParameters(int compWet, int compThresh) noexcept
{
    ratio = compressorRatioFor(compWet);
    threshold = compThresh;
    applySettings();
}

template <typename SampleType>
void CompressorSection<SampleType>::process(juce::AudioBuffer<SampleType>& buffer, int compWet) noexcept
{
    // The filters and the envelope keep state for the prepared channels only.
    const auto numChannels = std::min(buffer.getNumChannels(), preparedChannels);
    // When compWet is 0 or below, or before prepare, the buffer is left dry.
    if (compWet <= 0 || numChannels == 0 || preparedBlockSize == 0)
        return;

    // Chunked to fit the band buffers; e.g. 1200 samples with a prepared size of 512 run as 512,
    // 512 and 176.
    for (int start = 0; start < buffer.getNumSamples(); start += preparedBlockSize)
    {
        const auto length = std::min(preparedBlockSize, buffer.getNumSamples() - start);
        for (int ch = 0; ch < numChannels; ++ch)
        {
            // Both bands start from the same input; channels past the prepared count are never
            // read or written.
            lowBandBuffer.copyFrom(ch, 0, buffer, ch, start, length);
            highBandBuffer.copyFrom(ch, 0, buffer, ch, start, length);
        }

        auto low = juce::dsp::AudioBlock<SampleType>(lowBandBuffer)
                       .getSubsetChannelBlock(0, (size_t) numChannels)
                       .getSubBlock(0, (size_t) length);
        auto high = juce::dsp::AudioBlock<SampleType>(highBandBuffer)
                        .getSubsetChannelBlock(0, (size_t) numChannels)
                        .getSubBlock(0, (size_t) length);
        crossoverLowPass.process(juce::dsp::ProcessContextReplacing<SampleType>(low));
        crossoverHighPass.process(juce::dsp::ProcessContextReplacing<SampleType>(high));
        // Only the low band is compressed; the high band passes through its filter alone.
        bandCompressor.process(juce::dsp::ProcessContextReplacing<SampleType>(low));

        for (int ch = 0; ch < numChannels; ++ch)
        {
            // copyFrom overwrites the chunk with the low band, then addFrom adds the high band on
            // top.
            buffer.copyFrom(ch, start, lowBandBuffer, ch, 0, length);
            buffer.addFrom(ch, start, highBandBuffer, ch, 0, length);
        }
    }
}

template class CompressorSection<float>;
template class CompressorSection<double>;
