/*
 * Checks how ZorvidSound loads an instrument from a folder of Instrument.N.SorvaneData files into
 * the process-wide instrument data. File 0 is the index, holding names, paths and per-slot offsets
 * and lengths; the sample files are read slot by slot through loadSampleSlot. Tests copy the tiny
 * instrument into temporary folders, damage files with the 32-bit read, write and truncate
 * helpers, then load and check what reached memory and the note table. The order the tests follow
 * is to adopt the folder with setSampleFolder and then call loadInstrumentIndex. The first
 * successful load reads the files; a later call only rebuilds the note map.
 */
#include "engine/DataFormat.h"
#include "engine/InstrumentLoader.h"
#include "engine/Scrambler.h"
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "processor/ParameterTable.h"
#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
juce::File dataFile(const juce::File& folder, int n)
{
    return folder.getChildFile("Instrument." + juce::String(n) + ".SorvaneData");
}

int32_t readInt32At(const juce::File& file, int64_t position)
{
    // Opens a fresh stream on each call; juce::InputStream::readInt reads little-endian.
    juce::FileInputStream in(file);
    in.setPosition(position);
    return in.readInt();
}

void writeInt32At(const juce::File& file, int64_t position, int32_t value)
{
    // juce::FileOutputStream keeps an existing file and starts at its end, so the setPosition
    // below makes the write overwrite four bytes in place.
    juce::FileOutputStream out(file);
    out.setPosition(position);
    out.writeInt(value);
}

void truncateFile(const juce::File& file, int64_t size)
{
    juce::FileOutputStream out(file);
    out.setPosition(size);
    // Cuts the file at the current position, which is size.
    out.truncate();
}

/** A sound on a synthesiser with default parameters, and the process-wide data reset around it. */
struct LoadingFixture
{
    ScopedInstrumentDataReset reset;
    OwnedParameterSet parameters;
    TamselSynthesiser synth;
    std::unique_ptr<ZorvidSound> sound;

    // The sound is created here, after the synthesiser has its parameters, and is owned through
    // unique_ptr.
    LoadingFixture()
    {
        synth.parameters = parameters.refs;
        sound = std::make_unique<ZorvidSound>(&synth);
    }

    bool adopt(const juce::File& folder)
    {
        auto text = folder.getFullPathName();
        return sound->setSampleFolder(text);
    }

    InstrumentRecord& record() { return getInstrumentData().records[0]; }
};

/** Positions in the tiny index file, read from its own fields. */
struct IndexLayout
{
    // count and nameLength are fixed offsets in the tiny index; the other fields follow
    // variable-length strings and are found in the constructor.
    int64_t count = 2048, nameLength = 2052, pathLength = 0, value = 0, firstSlot = 0, lastSlotLength = 0;

    explicit IndexLayout(const juce::File& index)
    {
        // Each string is a 32-bit length followed by its bytes. Example: a name length of 30 puts
        // the path length at 2052 + 4 + 30 = 2086.
        pathLength = nameLength + 4 + readInt32At(index, nameLength);
        value = pathLength + 4 + readInt32At(index, pathLength);
        // The first slot's offset field is the four bytes right after the value field.
        firstSlot = value + 4;
        // Assumes the file ends with the last slot record; its length field starts four bytes into
        // that record.
        lastSlotLength = index.getSize() - DataFormat::kIndexSlotBytes + 4;
    }
};

// True when every loaded sample is finite and no larger than limit in magnitude; an empty slot
// passes.
bool allSamplesFinite(const SampleSlot& slot, float limit)
{
    for (int64_t i = 0; i < slot.loadedLength; ++i)
        if (! std::isfinite(slot.samples[i]) || std::abs(slot.samples[i]) > limit)
            return false;
    return true;
}
} // namespace

