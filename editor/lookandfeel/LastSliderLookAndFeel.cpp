/*
 * Draws the bend-last knob as one frame of a five-frame strip at the component's top-left.
 */
#include "editor/lookandfeel/LastSliderLookAndFeel.h"

#include "resources/ArtworkImages.h"

LastSliderLookAndFeel::LastSliderLookAndFeel() : strip(ArtworkImages::get("knob_five.png"), 5)
{
}

LastSliderLookAndFeel::~LastSliderLookAndFeel() = default;

void LastSliderLookAndFeel::drawRotarySlider(juce::Graphics& g, int, int, int, int, float, float, float,
                                             juce::Slider& slider)
{
    // Values 1 to 5 map to frames 0 to 4. Any other value draws nothing.
    strip.drawFrame(g, (int) slider.getValue() - 1, 0, 0);
}
