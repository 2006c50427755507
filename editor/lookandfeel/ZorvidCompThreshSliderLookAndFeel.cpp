/*
 * Maps threshold values onto the knob's frames and labels them as whole decibels.
 */
#include "editor/lookandfeel/ZorvidCompThreshSliderLookAndFeel.h"

ZorvidCompThreshSliderLookAndFeel::ZorvidCompThreshSliderLookAndFeel()
    : KnobStripLookAndFeel("knob.png", juce::Colour(0xff050505))
{
}

ZorvidCompThreshSliderLookAndFeel::~ZorvidCompThreshSliderLookAndFeel() = default;

int ZorvidCompThreshSliderLookAndFeel::frameFor(double value) const
{
    // -60 maps to frame 0 and 12 to frame 100; 0 gives 60 * 100/72 = 83.3, which truncates to 83.
    return (int) (((int) value + 60) * (100.0 / 72.0));
}

juce::String ZorvidCompThreshSliderLookAndFeel::textFor(double value) const
{
    return juce::String((int) value);
}
