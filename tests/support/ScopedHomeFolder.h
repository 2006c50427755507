#pragma once

#include "InstrumentFixture.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Points HOME at a new empty folder for the object's life, so that the default samples folder
    (below the user's Music folder) lies in the test's own space; restores HOME afterwards. */
class ScopedHomeFolder
{
public:
    ScopedHomeFolder()
        : folder(InstrumentFixture::createUniqueTemporaryFolder("tamsel-home"))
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
