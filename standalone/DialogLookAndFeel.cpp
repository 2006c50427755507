/*
 * Gives the settings dialog the window look-and-feel in a fixed background colour, with title-bar
 * buttons of its own DocumentWindowButton class.
 */
#include "standalone/DialogLookAndFeel.h"

#include "standalone/ZorvidDialog_LookAndFeel_DocumentWindowButton.h"

DialogLookAndFeel::DialogLookAndFeel() : WindowLookAndFeel(juce::Colour(0xff202020))
{
}

juce::Button* DialogLookAndFeel::createTitleBarButton(const juce::String& name, juce::Colour colour,
                                                      const juce::Path& normalShape, const juce::Path& toggledShape)
{
    return new ZorvidDialog_LookAndFeel_DocumentWindowButton(name, colour, normalShape, toggledShape);
}
