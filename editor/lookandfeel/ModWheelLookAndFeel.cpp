/*
 * Draws the modulation wheel as the whole cyan track. The upper cover is stretched from the top
 * down to just above the thumb, so only the track below the thumb stays lit.
 */
#include "editor/lookandfeel/ModWheelLookAndFeel.h"

#include "editor/lookandfeel/FrameStrip.h"
#include "resources/ArtworkImages.h"

ModWheelLookAndFeel::ModWheelLookAndFeel()
    : trackImage(ArtworkImages::get("track_cyan.png")), upperCover(ArtworkImages::get("cover_upper.png"))
{
}

ModWheelLookAndFeel::~ModWheelLookAndFeel() = default;

void ModWheelLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int, int, float sliderPos, float, float,
                                           juce::Slider::SliderStyle, juce::Slider&)
{
    g.drawImageAt(trackImage, x, y);
    // A thumb position of 3 or less gives a cover of no height, which drawStretched skips.
    FrameStrip::drawStretched(g, upperCover, { x, y, upperCover.getWidth(), (int) (sliderPos - 3.0f) });
}
