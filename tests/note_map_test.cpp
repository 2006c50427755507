/*
 * Tests how ZorvidSound::buildNoteMap lays the frets of one instrument record onto consecutive
 * note-table entries, and how NoteTablePool keeps the tables of live sounds. NoteMapFixture wires
 * a TamselSynthesiser to a fresh parameter set and a single CountingVoice, then builds the sound.
 * makeInstrument writes the instrument data that buildNoteMap reads, so each test calls it after
 * constructing the fixture and before the rebuild. The neck parameters are set between those two
 * steps, and the voice's stop count shows whether a rebuild released the voices.
 */
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "processor/ParameterTable.h"
#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Counts how often the synthesiser stops it. */
class CountingVoice : public juce::SynthesiserVoice
{
public:
    // Accepts every sound, so the synthesiser may hand this voice any note; the other overrides do
    // nothing, which leaves stopNote as the only call the tests observe.
    bool canPlaySound(juce::SynthesiserSound*) override { return true; }
    void startNote(int, float, juce::SynthesiserSound*, int) override {}
    // Counts every call, with or without tail-off, so a test can tell how many times the
    // synthesiser released the voice.
    void stopNote(float, bool) override { ++stops; }
    void pitchWheelMoved(int) override {}
    void controllerMoved(int, int) override {}
    void renderNextBlock(juce::AudioBuffer<float>&, int, int) override {}

    int stops = 0;
};

struct NoteMapFixture
{
    // Declared first, so it is constructed before and destroyed after every other member,
    // bracketing the synthesiser and the sound.
    ScopedInstrumentDataReset reset;
    OwnedParameterSet parameters;
    TamselSynthesiser synth;
    // Handed to the synthesiser by addVoice in the constructor, which then owns it; the fixture
    // keeps only this raw pointer to read stops.
    CountingVoice* voice = new CountingVoice;
    // Created in the constructor body rather than with the other members, after the parameter refs
    // are bound and the voice is added.
    std::unique_ptr<ZorvidSound> sound;

    NoteMapFixture()
    {
        synth.parameters = parameters.refs;
        synth.addVoice(voice);
        sound = std::make_unique<ZorvidSound>(&synth);
    }

    /** One record whose strings are recorded up to the given frets (-1: not at all). */
    static void makeInstrument(const int (&lastFretPerString)[kNumStrings])
    {
        auto& data = getInstrumentData();
        // The trailing () value-initialises the record, so every fret slot not set below keeps a
        // zero offset.
        data.records.reset(new InstrumentRecord[1]());
        data.count = 1;
        data.indexLoaded = true;
        // A lastFret of -1 skips that string's inner loop entirely; a value of 24 marks frets 0
        // through 24, which is 25 frets.
        for (int s = 0; s < kNumStrings; ++s)
            for (int f = 0; f <= lastFretPerString[s]; ++f)
                data.records[0].frets[s][f].slots[3].offset = 1;
    }
};

struct Segment
{
    int stringNumber, firstFret, lastFret;
};

// Seven strings, each recorded through fret 24.
constexpr int kFullNeck[kNumStrings] = { 24, 24, 24, 24, 24, 24, 24 };
} // namespace