TEST(InstrumentLoading, TinyInstrumentLoadsEveryWrittenSlot)
{
    LoadingFixture fx;
    const juce::File folder(InstrumentFixture::tinyInstrumentFolder());
    ASSERT_TRUE(fx.adopt(folder));
    ASSERT_TRUE(fx.sound->isInstrumentInstalled());
    fx.sound->loadInstrumentIndex();

    const auto& data = getInstrumentData();
    ASSERT_TRUE(data.indexLoaded);
    ASSERT_EQ(data.count, 1);
    EXPECT_STREQ(fx.record().name, "Tamsel Test Instrument") << "names are descrambled";
    EXPECT_STREQ(fx.record().path, "tamsel/demo");
    EXPECT_EQ(fx.sound->lastUsableFret(), 1);

    int written = 0;
    for (int s = 0; s < kNumStrings; ++s)
    {
        for (int f = 0; f < kNumFrets; ++f)
        {
            const auto& fret = fx.record().frets[s][f];
            EXPECT_EQ(fret.stringNumber, s);
            EXPECT_EQ(fret.fretNumber, f);
            for (int i = 0; i < kStoredSlotsPerFret; ++i)
            {
                const auto& slot = fret.slots[kStoredSlots[i]];
                // A zero offset marks a slot with no data, and such a slot must stay unallocated.
                if (slot.offset == 0)
                {
                    EXPECT_EQ(slot.samples, nullptr);
                    continue;
                }
                ++written;
                ASSERT_NE(slot.samples, nullptr) << "string " << s << " fret " << f << " slot " << kStoredSlots[i];
                EXPECT_EQ(slot.loadedLength, slot.length);
                // The scrambled stretch of long slots would show up as huge or NaN floats.
                EXPECT_TRUE(allSamplesFinite(slot, 0.3f))
                    << "string " << s << " fret " << f << " slot " << kStoredSlots[i];
            }
        }
    }
    // Every stored slot of frets 0 and 1 is written on every string.
    EXPECT_EQ(written, kNumStrings * 2 * kStoredSlotsPerFret);
    EXPECT_STREQ(fx.record().frets[5][0].slots[0].label, "STRING 5 FRET 00 FINGER DOWN DI") << "labels are descrambled";

    // Note 40 is entry 5: string 5, fret 0, whose recordings are in memory.
    const auto& entry = fx.sound->getNoteTable().entries[40 - kFirstMappedNote];
    ASSERT_EQ(entry.fretEntry, &fx.record().frets[5][0]);
    EXPECT_NE(entry.fretEntry->slots[3].samples, nullptr);
    // Slot 0 is longer than the scramble threshold, so this check covers the descrambled stretch
    // of a real file.
    EXPECT_GT(entry.fretEntry->slots[0].loadedLength, DataFormat::kScrambleMinLength);
    EXPECT_EQ(fx.sound->entryCounts[0], 31) << "two frets on string 0 with the default neck";
}

TEST(InstrumentLoading, SecondLoadReadsNoFileAndOnlyRebuildsTheMap)
{
    LoadingFixture fx;
    const auto folder = InstrumentFixture::makeTemporaryFolder("tamsel-second-load");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
    ASSERT_TRUE(fx.adopt(folder));
    fx.sound->loadInstrumentIndex();
    ASSERT_TRUE(getInstrumentData().indexLoaded);
    const auto* records = getInstrumentData().records.get();
    const auto* samples = fx.record().frets[5][0].slots[0].samples.get();

    // With the folder gone, any attempt to reread would fail, so the unchanged pointers below show
    // that nothing was read.
    ASSERT_TRUE(folder.deleteRecursively()) << "any file read now would fail";
    auto& beyondTheMap = fx.sound->getNoteTable().entries[100];
    // A stale entry planted beyond the mapped range must be cleared by the rebuild.
    beyondTheMap.fretEntry = &fx.record().frets[0][0];
    fx.sound->loadInstrumentIndex();

    EXPECT_EQ(getInstrumentData().records.get(), records);
    EXPECT_EQ(fx.record().frets[5][0].slots[0].samples.get(), samples);
    EXPECT_EQ(beyondTheMap.fretEntry, nullptr) << "the map was rebuilt";
    EXPECT_EQ(fx.sound->getNoteTable().entries[5].fretEntry, &fx.record().frets[5][0]);
}

