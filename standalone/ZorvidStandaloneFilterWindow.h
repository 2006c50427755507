#pragma once

#include "standalone/QueuedWindowEvents.h"
#include "standalone/ShellDialogs.h"
#include "standalone/ZorvidStandalonePluginHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The application's one window: its own title bar with minimise, close and the "Options"
    button, and the instrument's editor as content. Owns the plug-in holder. */
class ZorvidStandaloneFilterWindow : public juce::DocumentWindow, public juce::Button::Listener
{
public:
    /** settings (not owned) may be null. Builds the holder, which opens the devices. */
    ZorvidStandaloneFilterWindow(const juce::String& title, juce::Colour backgroundColour, juce::PropertySet* settings);
    /** Stores the position, closes whatever is open over the window, then deletes the holder. */
    ~ZorvidStandaloneFilterWindow() override;

    void resized() override;
    /** Stores the state and asks the application to quit (closing open dialogs first). */
    void closeButtonPressed() override;
    /** The Options button: shows the Options menu. */
    void buttonClicked(juce::Button*) override;
    virtual ZorvidStandalonePluginHolder* getPluginHolder() { return pluginHolder.get(); }

    /** 1 opens the Audio/MIDI settings, 2 saves a state file, 3 loads one. */
    void handleMenuResult(int item);
    /** "Audio/MIDI Settings..." (1), a separator, "Save current state..." (2), "Load a saved state..." (3). */
    static juce::PopupMenu createOptionsMenu();

    /** Asks for a file and writes the processor's state blob to it. */
    void saveStateFile();
    /** Asks for a file and gives its blob to the processor when it has the state's size. */
    void loadStateFile();

    class MainContentComponent;

    std::unique_ptr<ZorvidStandalonePluginHolder> pluginHolder;
    juce::TextButton optionsButton { "Options" };

private:
    QueuedWindowEvents queuedWindowEvents;
    std::unique_ptr<ShellDialogs> dialogs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidStandaloneFilterWindow)
};
