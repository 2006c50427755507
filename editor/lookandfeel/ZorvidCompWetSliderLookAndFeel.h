#pragma once

#include "editor/lookandfeel/KnobStripLookAndFeel.h"

/** The compressor-ratio knob (steps 0 to 13), labelled with the ratio of each step. */
class ZorvidCompWetSliderLookAndFeel : public KnobStripLookAndFeel
{
public:
    ZorvidCompWetSliderLookAndFeel();
    ~ZorvidCompWetSliderLookAndFeel() override;

    /** The step a value selects, kept within the ratio table. */
    static int stepFor(double value);

protected:
    int frameFor(double value) const override;
    juce::String textFor(double value) const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidCompWetSliderLookAndFeel)
};