TEST(InstrumentLoading, FailedIndexLeavesTheWayOpenForALaterLoad)
{
    LoadingFixture fx;
    const auto folder = InstrumentFixture::makeTemporaryFolder("tamsel-late-index");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
    ASSERT_TRUE(fx.adopt(folder));
    const auto index = dataFile(folder, 0);
    const auto saved = folder.getChildFile("index.saved");
    // Moving the index away, rather than deleting it, lets the test put back the same file later.
    ASSERT_TRUE(index.moveFileTo(saved));

    fx.sound->loadInstrumentIndex();
    EXPECT_FALSE(getInstrumentData().indexLoaded) << "a missing index must not mark the data loaded";
    // No record array is left behind, so the later load starts from scratch instead of being
    // skipped as a second load.
    EXPECT_EQ(getInstrumentData().records, nullptr);

    // Then the download completes: the next load reads the files.
    ASSERT_TRUE(saved.moveFileTo(index));
    fx.sound->loadInstrumentIndex();
    EXPECT_TRUE(getInstrumentData().indexLoaded);
    ASSERT_NE(getInstrumentData().records, nullptr);
    EXPECT_NE(fx.record().frets[0][1].slots[67].samples, nullptr);
}

TEST(InstrumentLoading, SlotReadsAroundTheScrambleThreshold)
{
    LoadingFixture fx;
    struct Case
    {
        int64_t length;
        bool scrambledInFile;
        const char* why;
    };
    const Case cases[] = {
        { 10000, false, "exactly 10,000 samples are stored plain" },
        { 10001, true, "from 10,001 samples bytes 20,000 to 24,999 are scrambled" },
        { 30000, true, "a long slot: only those 5,000 bytes" },
    };
    const auto folder = InstrumentFixture::makeTemporaryFolder("tamsel-threshold");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<float> pattern(static_cast<size_t>(c.length));
        for (size_t i = 0; i < pattern.size(); ++i)
            pattern[i] = static_cast<float>(std::sin(0.01 * static_cast<double>(i)) * 0.25);
        std::vector<uint8_t> bytes(pattern.size() * 4);
        std::memcpy(bytes.data(), pattern.data(), bytes.size()); // little-endian host, as the format
        if (c.scrambledInFile)
            scrambleBytes(bytes.data() + 20000, 5000, DataFormat::kSampleKey);

        // Two copies: the second read of a loaded slot only moves past its data.
        const auto file = folder.getChildFile("slot" + juce::String(c.length));
        {
            juce::FileOutputStream out(file);
            out.write(bytes.data(), bytes.size());
            out.write(bytes.data(), bytes.size());
            out.writeInt(12345);
        }
        FILE* f = std::fopen(file.getFullPathName().toRawUTF8(), "rb");
        ASSERT_NE(f, nullptr);
        SampleSlot slot;
        // Any non-zero offset marks the slot as holding data; the read starts at the stream's
        // current position.
        slot.offset = 1;
        slot.length = c.length;
        ASSERT_TRUE(fx.sound->loadSampleSlot(slot, f));
        ASSERT_NE(slot.samples, nullptr);
        EXPECT_EQ(slot.loadedLength, c.length);
        // The loaded floats must match the unscrambled pattern byte for byte.
        EXPECT_EQ(0, std::memcmp(slot.samples.get(), pattern.data(), bytes.size()));

        const auto* first = slot.samples.get();
        // A slot that is already loaded keeps its buffer, but the stream must still move past its
        // bytes.
        EXPECT_TRUE(fx.sound->loadSampleSlot(slot, f));
        EXPECT_EQ(slot.samples.get(), first) << "a loaded slot keeps its samples";
        int32_t tail = 0;
        // The marker written after the second copy proves that the position is exactly at its end.
        ASSERT_EQ(std::fread(&tail, 4, 1, f), 1u);
        EXPECT_EQ(tail, 12345) << "and the file position moved past the second copy";
        std::fclose(f);
    }
}

