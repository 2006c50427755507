#pragma once

#include "editor/lookandfeel/FrameStrip.h"

/** The fine-tune fader (values -50 to 50): a label showing the detune, which keeps its frame
    while the thumb moves by 2 pixels or less. */
class FineSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    FineSliderLookAndFeel();
    ~FineSliderLookAndFeel() override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    float lastPosition = -1.0f;
    int lastFrame = 0;
    FrameStrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FineSliderLookAndFeel)
};
