// A sounding voice plays the recordings it chose at its start, whatever later happens
// to its note-map entry: a rebuilt map clears the entries, and a newer note on the same
// entry writes its own choice there.

#include "support/EngineFixture.h"
#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine_test;

namespace
{
/** Renders one voice alone for n samples. */
juce::AudioBuffer<double> renderVoice(ZorvidVoice& voice, int numSamples)
{
    juce::AudioBuffer<double> buffer(2, numSamples);
    buffer.clear();
    voice.renderNextBlock(buffer, 0, numSamples);
    return buffer;
}

/** The slot a voice's next sample comes from: with DI alone heard, slot k gives k + 1 times
    the level (the named slots are constant, the volume is full and the curve factor 1). */
double heardSlotValue(ZorvidVoice& voice)
{
    const double level = voice.getLevel();
    return level > 0.0 ? renderVoice(voice, 1).getSample(0, 0) / level : 0.0;
}

void hearDiAlone(EngineFixture& f)
{
    f.set(Param::di_mix, 100);
    f.set(Param::mic_mix, 0);
    f.set(Param::mic2_mix, 0);
}
} // namespace

TEST(VoiceOwnSets, RingingNoteDecaysWithItsReleaseAcrossANoteMapRebuild)
{
    ScopedInstrumentDataReset reset;
    auto& data = getInstrumentData();
    data.records.reset(new InstrumentRecord[1]());
    data.count = 1;
    data.indexLoaded = true;
    for (auto& string : data.records[0].frets)
        for (auto& fret : string)
            fret.slots[3].offset = 1; // every fret counts as recorded
    // With the default neck, note 52 is string 3, fret 2.
    fillNamedSlots(data.records[0].frets[3][2], 200000);

    EngineFixture f(1, 48000.0);
    hearDiAlone(f);
    f.sound->buildNoteMap();
    f.synth.noteOn(1, 52, 1.0f);
    auto* v = f.voiceFor(52);
    ASSERT_NE(v, nullptr);
    f.render(256);

    f.sound->buildNoteMap(); // releases every voice and clears the entries' chosen sets
    ASSERT_TRUE(v->isReleasing());
    const double ratio = v->releaseFactorFor(f.params.refs.get(Param::release));
    const auto out = f.render(512);
    for (int i = 1; i < 512; i += 97)
        EXPECT_NEAR(out.getSample(0, i) / out.getSample(0, i - 1), ratio, 1e-9)
            << "sample " << i << ": the note keeps its recording and decays, no constant run";
}

TEST(VoiceOwnSets, TwoVoicesOnOneEntryKeepTheirOwnSets)
{
    struct Case
    {
        int firstNote, secondNote;
        bool firstMuted, secondMuted;
        int firstPicking, secondPicking;
        double firstSlotValue; // what the first note hears, before and after the second starts
        const char* why;
    };
    const double damping60 = (60 % 50) / 49.0;
    const Case cases[] = {
        { 36, 38, true, false, 2, 2, (13.0 * (1 - damping60) + 33.0 * damping60) * 1.4,
          "notes below 40 share entry 5: a muted note stays muted when an open one starts" },
        { 80, 78, false, false, 2, 3, 1.0,
          "notes from 77 share one entry: a down-stroke keeps set 1 when an up-stroke starts" },
        { 52, 52, false, false, 2, 3, 1.0,
          "a repeated note shares its entry with its decaying predecessor, which keeps its down-stroke set" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f(2);
        fillNamedSlots(f.frets[3], 100000);
        f.mapAllNotesTo(3);
        hearDiAlone(f);
        f.set(Param::damping, 60);

        f.synth.notesMuted = c.firstMuted;
        f.set(Param::picking, c.firstPicking);
        f.synth.noteOn(1, c.firstNote, 1.0f);
        auto* first = f.voiceFor(c.firstNote);
        ASSERT_NE(first, nullptr) << c.why;
        EXPECT_NEAR(heardSlotValue(*first), c.firstSlotValue, 1e-9) << c.why;

        f.synth.notesMuted = c.secondMuted;
        f.set(Param::picking, c.secondPicking);
        f.synth.noteOn(1, c.secondNote, 1.0f);
        ASSERT_TRUE(first->isActive()) << c.why;
        EXPECT_NEAR(heardSlotValue(*first), c.firstSlotValue, 1e-9) << c.why;
    }
}
