#pragma once

// A synthesiser with hand-made recordings, for the engine's tests: no data files needed.

#include "engine/EngineClock.h"
#include "processor/ParameterTable.h"
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "engine/ZorvidVoice.h"
#include "tests/support/ScriptedRandom.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace engine_test
{
/** Gives one slot `length` samples made by a function of the sample index. */
inline void fillSlot(SampleSlot& slot, int64_t length, const std::function<float(int64_t)>& sampleAt)
{
    slot.offset = 1;
    slot.length = length;
    slot.loadedLength = length;
    slot.samples = std::make_unique<float[]>((size_t) length);
    for (int64_t i = 0; i < length; ++i)
        slot.samples[(size_t) i] = sampleAt(i);
}

/** Every slot k of the fret holds the constant k + 1, so the output names the slot it came from. */
inline void fillNamedSlots(FretEntry& fret, int64_t length)
{
    for (int k = 0; k < kSlotsPerFret; ++k)
        fillSlot(fret.slots[k], length, [k](int64_t) { return (float) (k + 1); });
}

/** Set 1 and 2 DI hold a ramp (sample i is i), their MIC ambient the constant 1; everything else is 0. */
inline void fillRampSlots(FretEntry& fret, int64_t length)
{
    for (int k = 0; k < kSlotsPerFret; ++k)
        fillSlot(fret.slots[k], length, [](int64_t) { return 0.0f; });
    for (int first : { 0, 3 })
    {
        fillSlot(fret.slots[first], length, [](int64_t i) { return (float) i; });
        fillSlot(fret.slots[first + 2], length, [](int64_t) { return 1.0f; });
    }
}

/** The read position from a ramp render with DI mix 100, MIC 0, ambient 100:
    left = (P - 1) g and right = (P + 1) g for any gain g. */
inline double readPosition(double left, double right)
{
    return (right + left) / (right - left);
}

/** A synthesiser with voices, parameters, consent, a manual clock, a scripted random source
    and one sound whose note map points every note at the fret entry of its string. */
struct EngineFixture
{
    explicit EngineFixture(int numVoices = 4, double sampleRate = 96000.0)
    {
        synth.parameters = params.refs;
        synth.setClock(&clock);
        synth.setRandom(&random);
        synth.telemetryAccepted = true;
        for (int i = 0; i < numVoices; ++i)
            synth.addVoice(new ZorvidVoice(&synth));
        sound = new ZorvidSound(&synth);
        synth.addSound(sound);
        synth.setCurrentPlaybackSampleRate(sampleRate);

        // Quiet defaults that keep the arithmetic plain: no detune or attack skip, full volume.
        set(Param::detune, 0);
        set(Param::attack, 0);
        set(Param::volume, 100);
        set(Param::style, 2);
        set(Param::picking, 2);
        for (int s = 0; s < kNumStrings; ++s)
        {
            frets[s].stringNumber = s;
            frets[s].stringNumberUnused = s;
        }
    }

    void set(Param::Index index, int value) { params.setValue(index, value); }

    /** Points every note of the table at the fret entry of one string. */
    void mapAllNotesTo(int stringNumber)
    {
        auto& table = sound->getNoteTable();
        for (auto& e : table.entries)
            e.fretEntry = &frets[stringNumber];
        sound->entryCounts[0] = kNoteTableEntries;
    }

    ZorvidVoice* voice(int index) const { return synth.getZorvidVoice(index); }

    /** The voice that plays a note, or null. */
    ZorvidVoice* voiceFor(int note) const
    {
        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (auto* v = synth.getZorvidVoice(i); v != nullptr && v->getCurrentlyPlayingNote() == note)
                return v;
        return nullptr;
    }

    /** Renders n samples of the whole synthesiser, double precision, no MIDI. */
    juce::AudioBuffer<double> render(int numSamples)
    {
        juce::AudioBuffer<double> buffer(2, numSamples);
        buffer.clear();
        synth.renderNextBlock(buffer, juce::MidiBuffer(), 0, numSamples);
        return buffer;
    }

    OwnedParameterSet params;
    TamselSynthesiser synth;
    ManualEngineClock clock;
    ScriptedRandom random;
    ZorvidSound* sound = nullptr; // owned by the synthesiser
    FretEntry frets[kNumStrings];
};
} // namespace engine_test
