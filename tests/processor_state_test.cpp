// The processor state blob: 77 parameter values and the program, 312 bytes, native order.

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using processor_test::parameterById;
using processor_test::ProcessorFixture;
using processor_test::setById;

namespace
{
// Copies whole 4-byte values from offset on, in native byte order. A trailing partial value is
// dropped by the integer division: 315 bytes from offset 3 give 78 ints. The offset must not
// exceed the block size.
std::vector<int32_t> intsOf(const juce::MemoryBlock& block, size_t offset = 0)
{
    std::vector<int32_t> ints((block.getSize() - offset) / 4);
    std::memcpy(ints.data(), static_cast<const char*>(block.getData()) + offset, ints.size() * 4);
    return ints;
}

/** Puts every stored parameter on a value of its own, away from defaults and start values. */
void setDistinctValues(ProcessorFixture& f)
{
    // Walks every parameter by index, so the blob's order does not matter here.
    for (int i = 0; i < Param::count; ++i)
    {
        const auto& spec = parameterSpecs[(size_t) i];
        // Every parameter from cc_polyphony on holds a controller number. Each gets a different
        // one, so the controller map can tell them apart after a round trip.
        if (i >= Param::cc_polyphony)
            f.set((Param::Index) i, 40 + (i - Param::cc_polyphony)); // controllers 40 to 69, each its own
        else
            f.set((Param::Index) i, spec.maximum - (i % 2)); // near the top of each range
    }
    // Polyphony is snapped on load; ShortEmptyAndLongBlobs sees 32 read back as 64. So it gets a
    // value that survives the round trip unchanged.
    f.set(Param::polyphony, 64);
}

// Records every setLiveDisplay call in order. It reports no armed MIDI-learn control, and the
// download-page hooks do nothing.
class RecordingEditor : public TamselEditorAccess
{
public:
    void setLiveDisplay(bool animate) override { liveDisplay.push_back(animate); }
    void showSampleRate(double rate) override { shownRate = rate; }
    MidiLearnControl* getArmedMidiLearnControl() override { return nullptr; }
    void repaintDownloadPage() override {}
    void refreshDownloadStatusText() override {}
    void closeDownloadPage() override {}

    std::vector<bool> liveDisplay;
    double shownRate = 0.0;
};
} // namespace

