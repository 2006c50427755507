/*
 * Draws a velocity-map fader cap, choosing the dim or the lit cap picture by the slider's own
 * thumb colour.
 */
#include "editor/lookandfeel/VelocitySliderLookAndFeel.h"

#include "editor/lookandfeel/FrameStrip.h"
#include "resources/ArtworkImages.h"

VelocitySliderLookAndFeel::VelocitySliderLookAndFeel()
    : NumberedFaderLookAndFeel(0, -15, ArtworkImages::get("velocity_cap_dim.png")),
      highlightImage(ArtworkImages::get("velocity_cap_lit.png"))
{
}

VelocitySliderLookAndFeel::~VelocitySliderLookAndFeel() = default;

int VelocitySliderLookAndFeel::getSliderThumbRadius(juce::Slider&)
{
    // JUCE's linear slider insets its track by this radius, so changing it changes how far the cap
    // can travel.
    return 17;
}

void VelocitySliderLookAndFeel::drawThumb(juce::Graphics& g, int x, float position, juce::Slider& slider)
{
    // The slider's own colour or the look-and-feel's, never a parent's: the timer sets it per slider.
    const auto lit = slider.findColour(juce::Slider::thumbColourId, false).getARGB() != 0;
    const auto& image = lit ? highlightImage : thumbImage;
    // The cast truncates the cap's vertical position to a whole pixel, so 80.7 is drawn at 80.
    FrameStrip::drawHalfSize(g, image, image.getBounds(), (float) (x + thumbOffsetX),
                             (float) (int) ((float) thumbOffsetY + position - 5.0f));
}
