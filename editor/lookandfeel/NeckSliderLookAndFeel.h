#pragma once

#include "editor/lookandfeel/FrameStrip.h"

/** A neck-position fader (values 0 to 8): the numbered cap snaps onto the fret of its value. */
class NeckSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    NeckSliderLookAndFeel();
    ~NeckSliderLookAndFeel() override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    int getSliderThumbRadius(juce::Slider& slider) override;

    FrameStrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NeckSliderLookAndFeel)
};
