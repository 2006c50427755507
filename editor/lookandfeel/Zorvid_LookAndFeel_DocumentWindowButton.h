/*
 * Fixes the title-bar button's background to a dark grey, so the editor's buttons match its window
 * without the caller passing a colour.
 */
#pragma once

#include "editor/lookandfeel/WindowTitleBarButton.h"

/** The editor's title-bar button, on the editor's window background. */
class Zorvid_LookAndFeel_DocumentWindowButton : public WindowTitleBarButton
{
public:
    Zorvid_LookAndFeel_DocumentWindowButton(const juce::String& name, juce::Colour colour, const juce::Path& normal,
                                            const juce::Path& toggled)
        : WindowTitleBarButton(name, colour, normal, toggled, juce::Colour(0xff303030))
    {
    }
};
