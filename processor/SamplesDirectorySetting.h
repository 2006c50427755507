#pragma once

#include <juce_core/juce_core.h>

/** The samples directory shared by the application shell and the processor constructor,
    carried from one to the other at start-up. Used on the message thread only. */
extern juce::String currentSamplesDirectory;

/** Fills `currentSamplesDirectory` when it is still empty: the default samples folder,
    replaced by the "samplesDirectory" attribute of the last device setup
    ("DEVICESETUP", any letter case, two levels below the root) in the settings file.
    A missing or unreadable file keeps the default; a set directory is left alone. */
void readSamplesDirectorySetting(const juce::File& settingsFile);
