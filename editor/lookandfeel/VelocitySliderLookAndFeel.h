#pragma once

#include "editor/lookandfeel/NumberedFaderLookAndFeel.h"

/** One point of the velocity map. Its cap is lit while the slider's thumb colour is not 0: the
    editor timer lights the point the last played velocity fell on. */
class VelocitySliderLookAndFeel : public NumberedFaderLookAndFeel
{
public:
    VelocitySliderLookAndFeel();
    ~VelocitySliderLookAndFeel() override;

    int getSliderThumbRadius(juce::Slider& slider) override;

    juce::Image highlightImage;

protected:
    void drawThumb(juce::Graphics& g, int x, float position, juce::Slider& slider) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelocitySliderLookAndFeel)
};
