#pragma once

#include "editor/lookandfeel/FrameStrip.h"

/** The bend-size fader (values 1 to 12): a lit orange track, a cover hiding it above the cap,
    and the numbered cap at the value's fixed height. */
class BenderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BenderLookAndFeel();
    ~BenderLookAndFeel() override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    FrameStrip strip;
    juce::Image trackImage;
    juce::Image upperCover;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BenderLookAndFeel)
};
