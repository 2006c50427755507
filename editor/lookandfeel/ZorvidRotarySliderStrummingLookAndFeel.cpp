/*
 * Maps strumming values onto the large knob at two frames per unit.
 */
#include "editor/lookandfeel/ZorvidRotarySliderStrummingLookAndFeel.h"

ZorvidRotarySliderStrummingLookAndFeel::ZorvidRotarySliderStrummingLookAndFeel()
    : KnobStripLookAndFeel("knob_large.png", juce::Colour(0xff050505))
{
}

ZorvidRotarySliderStrummingLookAndFeel::~ZorvidRotarySliderStrummingLookAndFeel() = default;

int ZorvidRotarySliderStrummingLookAndFeel::frameFor(double value) const
{
    return (int) (2.0 * value);
}

juce::String ZorvidRotarySliderStrummingLookAndFeel::textFor(double value) const
{
    // The label is derived from the frame so label and picture agree: 25.7 gives frame 51 and
    // label 25.
    return juce::String(frameFor(value) / 2);
}
