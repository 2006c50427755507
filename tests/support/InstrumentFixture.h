#pragma once

#include <juce_core/juce_core.h>

// Instrument data for tests: the tiny instrument written by the project's own generator,
// temporary folders that disappear with the test process, and a guard for the
// process-wide instrument data.

namespace InstrumentFixture
{
/** Runs the instrument generator with the given arguments; true when it exited with 0. */
bool runGenerator(const juce::StringArray& arguments);

/** The folder (ending in "/") of the tiny instrument, this process's copy of the one the build
    generated. Treat it as read-only; copy it to change it. Empty when it could not be copied. */
juce::String tinyInstrumentFolder();

/** A new empty folder of its own under the temporary folder, left for the caller to delete. */
juce::File createUniqueTemporaryFolder(const juce::String& prefix);

/** A new empty folder in the temporary directory, removed when the test process ends. */
juce::File makeTemporaryFolder(const juce::String& prefix);

/** Copies every file of the tiny instrument into the folder (made when missing). */
bool copyTinyInstrumentTo(const juce::File& folder);
} // namespace InstrumentFixture

/** Frees the process-wide instrument data and clears its loaded flag when made and when
    destroyed, so that each test starts and leaves without instrument data. */
class ScopedInstrumentDataReset
{
public:
    ScopedInstrumentDataReset();
    ~ScopedInstrumentDataReset();
};
