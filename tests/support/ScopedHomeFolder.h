#pragma once

#include "InstrumentFixture.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Points HOME at a new empty folder for the object's life, so that the default samples folder
    (below the user's Music folder) and the settings file lie in the test's own space; restores
    HOME and removes the folder afterwards, so a later crash of the test process leaves nothing
    behind. */
class ScopedHomeFolder
{
public:
    ScopedHomeFolder() : folder(InstrumentFixture::createUniqueTemporaryFolder("home"))
    {
        if (const char* old = std::getenv("HOME"))
            previous = old;
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHomeFolder()
    {
        if (previous.isNotEmpty())
            setenv("HOME", previous.toRawUTF8(), 1);
        else
            unsetenv("HOME");
        folder.deleteRecursively();
    }

    const juce::File folder;

private:
    juce::String previous;

    JUCE_DECLARE_NON_COPYABLE(ScopedHomeFolder)
};
