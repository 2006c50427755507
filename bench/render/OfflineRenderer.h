#pragma once

#include "engine/EngineClock.h"
#include "engine/EngineRandom.h"
#include "processor/ParameterTable.h"
#include "engine/TamselSynthesiser.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

class ZorvidSound;

/** How to render. */
struct RenderSettings
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    bool doublePrecision = false;
    double tailSeconds = 3.0; // rendered after the last event while voices still sound
    int voices = 96;
};

/** What a render produced. */
struct RenderReport
{
    int64_t samples = 0;      // per channel
    int64_t voiceSamples = 0; // samples rendered by sounding voices, summed
    int64_t renderCpuNs = 0;  // CPU time inside the synthesiser's render calls only
    uint64_t checksum = 0;    // FNV-1a of the rendered samples in their own precision
    double peak = 0.0;
    bool finite = true; // no NaN or infinity anywhere
    juce::String error;

    double nsPerVoiceSample() const { return voiceSamples > 0 ? (double) renderCpuNs / (double) voiceSamples : 0.0; }
};

/** A synthesiser with its voices and the instrument of a samples directory, rendering a
    MIDI sequence offline. Time and randomness are fixed, so the same input renders the
    same output bit for bit. */
class OfflineRenderer
{
public:
    explicit OfflineRenderer(const RenderSettings& settings);
    ~OfflineRenderer();

    /** Adopts and loads a samples directory; false (with a message) when it is not valid. */
    bool loadSamples(const juce::String& directory, juce::String& error);

    /** Renders the sequence (time stamps in seconds) with the demo player's events; when a
        WAV path is given, writes the output there as 32-bit float. */
    RenderReport render(const juce::MidiMessageSequence& sequence, const juce::File& wavFile);

    /** Sets the modulation wheel (CC 1 value) before the first note. */
    void setModulation(int value) { synth.handleController(1, 1, value); }
    /** Makes new notes sound muted. */
    void setMuted(bool muted) { synth.notesMuted = muted; }

    OwnedParameterSet parameters;

private:
    template <typename SampleType>
    RenderReport renderWith(const juce::MidiMessageSequence& sequence, const juce::File& wavFile);

    RenderSettings settings;
    TamselSynthesiser synth;
    ManualEngineClock clock;
    XorShiftEngineRandom random { 0x7a6d73656cull };
    ZorvidSound* sound = nullptr; // owned by the synthesiser
};
