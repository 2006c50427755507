#include "dsp/Flanger.h"

#include <algorithm>
#include <cmath>

template <typename SampleType>
Flanger<SampleType>::Flanger(RandomSource& randomSource) : lfo(randomSource)
{
    left.line.assign(lineSize, SampleType(0));
    right.line.assign(lineSize, SampleType(0));
    left.feedback = flangerFeedbackFor(40);
    right.feedback = flangerFeedbackFor(60);
    depthSeconds = flangerDepthFor(30);
    lineLength = std::min((int) std::lround(sampleRate / 4.0), maxLineLength);

    lfo.setSampleRate(sampleRate);
    lfo.setBlockSize(blockSize);
    lfo.setRate(45.0);
    lfo.setWaveform(0);
    const auto out = lfo.tick();
    left.currentModulation = out.left * depthSeconds * sampleRate;
    right.currentModulation = out.right * depthSeconds * sampleRate;
}

template <typename SampleType>
void Flanger<SampleType>::setSampleRate(double newSampleRate) noexcept
{
    if (newSampleRate == sampleRate || ! (newSampleRate > 0.0))
        return;
    sampleRate = newSampleRate;
    // At least 2 samples, so that the interpolation's two taps and the modulo stay defined.
    lineLength = (int) std::clamp(std::round(sampleRate / 4.0), 2.0, (double) maxLineLength);
    lfo.setSampleRate(sampleRate);
}

template <typename SampleType>
void Flanger<SampleType>::setBlockSize(int newBlockSize) noexcept
{
    if (newBlockSize == blockSize)
        return;
    blockSize = newBlockSize;
    lfo.setBlockSize(blockSize);
}

template <typename SampleType>
void Flanger<SampleType>::setWet(int flangerWet) noexcept
{
    const auto value = std::clamp(flangerWet, 0, 100);
    if (value == wetCopy)
        return;
    wetCopy = value;
    depthSeconds = flangerDepthFor(value);
}

template <typename SampleType>
void Flanger<SampleType>::setLeft(int flangerLeft) noexcept
{
    const auto value = std::clamp(flangerLeft, 0, 100);
    if (value == left.feedbackCopy)
        return;
    left.feedbackCopy = value;
    left.feedback = flangerFeedbackFor(value);
}

template <typename SampleType>
void Flanger<SampleType>::setRight(int flangerRight) noexcept
{
    const auto value = std::clamp(flangerRight, 0, 100);
    if (value == right.feedbackCopy)
        return;
    right.feedbackCopy = value;
    right.feedback = flangerFeedbackFor(value);
}

template <typename SampleType>
void Flanger<SampleType>::setTime(int flangerTime) noexcept
{
    const auto value = std::clamp(flangerTime, 1, 100);
    if (value == timeCopy)
        return;
    timeCopy = value;
    lfo.setRate(value);
}

template <typename SampleType>
void Flanger<SampleType>::setType(int flangerType) noexcept
{
    if (flangerType == typeCopy)
        return;
    typeCopy = flangerType;
    const auto waveform = flangerWaveformFor(flangerType);
    if (waveform >= 0)
        lfo.setWaveform(waveform);
}

template <typename SampleType>
void Flanger<SampleType>::process(SampleType* leftSamples, SampleType* rightSamples, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    left.previousModulation = left.currentModulation;
    right.previousModulation = right.currentModulation;
    const auto out = lfo.tick();
    left.currentModulation = out.left * depthSeconds * sampleRate;
    right.currentModulation = out.right * depthSeconds * sampleRate;

    if (leftSamples != nullptr)
        processSide(left, leftSamples, numSamples);
    if (rightSamples != nullptr)
        processSide(right, rightSamples, numSamples);
}

template <typename SampleType>
void Flanger<SampleType>::processSide(Side& side, SampleType* samples, int numSamples) noexcept
{
    const auto length = lineLength;
    // A modulation from before a drop of the sample rate may exceed the new line; limiting it
    // to the line length keeps the read position at or above 0 and inside the line.
    const auto from = std::clamp(side.previousModulation, 0.0, (double) length);
    const auto to = std::clamp(side.currentModulation, 0.0, (double) length);
    // The modulation glides linearly from the previous block's value to this block's.
    const auto slope = (to - from) / numSamples;
    auto* line = side.line.data();
    auto w = side.writeIndex;
    const auto feedback = side.feedback;

    for (int k = 0; k < numSamples; ++k)
    {
        // The line may have shrunk since the index was last used: wrap whenever it reaches the end.
        if (++w >= length)
            w = 0;

        // With w in [0, L) and the modulation in [0, L] the position lies in [L, 3L), so the
        // modulo by L is at most two subtractions.
        const auto position = w - (from + slope * k) + 2.0 * length;
        const auto whole = (int) position;
        const auto fraction = position - whole;
        auto i = whole - length;
        if (i >= length)
            i -= length;
        const auto j = i == 0 ? length - 1 : i - 1;
        const auto output = fraction * line[i] + (1.0 - fraction) * line[j];

        line[w] = (SampleType) (output * feedback + samples[k]);
        samples[k] = (SampleType) output;
    }
    side.writeIndex = w;
}

template class Flanger<float>;
template class Flanger<double>;
