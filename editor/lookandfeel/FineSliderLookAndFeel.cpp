/*
 * Draws the fine-tune fader as one frame of a 101-frame label strip, 14 pixels above the thumb
 * position. It caches the last frame and position so that small thumb moves reuse them. The cache
 * lives in the look-and-feel, so every slider sharing one instance shares it.
 */
#include "editor/lookandfeel/FineSliderLookAndFeel.h"

#include "resources/ArtworkImages.h"

#include <cmath>

FineSliderLookAndFeel::FineSliderLookAndFeel() : strip(ArtworkImages::get("fine_labels.png"), 101)
{
}

FineSliderLookAndFeel::~FineSliderLookAndFeel() = default;

void FineSliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int, int, int, float sliderPos, float, float,
                                             juce::Slider::SliderStyle, juce::Slider& slider)
{
    int frame;
    float position;
    // A lastPosition of -1 marks an empty cache, so the first paint always refills it.
    if (std::abs(sliderPos - lastPosition) > 2.0f || lastPosition == -1.0f)
    {
        // Adding 50 maps -50..50 onto frames 0..100. For example, -12.3 gives (int) 37.7 = 37.
        frame = (int) (slider.getValue() + 50.0);
        position = sliderPos;
        lastPosition = position;
        lastFrame = frame;
    }
    else
    {
        frame = lastFrame;
        position = lastPosition;
    }

    // The ends and the middle catch the values next to them, so 0 and +-50 are easy to hit.
    if (frame == 99)
        frame = 100;
    else if (frame == 1)
        frame = 0;
    else if (frame == 49 || frame == 51)
        frame = 50;

    strip.drawFrame(g, frame, x, (int) (position - 14.0f));
}
