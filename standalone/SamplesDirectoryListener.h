#pragma once

#include <juce_core/juce_core.h>

/** How the Audio/MIDI settings dialog reads, checks and changes the samples directory. */
class SamplesDirectoryListener
{
public:
    virtual ~SamplesDirectoryListener() = default;

    /** The samples directory in use. */
    virtual juce::String getSamplesDirectory() = 0;
    /** Validates, applies and stores a new directory; `directory` becomes the form that was stored. */
    virtual bool setSamplesDirectory(juce::String& directory) = 0;
    /** Whether the directory holds a usable set of instrument data files. */
    virtual bool isSamplesDirectoryValid(const juce::String& directory) = 0;
};
