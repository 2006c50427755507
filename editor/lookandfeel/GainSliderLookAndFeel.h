#pragma once

#include "editor/lookandfeel/NumberedFaderLookAndFeel.h"

/** The gain fader: a small white thumb with the value's number below it. */
class GainSliderLookAndFeel : public NumberedFaderLookAndFeel
{
public:
    GainSliderLookAndFeel();
    ~GainSliderLookAndFeel() override;

    int getSliderThumbRadius(juce::Slider& slider) override;

protected:
    void drawThumb(juce::Graphics& g, int x, float position, juce::Slider& slider) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GainSliderLookAndFeel)
};
