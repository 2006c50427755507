#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A switch drawn by the artwork: the switched-on picture when on, nothing when off, so the
    background's own picture of the off state shows through. */
class ToggleButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** pngData is the embedded picture of the switched-on state, decoded once for the process. */
    ToggleButtonLookAndFeel(const void* pngData, int numBytes);
    ~ToggleButtonLookAndFeel() override;

    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown) override;

    juce::Image onImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ToggleButtonLookAndFeel)
};
