/*
 * A knob whose value, truncated to an integer, serves directly as both frame number and label.
 */
#include "editor/lookandfeel/ZorvidRotarySliderLookAndFeel.h"

ZorvidRotarySliderLookAndFeel::ZorvidRotarySliderLookAndFeel(juce::uint32 colour)
    : KnobStripLookAndFeel("knob.png", juce::Colour(colour))
{
}

ZorvidRotarySliderLookAndFeel::~ZorvidRotarySliderLookAndFeel() = default;

int ZorvidRotarySliderLookAndFeel::frameFor(double value) const
{
    // A value of 42.9 gives frame 42.
    return (int) value;
}

juce::String ZorvidRotarySliderLookAndFeel::textFor(double value) const
{
    return juce::String((int) value);
}
