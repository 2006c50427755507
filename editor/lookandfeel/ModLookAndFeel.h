#pragma once

#include "editor/lookandfeel/FrameStrip.h"

/** The harmonic-range fader: a two-value slider whose lower and upper numbered caps bound a lit
    cyan track. Each cap keeps its frame and place while the value and the position barely move,
    so a cap does not flicker between neighbouring numbers. */
class ModLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ModLookAndFeel();
    ~ModLookAndFeel() override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    /** What a cap last showed; lastPosition -1 means nothing yet. */
    struct ThumbCache
    {
        float lastValue;
        int lastFrame;
        float lastPosition;
    };

    FrameStrip strip;
    juce::Image trackImage;
    juce::Image upperCover;
    juce::Image lowerCover;
    ThumbCache minThumb { 0.0f, 0, -1.0f };
    ThumbCache maxThumb { 1.0f, 100, -1.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModLookAndFeel)
};
