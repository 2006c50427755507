#pragma once

#include "editor/lookandfeel/KnobStripLookAndFeel.h"

/** The compressor-threshold knob (values -60 to 12), showing the value in decibels. */
class ZorvidCompThreshSliderLookAndFeel : public KnobStripLookAndFeel
{
public:
    ZorvidCompThreshSliderLookAndFeel();
    ~ZorvidCompThreshSliderLookAndFeel() override;

protected:
    int frameFor(double value) const override;
    juce::String textFor(double value) const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidCompThreshSliderLookAndFeel)
};
