#pragma once

// A processor for tests: built as the standalone application builds it, with a home folder,
// a samples folder and a maker's server of its own, so that no test touches the user's
// files or the network.

#include "processor/SamplesDirectorySetting.h"
#include "processor/ServerSettings.h"
#include "processor/TamselAudioProcessor.h"
#include "InstrumentFixture.h"

#include <cstdlib>
#include <memory>

namespace processor_test
{
/** Points HOME at a fresh temporary folder while it lives, so the default samples folder
    and the settings file lie in it. */
class ScopedHome
{
public:
    ScopedHome() : folder(InstrumentFixture::makeTemporaryFolder("home"))
    {
        if (const char* old = std::getenv("HOME"))
            previous = old;
        ::setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome()
    {
        if (previous.isNotEmpty())
            ::setenv("HOME", previous.toRawUTF8(), 1);
        else
            ::unsetenv("HOME");
    }

    const juce::File folder;

private:
    juce::String previous;
};

/** Points the maker's server at a loopback port where nothing listens, and restores it. */
class ScopedUnreachableServer
{
public:
    ScopedUnreachableServer() : previous(getServerSettings())
    {
        auto settings = previous;
        settings.address = "http://127.0.0.1:9";
        setServerSettings(settings);
    }
    ~ScopedUnreachableServer() { setServerSettings(previous); }

private:
    const ServerSettings previous;
};

/** Builds a processor with the standalone wrapper type, as the application's holder does. */
inline std::unique_ptr<TamselAudioProcessor> makeStandaloneProcessor()
{
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<TamselAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

/** A processor over a samples folder of its own: empty, or holding the tiny instrument. */
struct ProcessorFixture
{
    enum class Data
    {
        none,
        tinyInstrument
    };

    explicit ProcessorFixture(Data data = Data::none, bool consent = true)
        : samples(InstrumentFixture::makeTemporaryFolder("samples"))
    {
        if (data == Data::tinyInstrument)
            InstrumentFixture::copyTinyInstrumentTo(samples);
        if (consent)
            samples.getChildFile("telemetry_accepted.png").create();

        currentSamplesDirectory = samples.getFullPathName() + "/";
        processor = makeStandaloneProcessor();
        processor->synthesiser.telemetryAccepted = consent;
    }

    ~ProcessorFixture()
    {
        processor.reset();
        currentSamplesDirectory = {};
    }

    TamselAudioProcessor& p() { return *processor; }
    int get(Param::Index index) { return processor->synthesiser.parameters.get(index); }
    void set(Param::Index index, int value)
    {
        const juce::ScopedLock sl(processor->synthesiser.renderLock);
        processor->synthesiser.parameters[index] = value;
    }

    /** Number of voices playing a note. */
    int soundingVoices()
    {
        int n = 0;
        for (int i = 0; i < processor->synthesiser.getNumVoices(); ++i)
            if (processor->synthesiser.getVoice(i)->isVoiceActive())
                ++n;
        return n;
    }

    ScopedHome home;
    ScopedUnreachableServer server;
    ScopedInstrumentDataReset dataReset;
    juce::File samples;
    std::unique_ptr<TamselAudioProcessor> processor;
};
} // namespace processor_test
