#pragma once

#include "editor/lookandfeel/WindowTitleBarButton.h"

/** The Audio/MIDI dialog's title-bar button, on the dialog's darker background. */
class ZorvidDialog_LookAndFeel_DocumentWindowButton : public WindowTitleBarButton
{
public:
    ZorvidDialog_LookAndFeel_DocumentWindowButton(const juce::String& name, juce::Colour colour,
                                                  const juce::Path& normal, const juce::Path& toggled)
        : WindowTitleBarButton(name, colour, normal, toggled, juce::Colour(0xff202020))
    {
    }
};
