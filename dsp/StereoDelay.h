#pragma once

#include "dsp/EffectSettings.h"

#include <juce_core/juce_core.h>

#include <vector>

/** A stereo delay with two taps per side (c and d), each tap a line whose read value is
    fed back with gain -wet through a one-pole damping filter. With weights a + b = 1 the
    dry signal passes at unity. */
template <typename SampleType>
class StereoDelay
{
public:
    /** 2 s at 384 kHz; the capacity never exceeds it, whatever the sample rate. */
    static constexpr int lineSize = 768000;
    static constexpr double inputGain = 0.5;

    /** Starts at 96 kHz, wet 0, weights 0.2 / 0.8, divisors 3 / 6, damping 80, base time 1 s. */
    StereoDelay();

    /** Sets the capacity to 2 s of the rate (at most the line), recomputes the tap lengths
        and clears the lines, indices and damping states. */
    void setSampleRate(double newSampleRate) noexcept;
    void setBlockSize(int newBlockSize) noexcept { blockSize = newBlockSize; }

    /** The unit's settings from parameter values; each recomputes only when its value changed.
        A change of time or divisors recomputes the tap lengths and clears the delay. */
    void setWet(int delayWet) noexcept;
    void setTime(int delayTime) noexcept;
    void setWeightA(int percent) noexcept;
    void setWeightB(int percent) noexcept;
    void setDivisors(int divisorC, int divisorD) noexcept;
    void setDamping(int percent) noexcept;

    /** True while the applied wet value is not 0. */
    bool isOn() const noexcept { return wet != SampleType(0); }

    /** Delays numSamples samples of both sides in place; both pointers must be valid
        (they may be the same channel). */
    void process(SampleType* leftSamples, SampleType* rightSamples, int numSamples) noexcept;

    /** The applied settings, capacity and tap lengths (samples), for inspection. */
    double getWet() const noexcept { return (double) wet; }
    double getSeconds() const noexcept { return seconds; }
    double getWeightA() const noexcept { return (double) weightA; }
    double getWeightB() const noexcept { return (double) weightB; }
    double getDampingCoefficient() const noexcept { return (double) damping; }
    int getCapacity() const noexcept { return capacity; }
    int getTapLengthC() const noexcept { return lengthC; }
    int getTapLengthD() const noexcept { return lengthD; }

private:
    void updateLengthsAndClear() noexcept;
    int tapLength(int divisor) const noexcept;

    double sampleRate = 96000.0;
    int blockSize = 512;
    double seconds = 1.0;
    SampleType wet = 0, weightA = 0, weightB = 0, damping = 0;
    int wetCopy = unappliedSetting, timeCopy = unappliedSetting;
    int weightACopy = unappliedSetting, weightBCopy = unappliedSetting, dampingCopy = unappliedSetting;
    int divisorC = 3, divisorD = 6;
    int capacity = 0;
    int lengthC = 1, lengthD = 1;
    int indexC = 0, indexD = 0;
    SampleType stateCLeft = 0, stateCRight = 0, stateDLeft = 0, stateDRight = 0;
    std::vector<SampleType> lineCLeft, lineCRight, lineDLeft, lineDRight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StereoDelay)
};
