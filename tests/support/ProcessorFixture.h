#pragma once

// A processor for tests: built as the standalone application builds it, with a home folder,
// a samples folder and a maker's server of its own, so that no test touches the user's
// files or the network.

#include "processor/ConsentMarkers.h"
#include "processor/SamplesDirectorySetting.h"
#include "processor/ServerSettings.h"
#include "processor/TamselAudioProcessor.h"
#include "InstrumentFixture.h"
#include "ScopedHomeFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace processor_test
{
/** A loopback port where nothing listens: requests fail at once. */
constexpr const char* kUnreachableServer = "http://127.0.0.1:9";

/** Points the maker's server at an address (with test tokens) while it lives; the build's
    settings are in force again afterwards. */
class ScopedServerAddress
{
public:
    explicit ScopedServerAddress(const juce::String& address = kUnreachableServer)
    {
        setServerSettings({ address, "PRODUCTTOKEN1", "LINKTOKEN", "ANALYTICSTOKEN1234" });
    }
    ~ScopedServerAddress() { setServerSettings(ServerSettings::buildDefaults()); }
};

/** Builds a processor with the standalone wrapper type, as the application's holder does. */
inline std::unique_ptr<TamselAudioProcessor> makeStandaloneProcessor()
{
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<TamselAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

/** A parameter of the processor found by its ID, as hosts and the editor find it; a test
    failure (and a stand-in) when there is none. */
inline juce::AudioParameterInt& parameterById(TamselAudioProcessor& p, const juce::String& id)
{
    for (auto* candidate : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::AudioParameterInt*>(candidate);
            ranged != nullptr && ranged->getParameterID() == id)
            return *ranged;
    ADD_FAILURE() << "no parameter " << id;
    static juce::AudioParameterInt missing { "missing", "missing", 0, 1, 0 };
    return missing;
}

/** Sets a parameter by ID as a control on the message thread does, outside any block. */
inline void setById(TamselAudioProcessor& p, const juce::String& id, int value)
{
    const juce::ScopedLock sl(p.synthesiser.renderLock);
    parameterById(p, id) = value;
}

/** A processor over a samples folder of its own: empty, or holding the tiny instrument. */
struct ProcessorFixture
{
    enum class Data
    {
        none,
        tinyInstrument
    };

    /** With consent the accepted marker lies in the folder the sound will use: the samples
        folder when it holds the instrument, else the default folder below the test's home. */
    explicit ProcessorFixture(Data data = Data::none, bool consent = true,
                              const juce::String& serverAddress = kUnreachableServer)
        : server(serverAddress), samples(InstrumentFixture::makeTemporaryFolder("samples"))
    {
        if (data == Data::tinyInstrument)
            InstrumentFixture::copyTinyInstrumentTo(samples);
        if (consent)
        {
            const juce::File folder(data == Data::tinyInstrument ? samples.getFullPathName() + "/"
                                                                 : ZorvidSound::getDefaultSampleFolder());
            folder.createDirectory();
            folder.getChildFile(ConsentMarkers::kAccepted).create();
        }

        currentSamplesDirectory = samples.getFullPathName() + "/";
        processor = makeStandaloneProcessor();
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

    ScopedHomeFolder home;
    ScopedServerAddress server;
    ScopedInstrumentDataReset dataReset;
    juce::File samples;
    std::unique_ptr<TamselAudioProcessor> processor;
};
} // namespace processor_test
