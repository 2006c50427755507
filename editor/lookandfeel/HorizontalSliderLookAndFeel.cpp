/*
 * Draws a horizontal fader's numbered cap from a 101-frame strip. Small moves reuse the last frame
 * and position.
 */
#include "editor/lookandfeel/HorizontalSliderLookAndFeel.h"

#include "resources/ArtworkImages.h"

#include <cmath>

HorizontalSliderLookAndFeel::HorizontalSliderLookAndFeel() : strip(ArtworkImages::get("number_caps.png"), 101)
{
}

HorizontalSliderLookAndFeel::~HorizontalSliderLookAndFeel() = default;

void HorizontalSliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int, int y, int, int, float sliderPos, float,
                                                   float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto v = (float) slider.getValue();

    int frame;
    float position;
    // A lastPosition of -1 means nothing is cached yet. For example, a cached value of 40.0 at 120
    // px and a new value of 40.6 at 123 px reuse frame 40 at 120.
    if (std::abs(v - lastValue) < 1.0f && std::abs(sliderPos - (float) lastPosition) < 5.0f && lastPosition != -1)
    {
        frame = (int) lastFrame;
        position = (float) lastPosition;
    }
    else
    {
        // The frame is the value truncated, so values 0 to 100 fill the strip. Any other value
        // draws no cap.
        frame = (int) v;
        position = sliderPos;
        lastFrame = (float) frame;
        lastValue = v;
        // The cached position is truncated to whole pixels.
        lastPosition = (int) position;
    }

    // A quarter of the 2x image's width is half the drawn cap: the cap is centred on the position.
    strip.drawFrame(g, frame, (int) (position - (float) (strip.image.getWidth() / 4)), y);
}

int HorizontalSliderLookAndFeel::getSliderThumbRadius(juce::Slider&)
{
    return 15;
}
