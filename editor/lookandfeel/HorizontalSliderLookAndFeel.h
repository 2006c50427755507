#pragma once

#include "editor/lookandfeel/FrameStrip.h"

/** A horizontal fader with a numbered cap centred on the value. The cap keeps its number and
    place while the value moves by less than 1 and the position by less than 5 pixels. */
class HorizontalSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    HorizontalSliderLookAndFeel();
    ~HorizontalSliderLookAndFeel() override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    int getSliderThumbRadius(juce::Slider& slider) override;

    float lastValue = 0.0f;
    float lastFrame = 0.0f;
    int lastPosition = -1;
    FrameStrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HorizontalSliderLookAndFeel)
};
