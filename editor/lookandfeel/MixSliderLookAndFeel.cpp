/*
 * Draws a mix fader's cap as the value's frame of a 101-frame strip, centred horizontally on the
 * thumb position.
 */
#include "editor/lookandfeel/MixSliderLookAndFeel.h"

#include "resources/ArtworkImages.h"

MixSliderLookAndFeel::MixSliderLookAndFeel() : strip(ArtworkImages::get("mix_caps.png"), 101)
{
}

MixSliderLookAndFeel::~MixSliderLookAndFeel() = default;

void MixSliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int, int y, int, int, float sliderPos, float, float,
                                            juce::Slider::SliderStyle, juce::Slider& slider)
{
    // Values outside 0 to 100 have no frame and draw no cap.
    strip.drawFrame(g, (int) slider.getValue(), (int) (sliderPos - (float) (strip.image.getWidth() / 4)), y);
}

int MixSliderLookAndFeel::getSliderThumbRadius(juce::Slider&)
{
    return 15;
}
