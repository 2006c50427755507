/*
 * Labels the ratio knob from a table of ratio texts and spreads its steps over frames 0 to 100.
 */
#include "editor/lookandfeel/ZorvidCompWetSliderLookAndFeel.h"

#include <iterator>

namespace
{
const char* const ratioLabels[] = { "OFF", "1.5:1", "2:1",  "3:1",  "4:1",  "5:1",  "6:1",
                                    "7:1", "8:1",   "10:1", "15:1", "20:1", "50:1", "100:1" };
// This is 13 for the 14 labels, and stepFor clamps to 0..lastStep.
constexpr int lastStep = (int) std::size(ratioLabels) - 1;
} // namespace

ZorvidCompWetSliderLookAndFeel::ZorvidCompWetSliderLookAndFeel()
    : KnobStripLookAndFeel("knob.png", juce::Colour(0xff050505))
{
}

ZorvidCompWetSliderLookAndFeel::~ZorvidCompWetSliderLookAndFeel() = default;

int ZorvidCompWetSliderLookAndFeel::stepFor(double value)
{
    // A value outside the parameter's range (a widened slider) must not read past the table.
    return juce::jlimit(0, lastStep, (int) value);
}

int ZorvidCompWetSliderLookAndFeel::frameFor(double value) const
{
    // Step 13 gives frame 100, and step 1 gives 7.69, which truncates to 7.
    return (int) (stepFor(value) * (100.0 / 13.0));
}

juce::String ZorvidCompWetSliderLookAndFeel::textFor(double value) const
{
    // Any value, even one out of range, yields one of the table's texts.
    return ratioLabels[stepFor(value)];
}
