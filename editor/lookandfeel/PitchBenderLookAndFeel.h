#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pitch-wheel display: the orange track shows between the slider's middle and the wheel's
    position, the covers hide the rest. */
class PitchBenderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PitchBenderLookAndFeel();
    ~PitchBenderLookAndFeel() override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    juce::Image trackImage;
    juce::Image upperCover;
    juce::Image lowerCover;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PitchBenderLookAndFeel)
};