TEST(ProcessorState, BlobLayout)
{
    ProcessorFixture f;
    f.set(Param::bendSize, 7);
    f.set(Param::fineTune, -20);
    f.set(Param::cc_damping, 61);
    f.set(Param::mic2_mix, 33);
    f.p().setCurrentProgram(13);

    // The block starts with three bytes, to show the state is appended after them rather than
    // replacing them.
    juce::MemoryBlock block("abc", 3);
    f.p().getStateInformation(block);
    ASSERT_EQ(block.getSize(), 3u + 312u) << "the blob is appended to what the block holds";
    EXPECT_EQ(std::memcmp(block.getData(), "abc", 3), 0);

    // Reading from offset 3 makes ints[0] position 1. Position 78 sits at ints[77], and 78 values
    // of 4 bytes give the 312.
    const auto ints = intsOf(block, 3);
    struct Case
    {
        int position; // 1-based, as the blob is documented
        int value;
        const char* why;
    };
    // Positions 46 to 74 hold the 29 controller assignments from cc_polyphony to cc_damping.
    // Position 32 shows the polyphony start value of 30 because the test never set it.
    const Case cases[] = {
        { 1, 7, "bendSize opens the blob" },
        { 29, -20, "fineTune is stored as its own value" },
        { 32, 30, "polyphony after the mix of performance settings" },
        { 45, 0, "compThresh ends the performance section" },
        { 46, 0, "cc_polyphony starts the controller section" },
        { 74, 61, "cc_damping follows cc_compThresh; cc_strumming is not stored" },
        { 77, 33, "the three mixes come last" },
        { 78, 13, "then the program" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ints[(size_t) c.position - 1], c.value) << c.why;
}

TEST(ProcessorState, RoundTripRestoresEveryStoredParameterButNotCcStrumming)
{
    ProcessorFixture source;
    setDistinctValues(source);
    source.p().setCurrentProgram(13);
    juce::MemoryBlock blob;
    source.p().getStateInformation(blob);
    ASSERT_EQ(blob.getSize(), 312u);

    ProcessorFixture target;
    // The target's cc_strumming is given 99 first, so the check below tells "not restored" apart
    // from "restored to the same value".
    target.set(Param::cc_strumming, 99);
    target.p().setStateInformation(blob.getData(), (int) blob.getSize());

    for (int i = 0; i < Param::count; ++i)
    {
        if (i == Param::cc_strumming)
            continue;
        // Every other parameter, controllers included, must come back with the source's value.
        EXPECT_EQ(target.get((Param::Index) i), source.get((Param::Index) i)) << parameterSpecs[(size_t) i].id;
    }
    EXPECT_EQ(target.get(Param::cc_strumming), 99) << "cc_strumming keeps the value it had";
    EXPECT_EQ(target.p().getCurrentProgram(), 13);
    EXPECT_EQ(target.p().lastFactoryProgram.load(), 0) << "the custom program does not replace the demo's program";

    // The controller map follows the restored assignments.
    EXPECT_EQ(target.p().synthesiser.getControllerParameterId(40 + (Param::cc_gain - Param::cc_polyphony)), "gain");
    EXPECT_EQ(target.p().synthesiser.getControllerParameterId(25), "") << "gain left its default controller";
}

TEST(ProcessorState, ShortEmptyAndLongBlobs)
{
    struct Case
    {
        int bytes;
        int bendSize, modSizeMin, modSizeMax, polyphony, fineTune, sustainType, compThresh, program;
        const char* why;
    };
    // The blob under test holds 1, 2, 3 ... at positions 1, 2, 3 ... (so a program of 78).
    const Case cases[] = {
        { 0, 1, 0, 0, 1, 0, 1, 0, 0, "empty: every value reads 0, clamped (bendSize, polyphony, sustainType 1)" },
        { 8, 1, 2, 0, 1, 0, 1, 0, 0, "8 bytes set the first two values only" },
        { 10, 1, 2, 0, 1, 0, 1, 0, 0, "a partial third value reads as 0" },
        { 312, 1, 2, 3, 64, 29, 2, 12, 13,
          "a whole blob: 32 snaps to 64, 33 and 45 clamp, program 78 becomes the last one" },
        { 400, 1, 2, 3, 64, 29, 2, 12, 13, "bytes beyond the 312th are ignored" },
    };

    // 100 ints make 400 bytes, enough for the longest case. The value at position n is n.
    std::vector<int32_t> ints(100);
    for (size_t i = 0; i < ints.size(); ++i)
        ints[i] = (int32_t) i + 1;

    // A short blob does not keep current values. Positions it lacks read as 0 and are then
    // clamped, which is why modSizeMax falls from its start value of 100 to 0 with 8 bytes.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ProcessorFixture f;
        f.p().setStateInformation(ints.data(), c.bytes);
        EXPECT_EQ(f.get(Param::bendSize), c.bendSize);
        EXPECT_EQ(f.get(Param::modSizeMin), c.modSizeMin);
        EXPECT_EQ(f.get(Param::modSizeMax), c.modSizeMax);
        EXPECT_EQ(f.get(Param::polyphony), c.polyphony);
        EXPECT_EQ(f.get(Param::fineTune), c.fineTune);
        EXPECT_EQ(f.get(Param::sustainType), c.sustainType);
        EXPECT_EQ(f.get(Param::compThresh), c.compThresh);
        EXPECT_EQ(f.p().getCurrentProgram(), c.program);
    }
}

TEST(ProcessorState, NullDataOrNegativeSizeReadsAsEmpty)
{
    ProcessorFixture f;
    const int32_t data[2] = { 5, 5 };
    // A negative size must read as an empty blob: bendSize clamps to 1 and modSizeMin reads 0.
    f.p().setStateInformation(data, -8);
    EXPECT_EQ(f.get(Param::bendSize), 1);
    EXPECT_EQ(f.get(Param::modSizeMin), 0);
    // modSizeMin is moved to 9 first. The null-data call can then be seen resetting it, rather
    // than the earlier call having left 0 there.
    f.set(Param::modSizeMin, 9);
    f.p().setStateInformation(nullptr, 312);
    EXPECT_EQ(f.get(Param::modSizeMin), 0);
}

