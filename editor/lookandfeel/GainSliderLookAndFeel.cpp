/*
 * A numbered fader whose cap is the gain thumb image, drawn 5 pixels right of x and 12 above the
 * thumb position.
 */
#include "editor/lookandfeel/GainSliderLookAndFeel.h"

#include "resources/ArtworkImages.h"

GainSliderLookAndFeel::GainSliderLookAndFeel() : NumberedFaderLookAndFeel(5, -12, ArtworkImages::get("gain_thumb.png"))
{
}

GainSliderLookAndFeel::~GainSliderLookAndFeel() = default;

int GainSliderLookAndFeel::getSliderThumbRadius(juce::Slider&)
{
    return 12;
}

void GainSliderLookAndFeel::drawThumb(juce::Graphics& g, int x, float position, juce::Slider&)
{
    g.drawImageAt(thumbImage, x + thumbOffsetX, (int) ((float) thumbOffsetY + position));
}
