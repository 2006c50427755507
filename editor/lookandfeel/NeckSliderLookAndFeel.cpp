#include "editor/lookandfeel/NeckSliderLookAndFeel.h"

#include "resources/ArtworkImages.h"

NeckSliderLookAndFeel::NeckSliderLookAndFeel() : strip(ArtworkImages::get("neck_caps.png"), 101) {}

NeckSliderLookAndFeel::~NeckSliderLookAndFeel() = default;

void NeckSliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int, int y, int, int, float sliderPos, float, float,
                                             juce::Slider::SliderStyle, juce::Slider&  slider)
{
    // Frets narrow towards the body: positions 0 to 8 sit on the frets drawn under the slider.
    static constexpr float fretPositions[] = { 8, 52, 96, 137, 176, 213, 248, 282, 312 };

    const auto n = (int) slider.getValue();
    const auto position = (n >= 0 && n <= 8) ? fretPositions[n] : sliderPos;
    strip.drawFrame(g, n, (int) (position - (float) (strip.image.getWidth() / 4)), y);
}

int NeckSliderLookAndFeel::getSliderThumbRadius(juce::Slider&)
{
    return 15;
}
