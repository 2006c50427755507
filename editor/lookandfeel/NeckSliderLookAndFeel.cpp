/*
 * Draws a neck-position fader's numbered cap, centred on an x taken from a fixed table for values
 * 0 to 8 and on the thumb position otherwise.
 */
#include "editor/lookandfeel/NeckSliderLookAndFeel.h"

#include "editor/EditorLayout.h"
#include "resources/ArtworkImages.h"

NeckSliderLookAndFeel::NeckSliderLookAndFeel() : strip(ArtworkImages::get("neck_caps.png"), 101)
{
}

NeckSliderLookAndFeel::~NeckSliderLookAndFeel() = default;

void NeckSliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int, int y, int, int, float sliderPos, float, float,
                                             juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The value is truncated toward zero, so 3.9 snaps to fret 3.
    const auto n = (int) slider.getValue();
    // Frets narrow towards the body: the values 0 to 8 sit on the frets drawn under the slider.
    const auto position = (n >= 0 && n <= 8) ? (float) EditorLayout::neckCapPositions[n] : sliderPos;
    // Values outside 0 to 100 have no frame in the strip and draw no cap.
    strip.drawFrame(g, n, (int) (position - (float) (strip.image.getWidth() / 4)), y);
}

int NeckSliderLookAndFeel::getSliderThumbRadius(juce::Slider&)
{
    return 15;
}
