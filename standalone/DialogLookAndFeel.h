#pragma once

#include "editor/lookandfeel/WindowLookAndFeel.h"

/** Draws the inside of the Audio/MIDI settings dialog. */
class DialogLookAndFeel : public WindowLookAndFeel
{
public:
    DialogLookAndFeel();

protected:
    juce::Button* createTitleBarButton(const juce::String& name, juce::Colour colour, const juce::Path& normalShape,
                                       const juce::Path& toggledShape) override;
};
