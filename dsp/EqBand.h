#pragma once

#include "filterkit/Dsp.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** One fixed EQ band: two Chebyshev type I shelving designs of the band's type, one holding
    the band's boost and one its cut, with the gain kept as a code of range / 50 dB steps. */
template <typename SampleType>
class EqBand
{
public:
    enum Type : std::int32_t
    {
        lowShelf = 5,
        highShelf = 6,
        bandShelf = 7
    };

    static constexpr int maxOrder = 10;

    /** A band without designs, gain 0; setup() makes it a real band. */
    EqBand() = default;

    /** Builds the band at 96 kHz and 512 samples with range 20. A gain closer to 0 than the
        minimum magnitude is moved out to it (0 counts as positive). For a band shelf the
        bandwidth is 1000 x width Hz; width is also the ripple in dB. A type other than the
        three shelves leaves the band without designs. Allocates. */
    void setup(int type, int order, int minimumMagnitude, double frequency, double width, double gain);

    /** Gives both designs the new rate and recomputes them. Never allocates. */
    void setSampleRate(double newSampleRate) noexcept;
    /** Sets the number of samples process() filters. */
    void setBlockSize(int newBlockSize) noexcept { blockSize = newBlockSize; }

    /** Changes the range the gain code covers; the gain follows the code. */
    void setRange(float newRange) noexcept;
    /** Sets the gain code; the gain becomes code x range / 50, moved out to the minimum magnitude. */
    void setGainCode(int newCode) noexcept;

    /** The band's gain code, gain (dB), range and type as last applied. */
    int getGainCode() const noexcept { return gainCode; }
    double getGain() const noexcept { return gain; }
    float getRange() const noexcept { return range; }
    int getType() const noexcept { return type; }
    /** True when setup() made both designs (a shelf type). */
    bool hasDesigns() const noexcept { return designA != nullptr && designB != nullptr; }

    /** True when block processing runs the band: designs exist and the code is 3 or more in magnitude. */
    bool isAudible() const noexcept { return hasDesigns() && (gainCode > 2 || gainCode < -2); }

    /** Filters the band's block size of samples in place, through the boost design when the
        gain is 0 or above and through the cut design otherwise. */
    void process(SampleType* samples) noexcept;

    /** The boost design (A) and the cut design (B); null without designs. */
    Dsp::Filter* getDesignA() const noexcept { return designA.get(); }
    Dsp::Filter* getDesignB() const noexcept { return designB.get(); }

private:
    /** A gain within +-m of 0 moves out to +m when above 0, else to -m. */
    double limitToMinimum(double value) const noexcept;
    void applyGainToActiveDesign() noexcept;

    std::int32_t gainCode = 0;
    double sampleRate = 96000.0;
    int blockSize = 512;
    std::int32_t type = 0;
    double frequency = 0.0, width = 0.0, gain = 0.0;
    std::int32_t order = 0;
    std::int32_t minimumMagnitude = 0;
    float range = 20.0f;
    std::unique_ptr<Dsp::Filter> designA, designB;
    Dsp::Params params;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EqBand)
};
