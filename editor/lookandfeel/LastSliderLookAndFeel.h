/*
 * Declares the bend-last knob's look-and-feel. It holds a five-frame strip and draws the frame for
 * the slider's value in place of JUCE's own rotary drawing.
 */
#pragma once

#include "editor/lookandfeel/FrameStrip.h"

/** The bend-last knob: five positions 1, 2, 3, 4 and infinity, one frame each. */
class LastSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LastSliderLookAndFeel();
    ~LastSliderLookAndFeel() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /* Loaded once in the constructor, then only read while painting. */
    FrameStrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LastSliderLookAndFeel)
};
