// Every demo phrase of the generated instrument, played through the synthesiser the way the
// demo player plays it, renders finite and audible audio.

#include "engine/EngineClock.h"
#include "engine/EngineRandom.h"
#include "engine/MidiPlayer.h"
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "engine/ZorvidVoice.h"
#include "processor/ParameterTable.h"
#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Builds a synthesiser with 96 voices and one sound at 48 kHz, driven by a manual clock and a
// seeded random source, so every run renders the same audio.
struct LoadedEngine
{
    LoadedEngine()
    {
        // The constructor body runs after all the members are built, so the clock and random
        // source passed here already exist.
        synth.parameters = params.refs;
        synth.setClock(&clock);
        synth.setRandom(&random);
        synth.telemetryAccepted = true;
        for (int i = 0; i < 96; ++i)
            synth.addVoice(new ZorvidVoice(&synth));
        sound = new ZorvidSound(&synth);
        synth.addSound(sound);
        synth.setCurrentPlaybackSampleRate(48000.0);
    }

    OwnedParameterSet params;
    TamselSynthesiser synth;
    ManualEngineClock clock;
    // Seed 1 gives the same random sequence on every run.
    XorShiftEngineRandom random { 1 };
    ZorvidSound* sound = nullptr;
};
} // namespace

TEST(DemoPhrases, EveryPhraseRendersFiniteAndAudible)
{
    // Short recordings, but all 25 frets: the phrases reach beyond the two frets of the
    // smallest fixture instrument.
    ScopedInstrumentDataReset reset;
    const auto dir = InstrumentFixture::makeTemporaryFolder("tamsel-demo-instrument");
    ASSERT_TRUE(InstrumentFixture::runGenerator({ "--tiny", "--frets", "25", "--output", dir.getFullPathName() }));
    const auto folder = dir.getFullPathName() + "/";

    LoadedEngine e;
    // setSampleFolder is given a copy, so folder stays as the generator wrote it.
    auto adopted = folder;
    ASSERT_TRUE(e.sound->setSampleFolder(adopted));
    e.sound->loadInstrumentIndex();
    // An index with no entries would leave every phrase silent, so the test stops here.
    ASSERT_GT(e.sound->entryCounts[0], 0);

    constexpr double rate = 48000.0;
    constexpr int block = 512;
    juce::AudioBuffer<float> buffer(2, block);
    double phraseStartMs = 100000.0; // the clock only moves forward, across phrases too
    // The phrases are preset-00.mid through preset-12.mid.
    for (int p = 0; p < 13; ++p)
    {
        const auto name = juce::String::formatted("preset-%02d.mid", p);
        juce::MidiMessageSequence phrase;
        ASSERT_TRUE(MidiPlayer::readFirstTrack(juce::File(folder + name), phrase)) << name;
        // Rendering runs one second past the last event so that released notes can sound out.
        const double end = phrase.getEndTime() + 1.0;

        double peak = 0.0;
        bool finite = true;
        int next = 0;
        // For example, a phrase ending at 2 s gives an end of 3 s, which the loop covers in 282
        // blocks of 512 samples.
        for (int64_t pos = 0; (double) pos / rate < end; pos += block)
        {
            // The demo thread's calls, at block resolution.
            while (next < phrase.getNumEvents()
                   && phrase.getEventPointer(next)->message.getTimeStamp() * rate < (double) (pos + block))
                MidiPlayer::playEvent(e.synth, phrase.getEventPointer(next++)->message);
            // The clock follows the rendered position from this phrase's start.
            e.clock.setMilliseconds(phraseStartMs + (double) pos * 1000.0 / rate);
            buffer.clear();
            {
                // Rendering holds renderLock, as the demo player's calls expect.
                const juce::ScopedLock renderLocked(e.synth.renderLock);
                e.synth.renderNextBlock(buffer, juce::MidiBuffer(), 0, block);
            }
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                {
                    const float v = buffer.getSample(ch, i);
                    finite = finite && std::isfinite(v);
                    peak = std::max(peak, (double) std::abs(v));
                }
        }
        // The next phrase starts one second after this phrase's rendering ends, so the clock keeps
        // rising.
        phraseStartMs += end * 1000.0 + 1000.0;
        EXPECT_TRUE(finite) << name;
        EXPECT_GT(peak, 0.001) << name << " is silent";
        // Voices are reset and notes unmuted so that each phrase starts from a quiet synthesiser.
        e.synth.resetVoices();
        e.synth.notesMuted = false;
    }
}
