#pragma once

// The shell in tests: a home folder of its own with the tiny instrument in the default samples
// folder and consent given, the maker's server unreachable, dialogs answered by a double.

#include "processor/ConsentMarkers.h"
#include "standalone/ZorvidStandalonePluginHolder.h"
#include "FakeShellDialogs.h"
#include "ProcessWideState.h"
#include "ProcessorFixture.h"

namespace shell_test
{
struct ShellFixture
{
    ShellFixture()
    {
        defaultFolder = ZorvidSound::getDefaultSampleFolder();
        InstrumentFixture::copyTinyInstrumentTo(juce::File(defaultFolder));
        juce::File(defaultFolder).getChildFile(ConsentMarkers::kAccepted).create();
    }
    ~ShellFixture() { currentSamplesDirectory = {}; }

    /** A second folder with the tiny instrument (no trailing "/"). */
    juce::String otherInstrumentFolder()
    {
        const auto folder = InstrumentFixture::makeTemporaryFolder("other-samples");
        InstrumentFixture::copyTinyInstrumentTo(folder);
        return folder.getFullPathName();
    }

    ScopedHomeFolder home;
    processor_test::ScopedServerAddress server;
    ScopedInstrumentDataReset dataReset;
    FakeShellDialogs dialogs;
    juce::PropertySet settings;
    juce::String defaultFolder;
};

/** The pop-up menu window on show, if any. */
inline juce::Component* openMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent(i); c->getName() == "menu" && c->isShowing())
            return c;
    return nullptr;
}

/** The state blob of a processor. */
inline juce::MemoryBlock stateOf(TamselAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}
} // namespace shell_test
