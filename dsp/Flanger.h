#pragma once

#include "dsp/EffectSettings.h"
#include "dsp/StereoLfo.h"

#include <vector>

/** Two modulated delay lines with feedback, one per side; the output is the delayed
    signal only. The modulation comes once per block from a StereoLfo and glides
    linearly across the block. */
template <typename SampleType>
class Flanger
{
public:
    static constexpr int lineSize = 100000;
    static constexpr int maxLineLength = lineSize - 1;

    /** Starts at 96 kHz and 512 samples with feedback -0.2 / 0.2, the depth of a wet value
        of 30 and the LFO at 45 cycles per minute; draws from the source, which must outlive it. */
    explicit Flanger(RandomSource& randomSource);

    /** Sets the line length to a quarter second (at most 99,999 samples) and the LFO's rate. */
    void setSampleRate(double newSampleRate) noexcept;
    void setBlockSize(int newBlockSize) noexcept;

    /** The unit's settings from parameter values; each recomputes only when its value changed. */
    void setWet(int flangerWet) noexcept;
    void setLeft(int flangerLeft) noexcept;
    void setRight(int flangerRight) noexcept;
    void setTime(int flangerTime) noexcept;
    void setType(int flangerType) noexcept;

    /** True once a wet value above 0 has been applied. */
    bool isOn() const noexcept { return wetCopy > 0; }

    /** Flanges numSamples samples of each side in place (a null side is skipped). */
    void process(SampleType* leftSamples, SampleType* rightSamples, int numSamples) noexcept;

    /** The applied settings and state, for inspection. */
    double getDepthSeconds() const noexcept { return depthSeconds; }
    double getFeedback(bool rightSide) const noexcept { return (rightSide ? right : left).feedback; }
    int getLineLength() const noexcept { return lineLength; }
    StereoLfo& getLfo() noexcept { return lfo; }
    const StereoLfo& getLfo() const noexcept { return lfo; }

private:
    struct Side
    {
        std::vector<SampleType> line;
        double feedback = 0.0;
        int feedbackCopy = unappliedSetting;
        int writeIndex = 0;
        double currentModulation = 0.0;
        double previousModulation = 0.0;
    };

    void processSide(Side& side, SampleType* samples, int numSamples) noexcept;

    StereoLfo lfo;
    double sampleRate = 96000.0;
    int blockSize = 512;
    double depthSeconds = 0.0;
    int wetCopy = unappliedSetting;
    int timeCopy = unappliedSetting;
    int typeCopy = unappliedSetting;
    int lineLength = 24000;
    Side left, right;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Flanger)
};