TEST(NoteMap, NeckSettingsTable)
{
    struct Case
    {
        int necks[5]; // neck1 .. neck5
        int recorded[kNumStrings];
        std::vector<Segment> expected;
        const char* why;
    };
    // Each expected list is read as runs of consecutive table entries from kFirstMappedNote up.
    // With string 0 recorded to fret 24, every row adds up to 54 entries: the defaults give
    // 5+5+5+5+4+5+25, neck5 = 8 gives 5+13+2+4+5+25, and all necks at 8 give 5+13+8+8+8+7+5. The
    // last row, with every string ending at fret 10, gives 5+5+5+5+4+5+11 = 40.
    const Case cases[] = {
        { { 0, 0, 0, 0, 0 },
          { 24, 24, 24, 24, 24, 24, 24 },
          { { 6, 0, 4 }, { 5, 0, 4 }, { 4, 0, 4 }, { 3, 0, 4 }, { 2, 0, 3 }, { 1, 0, 4 }, { 0, 0, 24 } },
          "defaults: 54 entries, notes 35 to 88" },
        { { 0, 0, 0, 0, 8 },
          { 24, 24, 24, 24, 24, 24, 24 },
          { { 6, 0, 4 }, { 5, 0, 12 }, { 3, 3, 4 }, { 2, 0, 3 }, { 1, 0, 4 }, { 0, 0, 24 } },
          "neck5 = 8: string 5 to fret 12, w + 4 = 7 < 8 leaves string 4 out, string 3 from fret 3" },
        { { 8, 0, 0, 0, 0 },
          { 24, 24, 24, 24, 24, 24, 24 },
          { { 6, 0, 4 }, { 5, 0, 4 }, { 4, 0, 4 }, { 3, 0, 4 }, { 2, 0, 3 }, { 1, 0, 12 }, { 0, 8, 24 } },
          "neck1 moves the top pair: string 1 keeps more frets, string 0 starts higher" },
        { { 8, 8, 8, 8, 8 },
          { 24, 24, 24, 24, 24, 24, 24 },
          { { 6, 0, 4 }, { 5, 0, 12 }, { 4, 8, 15 }, { 3, 11, 18 }, { 2, 14, 21 }, { 1, 18, 24 }, { 0, 20, 24 } },
          "every window pushes the next; g = 21 would pass the neck's end and is pulled to 24 - 4" },
        { { 0, 0, 0, 0, 8 },
          { 24, 24, 24, 24, 24, 9, 24 },
          { { 6, 0, 4 }, { 5, 0, 9 }, { 4, 5, 7 }, { 3, 3, 4 }, { 2, 0, 3 }, { 1, 0, 4 }, { 0, 0, 24 } },
          "short data on string 5 (h = 9): v = 8 is pulled down to 5; w follows the unclamped v" },
        { { 0, 0, 0, 0, 0 },
          { 10, 10, 10, 10, 10, 10, 10 },
          { { 6, 0, 4 }, { 5, 0, 4 }, { 4, 0, 4 }, { 3, 0, 4 }, { 2, 0, 3 }, { 1, 0, 4 }, { 0, 0, 10 } },
          "string 0 ends at the last usable fret" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A fresh fixture per case, so the stop count and the table start from scratch.
        NoteMapFixture fx;
        NoteMapFixture::makeInstrument(c.recorded);
        // Maps the case's necks[0..4] onto neck1..neck5 in that order.
        const Param::Index necks[] = { Param::neck1, Param::neck2, Param::neck3, Param::neck4, Param::neck5 };
        for (int i = 0; i < 5; ++i)
            fx.parameters.setValue(necks[i], c.necks[i]);

        fx.sound->buildNoteMap();

        const auto& record = getInstrumentData().records[0];
        const auto& table = fx.sound->getNoteTable();
        // k walks the table across all segments, so a segment out of place shifts every later
        // comparison.
        int k = 0;
        for (const auto& seg : c.expected)
            for (int f = seg.firstFret; f <= seg.lastFret; ++f, ++k)
                EXPECT_EQ(table.entries[k].fretEntry, &record.frets[seg.stringNumber][f])
                    << "entry " << k << " (note " << k + kFirstMappedNote << ") should be string " << seg.stringNumber
                    << " fret " << f;
        // The count for instrument 0 must equal the number of entries the segments filled.
        EXPECT_EQ(fx.sound->entryCounts[0], k);
        // Every entry past the filled ones must stay empty.
        for (; k < kNoteTableEntries; ++k)
            EXPECT_EQ(table.entries[k].fretEntry, nullptr) << "entry " << k;
        EXPECT_EQ(fx.voice->stops, 1) << "the voices are released before a rebuild";
    }
}

TEST(NoteMap, DefaultsMapNotes35To88)
{
    NoteMapFixture fx;
    NoteMapFixture::makeInstrument(kFullNeck);
    fx.sound->buildNoteMap();
    const auto& table = fx.sound->getNoteTable();
    // Five strings of 5 frets, one of 4 and string 0's 25 make the 54.
    EXPECT_EQ(fx.sound->entryCounts[0], 54);
    // Entry 53, the last of the 54, is string 0's fret 24; reaching it through 88 -
    // kFirstMappedNote ties the first mapped note to 35.
    EXPECT_EQ(table.entries[88 - kFirstMappedNote].fretEntry, &getInstrumentData().records[0].frets[0][24]);
    EXPECT_EQ(table.entries[89 - kFirstMappedNote].fretEntry, nullptr);
}

TEST(NoteMap, RebuildClearsChoicesAndSoundingFlags)
{
    NoteMapFixture fx;
    NoteMapFixture::makeInstrument(kFullNeck);
    // Taken by reference before the rebuild, so the checks below read the same entry that the
    // rebuild clears.
    auto& entry = fx.sound->getNoteTable().entries[10];
    SampleSlot dummy;
    // Every pointer of every layer and mute set points at one local slot; afterwards the layers
    // are checked only for di, the mute sets for all three pointers.
    for (auto& layer : entry.layers)
        layer = { &dummy, &dummy, &dummy };
    for (auto& mute : entry.muteSets)
        mute = { &dummy, &dummy, &dummy };
    // sounding is atomic and is read back with load() below.
    entry.sounding = 1;

    fx.sound->buildNoteMap();

    for (const auto& layer : entry.layers)
        EXPECT_EQ(layer.di, nullptr) << "each layer's DI choice is cleared";
    for (const auto& mute : entry.muteSets)
        EXPECT_TRUE(mute.di == nullptr && mute.micDirect == nullptr && mute.micAmbient == nullptr)
            << "all six mute references";
    EXPECT_EQ(entry.sounding.load(), 0);
}

TEST(NoteMap, EdgeCases)
{
    {
        NoteMapFixture fx;
        // Every string has fret 0 only; the rebuild still stops the voices once, clears a stale
        // entry and leaves the count at 0.
        const int fretZeroOnly[kNumStrings] = { 0, 0, 0, 0, 0, 0, 0 };
        NoteMapFixture::makeInstrument(fretZeroOnly);
        // A stale pointer placed before the rebuild shows whether the table was cleared.
        fx.sound->getNoteTable().entries[3].fretEntry = &getInstrumentData().records[0].frets[0][0];
        fx.sound->buildNoteMap();
        EXPECT_EQ(fx.voice->stops, 1) << "L below 1: the voices are stopped";
        EXPECT_EQ(fx.sound->getNoteTable().entries[3].fretEntry, nullptr) << "and the map stays empty";
        EXPECT_EQ(fx.sound->entryCounts[0], 0);
    }
    {
        NoteMapFixture fx;
        // makeInstrument is not called here, so the rebuild sees the instrument data as the
        // fixture's reset left it; the untouched stale pointer and zero stops show that it returns
        // before touching the voices or the table.
        FretEntry outside;
        fx.sound->getNoteTable().entries[3].fretEntry = &outside;
        fx.sound->buildNoteMap();
        EXPECT_EQ(fx.voice->stops, 0) << "no instrument data: not even the voices change";
        EXPECT_EQ(fx.sound->getNoteTable().entries[3].fretEntry, &outside);
    }
}

TEST(NoteTablePool, RecordsTheSoundsTables)
{
    // A process-wide instance, so the test empties it again before the fill and after it.
    auto& pool = NoteTablePool::instance();
    NoteTable a, b;
    EXPECT_TRUE(pool.add(&a));
    EXPECT_FALSE(pool.isEmpty());
    EXPECT_TRUE(pool.add(&b));
    EXPECT_TRUE(pool.remove(&a));
    // A second remove of the same table reports false.
    EXPECT_FALSE(pool.remove(&a)) << "a table is recorded once";
    EXPECT_TRUE(pool.remove(&b));
    ASSERT_TRUE(pool.isEmpty()) << "the fill below counts from an empty pool";

    std::vector<NoteTable*> added;
    std::vector<std::unique_ptr<NoteTable>> tables;
    // Adds fresh tables until add refuses one; the refused table is kept in tables but not in
    // added, so only accepted tables are removed later.
    for (;;)
    {
        tables.push_back(std::make_unique<NoteTable>());
        if (! pool.add(tables.back().get()))
            break;
        added.push_back(tables.back().get());
    }
    EXPECT_EQ(added.size(), size_t(NoteTablePool::kCapacity)) << "the pool takes exactly its capacity";
    {
        TamselSynthesiser synth;
        // Constructed while the pool is full.
        ZorvidSound sound(&synth); // a full pool still gives the sound its table
        EXPECT_EQ(sound.getNoteTable().instrumentEnabled[0], 1);
        EXPECT_EQ(sound.getNoteTable().instrumentEnabled[1], 0) << "only instrument 0 is enabled";
    }
    // Empties the pool again for the last block and for later tests.
    for (auto* t : added)
        pool.remove(t);

    {
        TamselSynthesiser synth;
        auto sound = std::make_unique<ZorvidSound>(&synth);
        // The address is kept after the sound is destroyed only to ask the pool whether it still
        // holds that pointer.
        auto* table = &sound->getNoteTable();
        sound.reset();
        EXPECT_FALSE(pool.remove(table)) << "a destroyed sound leaves no table in the pool";
    }
}
