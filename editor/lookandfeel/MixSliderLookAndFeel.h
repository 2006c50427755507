#pragma once

#include "editor/lookandfeel/FrameStrip.h"

/** A pickup or microphone mix fader: a numbered cap centred on the value. */
class MixSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    MixSliderLookAndFeel();
    ~MixSliderLookAndFeel() override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    int getSliderThumbRadius(juce::Slider& slider) override;

    FrameStrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MixSliderLookAndFeel)
};
