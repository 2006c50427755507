/*
 * Implements a two-tap stereo delay: taps C and D each own a left and a right line, whose lengths
 * come from the base time divided by the tap's divisor. Setters compare with a copy of the last
 * applied value and only then recompute. Time, divisor and sample-rate changes recompute both
 * lengths and empty the used part of the lines, so existing echoes are dropped. process() reads
 * each line at its index, mixes the weighted input with the negated wet echo, and writes a damped
 * version back.
 */
#include "dsp/StereoDelay.h"

#include <algorithm>
#include <cmath>

template <typename SampleType>
StereoDelay<SampleType>::StereoDelay()
{
    lineCLeft.assign(lineSize, SampleType(0));
    lineCRight.assign(lineSize, SampleType(0));
    lineDLeft.assign(lineSize, SampleType(0));
    lineDRight.assign(lineSize, SampleType(0));
    weightA = SampleType(0.2);
    weightB = SampleType(0.8);
    damping = SampleType(1.0 - 80 / 100.0);
    // The capacity is two seconds of samples, capped at the line size; tap lengths never exceed
    // capacity - 1.
    capacity = std::min((int) std::lround(2.0 * sampleRate), lineSize);
    updateLengthsAndClear();
}

template <typename SampleType>
void StereoDelay<SampleType>::setSampleRate(double newSampleRate) noexcept
{
    // The negated comparison also rejects zero, negative and NaN rates.
    if (newSampleRate == sampleRate || ! (newSampleRate > 0.0))
        return;
    sampleRate = newSampleRate;
    // Two seconds of the rate overflow the lines above 384 kHz: the capacity is the line's at most.
    capacity = (int) std::clamp(std::round(2.0 * sampleRate), 2.0, (double) lineSize);
    updateLengthsAndClear();
}

template <typename SampleType>
void StereoDelay<SampleType>::setWet(int delayWet) noexcept
{
    if (delayWet == wetCopy)
        return;
    wetCopy = delayWet;
    // No clamping: delayWet 30 gives 0.3, the factor the echo is subtracted with.
    wet = SampleType(delayWet / 100.0);
}

template <typename SampleType>
void StereoDelay<SampleType>::setTime(int delayTime) noexcept
{
    if (delayTime == timeCopy)
        return;
    timeCopy = delayTime;
    seconds = delaySecondsFor(delayTime);
    updateLengthsAndClear();
}

template <typename SampleType>
void StereoDelay<SampleType>::setWeightA(int percent) noexcept
{
    if (percent == weightACopy)
        return;
    weightACopy = percent;
    weightA = SampleType(percent / 100.0);
}

template <typename SampleType>
void StereoDelay<SampleType>::setWeightB(int percent) noexcept
{
    if (percent == weightBCopy)
        return;
    weightBCopy = percent;
    weightB = SampleType(percent / 100.0);
}

template <typename SampleType>
void StereoDelay<SampleType>::setDivisors(int newDivisorC, int newDivisorD) noexcept
{
    if (newDivisorC == divisorC && newDivisorD == divisorD)
        return;
    divisorC = newDivisorC;
    divisorD = newDivisorD;
    updateLengthsAndClear();
}

template <typename SampleType>
void StereoDelay<SampleType>::setDamping(int percent) noexcept
{
    if (percent == dampingCopy)
        return;
    dampingCopy = percent;
    // Stored as the weight of the new sample in the one-pole filter: 80 percent gives 0.2.
    damping = SampleType(1.0 - percent / 100.0);
}

template <typename SampleType>
int StereoDelay<SampleType>::tapLength(int divisor) const noexcept
{
    // A time of 0 (delayTime 0) gives the shortest tap rather than a division by zero.
    const auto samples = std::round(seconds / std::max(divisor, 1) * sampleRate);
    // At 96 kHz delayTime 100 gives 0.5 s, so divisor 4 gives 12000 samples and divisor 8 gives
    // 6000.
    return (int) std::clamp(samples, 1.0, (double) (capacity - 1));
}

template <typename SampleType>
void StereoDelay<SampleType>::updateLengthsAndClear() noexcept
{
    lengthC = tapLength(divisorC);
    lengthD = tapLength(divisorD);
    // The indices restart at 0 because the new lengths may be shorter than where they stood.
    indexC = indexD = 0;
    stateCLeft = stateCRight = stateDLeft = stateDRight = SampleType(0);

    // Only the first length samples of a line are ever read or written, so clearing those is
    // enough; clearing all four full lines would stall the audio thread during a controller sweep.
    std::fill_n(lineCLeft.begin(), lengthC, SampleType(0));
    std::fill_n(lineCRight.begin(), lengthC, SampleType(0));
    std::fill_n(lineDLeft.begin(), lengthD, SampleType(0));
    std::fill_n(lineDRight.begin(), lengthD, SampleType(0));
}

template <typename SampleType>
void StereoDelay<SampleType>::process(SampleType* leftSamples, SampleType* rightSamples, int numSamples) noexcept
{
    const auto g = SampleType(inputGain);
    // weightA splits the input between the C lines, with left getting weightA and right the rest;
    // weightB does the same for D.
    const auto gainCLeft = g * weightA, gainCRight = g * (SampleType(1) - weightA);
    const auto gainDLeft = g * weightB, gainDRight = g * (SampleType(1) - weightB);
    const auto k = damping, keep = SampleType(1) - damping;
    auto* cl = lineCLeft.data();
    auto* cr = lineCRight.data();
    auto* dl = lineDLeft.data();
    auto* dr = lineDRight.data();
    auto i = indexC, j = indexD;

    for (int n = 0; n < numSamples; ++n)
    {
        const auto inLeft = leftSamples[n];
        // A mono block feeds the right lines too but hears only the left result.
        const auto inRight = rightSamples != nullptr ? rightSamples[n] : inLeft;
        // Each line is read before it is written at the same index, so the echo is exactly the tap
        // length old.
        const auto cLeft = gainCLeft * inLeft - wet * cl[i];
        const auto cRight = gainCRight * inRight - wet * cr[i];
        const auto dLeft = gainDLeft * inLeft - wet * dl[j];
        const auto dRight = gainDRight * inRight - wet * dr[j];

        leftSamples[n] = SampleType(2) * (cLeft + dLeft);
        if (rightSamples != nullptr)
            rightSamples[n] = SampleType(2) * (cRight + dRight);

        // One-pole smoothing toward the new value: with damping 0.2 the stored value moves a fifth
        // of the way each sample.
        stateCLeft = k * cLeft + keep * stateCLeft;
        stateCRight = k * cRight + keep * stateCRight;
        stateDLeft = k * dLeft + keep * stateDLeft;
        stateDRight = k * dRight + keep * stateDRight;
        cl[i] = stateCLeft;
        cr[i] = stateCRight;
        dl[j] = stateDLeft;
        dr[j] = stateDRight;

        // The two taps wrap independently at their own lengths.
        if (++i >= lengthC)
            i = 0;
        if (++j >= lengthD)
            j = 0;
    }
    indexC = i;
    indexD = j;
}

template class StereoDelay<float>;
template class StereoDelay<double>;