TEST(ProcessorState, FactoryProgramInBlobBecomesTheDemoProgram)
{
    ProcessorFixture f;
    f.p().setCurrentProgram(7);
    juce::MemoryBlock blob;
    f.p().getStateInformation(blob);

    ProcessorFixture g;
    g.p().setStateInformation(blob.getData(), (int) blob.getSize());
    // A stored factory program sets both the current program and lastFactoryProgram.
    EXPECT_EQ(g.p().getCurrentProgram(), 7);
    EXPECT_EQ(g.p().lastFactoryProgram.load(), 7);
}

TEST(ProcessorState, ProgramOutsideTheProgramsIsClamped)
{
    struct Case
    {
        int32_t stored;
        int program, demoProgram;
        const char* why;
    };
    const Case cases[] = {
        { std::numeric_limits<int32_t>::max(), 13, 4, "the largest value: the custom program, demo kept" },
        { 14, 13, 4, "one past the last program" },
        { -1, 0, 0, "below the first program" },
        { std::numeric_limits<int32_t>::min(), 0, 0, "the smallest value" },
        { 12, 12, 12, "the last factory program is taken as it is" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ProcessorFixture f;
        // Program 4 makes lastFactoryProgram 4. Values clamped to 13 must keep it, while values
        // clamped to 0 make it 0.
        f.p().setCurrentProgram(4);
        juce::MemoryBlock blob;
        f.p().getStateInformation(blob);
        // This overwrites position 78, the program, at byte offset 77 * 4 = 308.
        blob.copyFrom(&c.stored, 77 * 4, sizeof(c.stored));
        f.p().setStateInformation(blob.getData(), (int) blob.getSize());
        EXPECT_EQ(f.p().getCurrentProgram(), c.program);
        EXPECT_EQ(f.p().lastFactoryProgram.load(), c.demoProgram);
        juce::MemoryBlock written;
        f.p().getStateInformation(written);
        // The clamped program, not the stored value, is what the next state write records.
        EXPECT_EQ(intsOf(written)[77], c.program) << "the state written back";
    }
}

TEST(ProcessorState, LiveDisplaysFollowTheRestoredMode)
{
    struct Case
    {
        int modeBefore;
        int modeInBlob;
        bool animate;
        const char* why;
    };
    // Each case expects exactly one setLiveDisplay call after the load. Mode on in the blob gives
    // false and mode off gives true, whatever the mode was before.
    const Case cases[] = {
        { 0, 1, false, "switching the high-performance mode on stops the live displays" },
        { 1, 0, true, "switching it off starts them" },
        { 1, 1, false, "unchanged on stays off" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ProcessorFixture source;
        source.set(Param::highPerformaceMode, c.modeInBlob);
        juce::MemoryBlock blob;
        source.p().getStateInformation(blob);

        ProcessorFixture f;
        f.set(Param::highPerformaceMode, c.modeBefore);
        RecordingEditor editor;
        // The editor is attached only around the load, so the single recorded call comes from
        // setStateInformation.
        f.p().attachEditor(&editor);
        f.p().setStateInformation(blob.getData(), (int) blob.getSize());
        f.p().detachEditor(&editor);

        ASSERT_EQ(editor.liveDisplay.size(), 1u);
        EXPECT_EQ(editor.liveDisplay[0], c.animate);
    }
}

TEST(ProcessorState, WithoutAnEditorNothingIsShown)
{
    ProcessorFixture f;
    RecordingEditor editor;
    f.p().attachEditor(&editor);
    f.p().detachEditor(&editor);
    juce::MemoryBlock blob;
    f.p().getStateInformation(blob);
    // The editor was detached before the load, so it must receive no calls at all.
    f.p().setStateInformation(blob.getData(), (int) blob.getSize());
    EXPECT_TRUE(editor.liveDisplay.empty());
}

// ---------------------------------------------------------------------------
// Every position of the blob, written out by ID: each holds a value of its own, different
// from its neighbours', so a stored parameter moved by one place shows up in both directions.

namespace
{
// clang-format off
const char* const blobOrder[77] = {
    "bendSize", "modSizeMin", "modSizeMax", "highPerformaceMode", "muteNotes",
    "velocity0", "velocity1", "velocity2", "velocity3", "velocity4", "velocity5", "velocity6", "velocity7", "velocity8", "velocity9",
    "gain", "attack", "release", "detune", "damping",
    "neck1", "neck2", "neck3", "neck4", "neck5",
    "volume", "bendLast", "modLast", "fineTune", "picking", "bendType",
    "polyphony", "sustainType", "style",
    "delayWet", "delayTime", "delayType", "flangerWet", "flangerLeft", "flangerRight", "flangerTime", "flangerType",
    "strumming", "compWet", "compThresh",
    "cc_polyphony", "cc_volume", "cc_release", "cc_detune", "cc_fineTune", "cc_bendSize", "cc_modSizeMin",
    "cc_modSizeMax", "cc_muteNotes", "cc_bendLast", "cc_gain", "cc_bendType", "cc_picking", "cc_attack",
    "cc_style", "cc_di_mix", "cc_mic_mix", "cc_mic2_mix", "cc_flangerWet", "cc_flangerLeft", "cc_flangerRight",
    "cc_flangerTime", "cc_flangerType", "cc_delayWet", "cc_delayTime", "cc_delayType", "cc_compWet", "cc_compThresh",
    "cc_damping",
    "di_mix", "mic_mix", "mic2_mix",
};
// clang-format on

/** A value for each blob position within its parameter's range: controllers 120 and up
    (beyond 117 the map is left alone), polyphony one that snapping keeps, the rest spread
    over the range so that neighbours differ. */
std::vector<int32_t> distinctBlobValues(TamselAudioProcessor& p)
{
    std::vector<int32_t> values;
    for (int position = 1; position <= 77; ++position)
    {
        const juce::String id(blobOrder[position - 1]);
        const auto range = parameterById(p, id).getRange();
        // Controllers get 120 plus the position, 166 to 194, so every controller differs from
        // every other stored value.
        if (id.startsWith("cc_"))
            values.push_back(120 + position);
        else if (id == "polyphony")
            values.push_back(20);
        else
        {
            // The value steps through the range in strides of 7 per position. For a range 0 to 100
            // at position 20, 140 % 101 = 39.
            int value = range.getStart() + (7 * position) % (range.getLength() + 1);
            // If the stride lands on the previous position's value, take the next value up,
            // wrapping to the start at the top of the range.
            if (! values.empty() && value == values.back()) // neighbours must differ
                value = value == range.getEnd() ? range.getStart() : value + 1;
            values.push_back(value);
        }
    }
    // Program 9 is a factory program, so reading it also sets lastFactoryProgram to 9.
    values.push_back(9); // the program
    return values;
}
} // namespace

TEST(ProcessorState, EveryBlobPositionHoldsItsOwnParameter)
{
    ProcessorFixture f;
    const auto values = distinctBlobValues(f.p());
    // The comparison runs up to the program at position 78. A swap of any two neighbours, the
    // program included, would then change what is written or read.
    for (size_t i = 1; i < values.size(); ++i)
        ASSERT_NE(values[i], values[i - 1]) << "positions " << i << " and " << i + 1 << " must differ to tell a swap";

    // Writing: each parameter lands at its position.
    for (int position = 1; position <= 77; ++position)
        setById(f.p(), blobOrder[position - 1], values[(size_t) position - 1]);
    // Program 13 applies no values, so the values just set reach the blob as they are and position
    // 78 reads 13.
    f.p().setCurrentProgram(13);
    juce::MemoryBlock blob;
    f.p().getStateInformation(blob);
    ASSERT_EQ(blob.getSize(), 312u);
    const auto written = intsOf(blob);
    for (int position = 1; position <= 77; ++position)
        EXPECT_EQ(written[(size_t) position - 1], values[(size_t) position - 1])
            << "position " << position << ", " << blobOrder[position - 1];
    EXPECT_EQ(written[77], 13) << "position 78 is the program";

    // Reading: each position lands in its parameter.
    ProcessorFixture g;
    setById(g.p(), "cc_strumming", 99);
    // The value vector itself is the blob: 78 ints, 312 bytes, position n at index n - 1.
    g.p().setStateInformation(values.data(), 312);
    for (int position = 1; position <= 77; ++position)
        EXPECT_EQ(parameterById(g.p(), blobOrder[position - 1]).get(), values[(size_t) position - 1])
            << "position " << position << ", " << blobOrder[position - 1];
    EXPECT_EQ(parameterById(g.p(), "cc_strumming").get(), 99) << "cc_strumming is not in the blob";
    EXPECT_EQ(g.p().getCurrentProgram(), 9);
    EXPECT_EQ(g.p().lastFactoryProgram.load(), 9);
}

namespace
{
/** Which fret entry every note-table entry points at. */
std::vector<const FretEntry*> noteMapOf(TamselAudioProcessor& p)
{
    // Copies each note-table entry's fret-entry pointer in order. Maps are compared by pointer
    // identity, entry by entry.
    std::vector<const FretEntry*> map;
    for (const auto& e : p.sound->getNoteTable().entries)
        map.push_back(e.fretEntry);
    return map;
}

// Writes the five neck parameters through setById only. No note-map rebuild is requested here.
void setNecks(TamselAudioProcessor& p, int value)
{
    for (auto id : { "neck1", "neck2", "neck3", "neck4", "neck5" })
        setById(p, id, value);
}
} // namespace

TEST(ProcessorState, ProgramChangeAndStateLoadRebuildTheNoteMap)
{
    // Setting the neck parameters alone leaves the map as it is; a factory program and a
    // state load must rebuild it from the necks they set.
    ProcessorFixture f(ProcessorFixture::Data::tinyInstrument);
    ASSERT_NE(f.p().sound, nullptr);
    // The tiny instrument has too few frets for the neck to matter: mark every fret of
    // every string as recorded, as a full instrument would have them.
    auto& data = getInstrumentData();
    ASSERT_TRUE(data.indexLoaded);
    for (auto& string : data.records[0].frets)
        for (auto& fret : string)
            fret.slots[3].offset = std::max<int64_t>(fret.slots[3].offset, 1);
    setNecks(f.p(), 0);
    // The baseline map is built with every neck at 0.
    f.p().sound->buildNoteMap();
    const auto necksAtZero = noteMapOf(f.p());
    setNecks(f.p(), 7);
    // The map is unchanged until buildNoteMap runs again, though the necks now read 7.
    ASSERT_EQ(noteMapOf(f.p()), necksAtZero) << "the parameters alone do not rebuild";
    f.p().sound->buildNoteMap();
    const auto necksAtSeven = noteMapOf(f.p());
    // If both neck settings gave the same map, the case checks below could not tell a rebuild from
    // no rebuild.
    ASSERT_NE(necksAtSeven, necksAtZero) << "the instrument must show the neck to tell the maps apart";

    juce::MemoryBlock necksAtSevenBlob;
    // This blob holds necks at 7 and is what the state-load case restores.
    f.p().getStateInformation(necksAtSevenBlob);

    struct Case
    {
        const char* why;
        int necksBefore;
        std::function<void()> change;
        int necksAfter;
    };
    const Case cases[] = {
        { "program 3 sets every neck to 7", 0, [&] { f.p().setCurrentProgram(3); }, 7 },
        { "program 0 sets them to 0", 7, [&] { f.p().setCurrentProgram(0); }, 0 },
        { "a state with necks at 7", 0,
          [&] { f.p().setStateInformation(necksAtSevenBlob.getData(), (int) necksAtSevenBlob.getSize()); }, 7 },
    };
    for (const auto& c : cases)
    {
        // Each case starts from a map rebuilt at its necksBefore. The change under test must then
        // replace it to match the expected map.
        setNecks(f.p(), c.necksBefore);
        f.p().sound->buildNoteMap();
        c.change();
        EXPECT_EQ(noteMapOf(f.p()), c.necksAfter == 7 ? necksAtSeven : necksAtZero) << c.why;
    }
}
