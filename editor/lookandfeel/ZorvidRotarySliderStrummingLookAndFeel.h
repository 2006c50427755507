#pragma once

#include "editor/lookandfeel/KnobStripLookAndFeel.h"

/** The large strumming knob (values 0 to 50), two frames per step. */
class ZorvidRotarySliderStrummingLookAndFeel : public KnobStripLookAndFeel
{
public:
    ZorvidRotarySliderStrummingLookAndFeel();
    ~ZorvidRotarySliderStrummingLookAndFeel() override;

protected:
    int frameFor(double value) const override;
    juce::String textFor(double value) const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidRotarySliderStrummingLookAndFeel)
};
