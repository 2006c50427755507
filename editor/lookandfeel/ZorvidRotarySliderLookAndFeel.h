#pragma once

#include "editor/lookandfeel/KnobStripLookAndFeel.h"

/** A knob for values 0 to 100, showing the value as it is. */
class ZorvidRotarySliderLookAndFeel : public KnobStripLookAndFeel
{
public:
    /** textColour suits the panel under the knob: light on dark, dark on aluminium. */
    explicit ZorvidRotarySliderLookAndFeel(juce::uint32 textColour);
    ~ZorvidRotarySliderLookAndFeel() override;

protected:
    int frameFor(double value) const override;
    juce::String textFor(double value) const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidRotarySliderLookAndFeel)
};
