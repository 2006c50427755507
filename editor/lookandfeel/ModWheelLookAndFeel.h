#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The modulation-wheel display: the cyan track lit from the bottom up to the amount. */
class ModWheelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ModWheelLookAndFeel();
    ~ModWheelLookAndFeel() override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    juce::Image trackImage;
    juce::Image upperCover;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModWheelLookAndFeel)
};
