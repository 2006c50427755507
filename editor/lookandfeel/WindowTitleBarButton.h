#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A window's title-bar button (minimise, maximise, close): a shape drawn in one colour on a
    fixed background, inverted while the mouse is over it. */
class WindowTitleBarButton : public juce::Button
{
public:
    /** background is used whenever the enclosing window draws with a version-4 look-and-feel. */
    WindowTitleBarButton(const juce::String& name, juce::Colour colour, const juce::Path& normalShape,
                         const juce::Path& toggledShape, juce::Colour background);

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Colour colour;
    juce::Path normalShape, toggledShape;
    juce::Colour windowBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WindowTitleBarButton)
};