TEST(InstrumentLoading, SlotReadsThatMustNotHappen)
{
    LoadingFixture fx;
    const auto file = InstrumentFixture::makeTemporaryFolder("tamsel-slot").getChildFile("short");
    {
        juce::FileOutputStream out(file);
        for (int i = 0; i < 100; ++i)
            out.writeFloat(0.5f);
    }
    struct Case
    {
        int64_t offset, length;
        bool result;
        const char* why;
    };
    const Case cases[] = {
        { 0, 50, true, "offset 0: no data, nothing read" },
        { 1, 100, true, "exactly the bytes the file holds" },
        { 1, 101, false, "one sample past the end: refused before allocating" },
        { 1, 0x7fffffff, false, "a corrupt length must not allocate 8 GB" },
        { -5, 10, false, "negative offsets are impossible" },
        { 1, -1, false, "negative lengths are impossible" },
    };
    for (const auto& c : cases)
    {
        FILE* f = std::fopen(file.getFullPathName().toRawUTF8(), "rb");
        ASSERT_NE(f, nullptr);
        SampleSlot slot;
        slot.offset = c.offset;
        slot.length = c.length;
        EXPECT_EQ(fx.sound->loadSampleSlot(slot, f), c.result) << c.why;
        // Samples exist only after a successful read of a slot with data.
        EXPECT_EQ(slot.samples != nullptr, c.result && c.offset != 0) << c.why;
        // A successful read leaves the stream after the 400 bytes; a refused or empty read leaves
        // it at the start.
        EXPECT_EQ(std::ftell(f), c.result && c.offset != 0 ? 400 : 0) << c.why;
        std::fclose(f);
    }
}

TEST(InstrumentLoading, LastUsableFret)
{
    struct Mark
    {
        int stringNumber, fret, slot;
    };
    struct Case
    {
        std::vector<Mark> marks;
        int32_t instrument;
        int expected;
        const char* why;
    };
    std::vector<Mark> toSeven;
    const int slots[] = { 3, 23, 39, 55, 71 };
    for (int f = 0; f <= 7; ++f)
        toSeven.push_back({ f % kNumStrings, f, slots[f % 5] });
    toSeven.push_back({ 2, 9, 3 }); // beyond the gap at fret 8: does not count
    std::vector<Mark> all;
    for (int f = 0; f < kNumFrets; ++f)
        all.push_back({ 6, f, 71 });

    const Case cases[] = {
        { {}, 0, -1, "no fret recorded: -1, nothing is mapped" },
        { { { 3, 0, 23 } }, 0, 0, "only fret 0, through the second pickup block" },
        { { { 3, 0, 4 } }, 0, -1, "only set 2's DI slots count" },
        { toSeven, 0, 7, "every string and pickup block counts; the first gap ends the neck" },
        { all, 0, 24, "a complete neck" },
        { all, 1, 0, "an instrument without a record" },
    };
    for (const auto& c : cases)
    {
        LoadingFixture fx;
        auto& data = getInstrumentData();
        data.records.reset(new InstrumentRecord[1]());
        data.count = 1;
        for (const auto& m : c.marks)
            data.records[0].frets[m.stringNumber][m.fret].slots[m.slot].offset = 7;
        // Selects which record lastUsableFret and buildNoteMap look at; index 1 lies past the
        // single record.
        fx.sound->instrument = c.instrument;
        EXPECT_EQ(fx.sound->lastUsableFret(), c.expected) << c.why;

        // A neck shorter than one fret maps nothing: every note stays silent.
        if (c.instrument != 0)
            continue; // no record: the map is not touched at all
        FretEntry stale;
        // A pointer planted in entry 7 must be cleared when the neck maps nothing, or a note would
        // play freed or stale data.
        fx.sound->getNoteTable().entries[7].fretEntry = &stale;
        fx.sound->buildNoteMap();
        const bool mapped =
            fx.sound->getNoteTable().entries[7].fretEntry != nullptr || fx.sound->entryCounts[c.instrument] > 0;
        EXPECT_EQ(mapped, c.expected >= 1) << c.why;
    }
    LoadingFixture fx;
    // With no record array, lastUsableFret returns 0, not -1.
    EXPECT_EQ(fx.sound->lastUsableFret(), 0) << "no record array at all";
}

TEST(InstrumentLoading, MalformedIndexFilesLeaveTheInstrumentUnloaded)
{
    const auto tiny = dataFile(juce::File(InstrumentFixture::tinyInstrumentFolder()), 0);
    ASSERT_TRUE(tiny.existsAsFile());
    // Offsets are read from the pristine tiny index before any copy is damaged.
    const IndexLayout at(tiny);
    const auto size = tiny.getSize();

    struct Case
    {
        const char* name;
        std::function<void(const juce::File&)> damage;
        bool loads;
        const char* why;
    };
    const Case cases[] = {
        { "intact", [](const juce::File&) {}, true, "the control case" },
        { "trailing bytes", [](const juce::File& f) { f.appendText("extra"); }, true,
          "bytes after the last record are ignored" },
        { "cut in block 1", [](const juce::File& f) { truncateFile(f, 1000); }, false, "short header" },
        { "cut in the count", [&](const juce::File& f) { truncateFile(f, at.count + 2); }, false, "short count" },
        { "cut in the name", [&](const juce::File& f) { truncateFile(f, at.nameLength + 8); }, false, "short name" },
        { "one byte short", [&](const juce::File& f) { truncateFile(f, size - 1); }, false, "the last label is short" },
        { "count 0", [&](const juce::File& f) { writeInt32At(f, at.count, 0); }, false, "no record: nothing to play" },
        { "count -1", [&](const juce::File& f) { writeInt32At(f, at.count, -1); }, false, "negative count" },
        { "count 2", [&](const juce::File& f) { writeInt32At(f, at.count, 2); }, false,
          "more records than the file holds" },
        { "count 101", [&](const juce::File& f) { writeInt32At(f, at.count, 101); }, false,
          "more records than instruments" },
        { "count huge", [&](const juce::File& f) { writeInt32At(f, at.count, 0x7fffffff); }, false,
          "no huge allocation" },
        { "name length -1", [&](const juce::File& f) { writeInt32At(f, at.nameLength, -1); }, false,
          "negative length" },
        { "name length 1024", [&](const juce::File& f) { writeInt32At(f, at.nameLength, 1024); }, false,
          "the 1024-byte field needs room for its NUL" },
        { "name length huge", [&](const juce::File& f) { writeInt32At(f, at.nameLength, 0x7fffffff); }, false,
          "field overflow" },
        { "path past the end", [&](const juce::File& f) { writeInt32At(f, at.pathLength, 1000); }, false,
          "the rest of the file is too short for the records" },
        { "negative offset", [&](const juce::File& f) { writeInt32At(f, at.firstSlot, -4); }, false,
          "offsets are never negative" },
        { "negative length", [&](const juce::File& f) { writeInt32At(f, at.lastSlotLength, -4); }, false,
          "lengths are never negative" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadingFixture fx;
        const auto folder = InstrumentFixture::makeTemporaryFolder("tamsel-bad-index");
        ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
        ASSERT_TRUE(fx.adopt(folder));
        c.damage(dataFile(folder, 0)); // after adoption: a damaged header would make the folder invalid
        fx.sound->loadInstrumentIndex();

        const auto& data = getInstrumentData();
        EXPECT_EQ(data.indexLoaded, c.loads) << c.why;
        // A failed load must leave no records behind.
        EXPECT_EQ(data.records != nullptr, c.loads) << c.why;
        // Entry 5 is mapped only after a successful load, so failed loads leave notes silent.
        EXPECT_EQ(fx.sound->getNoteTable().entries[5].fretEntry != nullptr, c.loads) << "notes stay silent: " << c.why;
    }
}

TEST(InstrumentLoading, DamagedSampleFilesLoadWhatTheyHold)
{
    // String 5 lives in file 6; its fret 0 starts the file, fret 1 slot 67 ends it.
    struct Case
    {
        const char* name;
        std::function<void(const juce::File&)> damage;
        bool firstLoaded, lastLoaded;
        const char* why;
    };
    const Case cases[] = {
        { "intact", [](const juce::File&) {}, true, true, "the control case" },
        { "cut in the header", [](const juce::File& f) { truncateFile(dataFile(f, 6), 1500); }, false, false,
          "a short header skips the file" },
        { "cut in the data", [](const juce::File& f) { truncateFile(dataFile(f, 6), dataFile(f, 6).getSize() / 2); },
          true, false, "slots before the cut load, the rest stays silent" },
        { "one byte short", [](const juce::File& f) { truncateFile(dataFile(f, 6), dataFile(f, 6).getSize() - 1); },
          true, false, "the last slot is one byte short" },
        { "wrong banner",
          [](const juce::File& f)
          {
              juce::FileOutputStream o(dataFile(f, 6));
              o.setPosition(3);
              o.writeByte('x');
          },
          false, false, "a file that fails the header test is skipped" },
        { "first offset past the end",
          [](const juce::File& f)
          {
              // Slot records run string by string and fret by fret, so skipping 5 strings of
              // records lands on string 5's first offset field.
              writeInt32At(dataFile(f, 0),
                           IndexLayout(dataFile(f, 0)).firstSlot
                               + 5 * kNumFrets * kStoredSlotsPerFret * DataFormat::kIndexSlotBytes,
                           0x7ffffff0);
          },
          false, false, "the seek would leave the file" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadingFixture fx;
        const auto folder = InstrumentFixture::makeTemporaryFolder("tamsel-bad-samples");
        ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
        ASSERT_TRUE(fx.adopt(folder));
        c.damage(folder); // after adoption, as a file damaged on disk later would be
        fx.sound->loadInstrumentIndex();
        // Damage to a sample file, or to a single slot offset, must not stop the index from
        // loading.
        ASSERT_TRUE(getInstrumentData().indexLoaded);

        EXPECT_EQ(fx.record().frets[5][0].slots[0].samples != nullptr, c.firstLoaded) << c.why;
        EXPECT_EQ(fx.record().frets[5][1].slots[67].samples != nullptr, c.lastLoaded) << c.why;
        // Each string has its own file, so damage to string 5's file must not reach string 4.
        EXPECT_NE(fx.record().frets[4][1].slots[67].samples, nullptr) << "other strings are not affected";
    }
}

TEST(InstrumentLoading, ReloadingAStringFillsOnlyItsMissingSlotsWithTheSameData)
{
    LoadingFixture fx;
    const auto folder = InstrumentFixture::makeTemporaryFolder("tamsel-reload");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
    ASSERT_TRUE(fx.adopt(folder));
    fx.sound->loadInstrumentIndex();
    ASSERT_TRUE(getInstrumentData().indexLoaded);

    // Drop every other stored slot of string 5, keeping what they held.
    auto& frets = fx.record().frets[5];
    std::vector<std::vector<float>> dropped;
    std::vector<const float*> kept;
    for (int f = 0; f <= 1; ++f)
        for (int i = 0; i < kStoredSlotsPerFret; ++i)
        {
            auto& slot = frets[f].slots[kStoredSlots[i]];
            ASSERT_NE(slot.samples, nullptr);
            // Even-indexed stored slots are dropped and copied aside; odd ones keep their buffers
            // to test that loaded slots are skipped.
            if (i % 2 == 0)
            {
                dropped.emplace_back(slot.samples.get(), slot.samples.get() + slot.loadedLength);
                slot.samples.reset();
                slot.loadedLength = 0;
            }
            else
                kept.push_back(slot.samples.get());
        }

    // Reloads string 5; the checks below cover frets 0 and 1.
    fx.sound->loadStringSamples(5, 0, 1);

    size_t d = 0, k = 0;
    for (int f = 0; f <= 1; ++f)
        for (int i = 0; i < kStoredSlotsPerFret; ++i)
        {
            const auto& slot = frets[f].slots[kStoredSlots[i]];
            ASSERT_NE(slot.samples, nullptr) << "fret " << f << " slot " << kStoredSlots[i];
            if (i % 2 == 0)
            {
                const auto& before = dropped[d++];
                ASSERT_EQ(slot.loadedLength, (int64_t) before.size());
                // Each refilled slot must hold the bytes of its own earlier load, not those of a
                // neighbouring slot.
                EXPECT_EQ(0, std::memcmp(slot.samples.get(), before.data(), before.size() * sizeof(float)))
                    << "fret " << f << " slot " << kStoredSlots[i] << " reads its own data again";
            }
            else
                EXPECT_EQ(slot.samples.get(), kept[k++]) << "a loaded slot keeps its samples";
        }
}
