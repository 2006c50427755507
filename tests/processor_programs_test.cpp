// Programs of the processor: the 13 factory programs, the custom program, their names and
// the start values of a new processor.

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

using processor_test::ProcessorFixture;

namespace
{
// The factory programs as published: each row a parameter, each column a program 0 to 12.
struct ProgramRow
{
    // Parameter ID as passed to processor_test::parameterById; values[n] is what program n must
    // leave in that parameter, so each test reads the table by column, not by row.
    const char* id;
    int values[13];
};
// clang-format off
const ProgramRow programRows[] = {
    { "volume",       { 100, 100, 70, 100, 100, 100, 76, 80, 100, 90, 50, 78, 100 } },
    { "attack",       { 0, 100, 30, 9, 34, 30, 25, 40, 7, 30, 0, 15, 14 } },
    { "release",      { 22, 78, 66, 22, 81, 66, 78, 22, 78, 66, 78, 22, 78 } },
    { "detune",       { 4, 0, 0, 0, 0, 0, 4, 0, 2, 0, 0, 0, 0 } },
    { "bendSize",     { 1, 2, 2, 12, 2, 1, 2, 1, 2, 2, 2, 2, 2 } },
    { "bendLast",     { 1, 5, 5, 5, 5, 5, 1, 5, 1, 5, 5, 5, 1 } },
    { "neck1",        { 0, 0, 0, 7, 0, 0, 1, 0, 8, 3, 2, 2, 0 } },
    { "neck2",        { 0, 0, 0, 7, 0, 0, 1, 0, 0, 3, 3, 2, 0 } },
    { "neck3",        { 0, 0, 0, 7, 0, 0, 1, 0, 0, 3, 2, 2, 0 } },
    { "neck4",        { 0, 0, 0, 7, 0, 0, 1, 0, 0, 3, 4, 2, 0 } },
    { "neck5",        { 0, 0, 0, 7, 0, 0, 1, 0, 8, 3, 4, 2, 0 } },
    { "style",        { 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 2, 1 } },
    { "damping",      { 100, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75 } },
    { "delayWet",     { 7, 9, 21, 22, 0, 7, 24, 7, 21, 20, 24, 48, 15 } },
    { "delayTime",    { 10, 10, 42, 95, 45, 10, 10, 10, 72, 42, 50, 95, 15 } },
    { "delayType",    { 0, 0, 50, 64, 0, 0, 0, 0, 0, 50, 68, 64, 0 } },
    { "flangerWet",   { 2, 4, 53, 53, 26, 41, 4, 2, 4, 53, 70, 30, 5 } },
    { "flangerLeft",  { 40, 40, 66, 22, 38, 40, 40, 40, 40, 66, 40, 40, 40 } },
    { "flangerRight", { 52, 52, 39, 52, 60, 52, 52, 52, 52, 39, 52, 52, 52 } },
    { "flangerTime",  { 13, 13, 13, 28, 0, 11, 13, 13, 13, 13, 5, 81, 13 } },
    { "flangerType",  { 0, 0, 0, 31, 0, 0, 0, 0, 0, 0, 100, 31, 0 } },
    { "di_mix",       { 0, 30, 69, 100, 30, 14, 100, 30, 30, 72, 70, 100, 0 } },
    { "mic_mix",      { 92, 100, 100, 100, 100, 92, 100, 100, 100, 100, 100, 90, 100 } },
    { "mic2_mix",     { 45, 64, 100, 42, 61, 74, 62, 45, 45, 90, 67, 80, 25 } },
};
// clang-format on

// The eight values every factory program sets alike.
const std::pair<const char*, int> programConstants[] = {
    { "polyphony", 30 }, { "strumming", 0 }, { "modSizeMin", 0 }, { "modSizeMax", 100 },
    { "modLast", 5 },    { "picking", 1 },   { "compWet", 0 },    { "compThresh", 0 },
};

// Looks a parameter up by its string ID and returns its current value. This lets the tables name
// parameters by ID, with no Param::Index needed.
int valueOf(TamselAudioProcessor& p, const juce::String& id)
{
    return processor_test::parameterById(p, id).get();
}

// Parameters a program leaves alone, with a value no program or start value gives them.
struct Untouched
{
    Param::Index index;
    int value;
};
// Each test writes these before switching program and expects them unchanged afterwards, for
// factory and custom programs alike. A program that wrote any of them would replace the odd value
// and fail the check.
const Untouched untouched[] = {
    { Param::gain, 77 },     { Param::fineTune, -13 },         { Param::bendType, 1 },   { Param::sustainType, 2 },
    { Param::muteNotes, 1 }, { Param::highPerformaceMode, 1 }, { Param::velocity3, 41 }, { Param::cc_gain, 40 },
};
} // namespace

TEST(ProcessorPrograms, ProgramIndexAgainstParametersAndProgramState)
{
    struct Case
    {
        int index;
        int applied; // factory program whose column is expected, -1 for none
        int currentProgram;
        int lastFactoryProgram;
        const char* why;
    };
    // Traced: -3 is clamped to 0, so program 0's column is applied and both program numbers read
    // 0. 20 reads back as 13 with nothing applied, exactly like 13 itself.
    const Case cases[] = {
        { -3, 0, 0, 0, "a negative index is clamped to the first program" },
        { 3, 3, 3, 3, "a factory program applies its column and becomes the demo's program" },
        { 12, 12, 12, 12, "the last factory program is still a factory program" },
        { 13, -1, 13, 5, "the custom program changes no parameter and keeps the demo's program" },
        { 20, -1, 13, 5, "an index above 13 behaves as the custom program" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A fresh fixture per case, so no case inherits the parameters or program state of the one
        // before.
        ProcessorFixture f;
        f.p().setCurrentProgram(5); // a known previous factory program
        for (const auto& u : untouched)
            f.set(u.index, u.value);
        // Polyphony and strumming are moved off their program constants (30 and 0). A factory
        // program then shows up as a change back to 30 and 0, while the custom program must leave
        // 4 and 9.
        f.set(Param::polyphony, 4);
        f.set(Param::strumming, 9);

        f.p().setCurrentProgram(c.index);

        EXPECT_EQ(f.p().getCurrentProgram(), c.currentProgram);
        EXPECT_EQ(f.p().lastFactoryProgram.load(), c.lastFactoryProgram);
        for (const auto& u : untouched)
            EXPECT_EQ(f.get(u.index), u.value) << parameterSpecs[(size_t) u.index].id;

        // Custom-program branch: nothing was applied, so the values must be the ones program 5
        // left behind.
        if (c.applied < 0)
        {
            EXPECT_EQ(f.get(Param::polyphony), 4);
            EXPECT_EQ(f.get(Param::strumming), 9);
            for (const auto& row : programRows) // still program 5's
                EXPECT_EQ(valueOf(f.p(), row.id), row.values[5]) << row.id;
            // The constant checks below would fail here, because polyphony and strumming still
            // hold 4 and 9.
            continue;
        }

        for (const auto& row : programRows)
            EXPECT_EQ(valueOf(f.p(), row.id), row.values[c.applied]) << row.id;
        for (const auto& [id, value] : programConstants)
            EXPECT_EQ(valueOf(f.p(), id), value) << id;
    }
}

TEST(ProcessorPrograms, EveryFactoryProgramSetsItsWholeColumn)
{
    // Programs applied one after another from a state where every row holds a value no
    // program gives it, so a row a program forgets, or takes from a neighbour, shows up.
    ProcessorFixture f;
    for (int program = 0; program < 13; ++program)
    {
        SCOPED_TRACE(program);
        // Program 13 changes no parameter. It moves the current program off the one checked last
        // time without undoing the values written just below.
        f.p().setCurrentProgram(13);
        for (const auto& row : programRows)
        {
            // The search starts at the bottom of the range and steps up past every value in the
            // row. For attack, with a range starting at 0: 0 is in the row and 1 is not, so attack
            // gets 1.
            const auto range = processor_test::parameterById(f.p(), row.id).getRange();
            int unused = range.getStart();
            while (std::find(std::begin(row.values), std::end(row.values), unused) != std::end(row.values))
                ++unused;
            // This stops the test if every value in the range is already used by some program,
            // since no distinguishing start value would then exist.
            ASSERT_LE(unused, range.getEnd()) << row.id;
            processor_test::setById(f.p(), row.id, unused);
        }
        f.p().setCurrentProgram(program);
        for (const auto& row : programRows)
            EXPECT_EQ(valueOf(f.p(), row.id), row.values[program]) << row.id;
        for (const auto& [id, value] : programConstants)
            EXPECT_EQ(valueOf(f.p(), id), value) << id;
        EXPECT_EQ(f.p().getCurrentProgram(), program);
    }
}

TEST(ProcessorPrograms, ProgramThreeHasItsCharacteristicValues)
{
    // Spot checks written out by hand, independent of the table in the code.
    ProcessorFixture f;
    // The values checked here match column 3 of programRows, so a slip in one place shows as a
    // disagreement with the other.
    f.p().setCurrentProgram(3);
    EXPECT_EQ(f.get(Param::bendSize), 12);
    for (auto neck : { Param::neck1, Param::neck2, Param::neck3, Param::neck4, Param::neck5 })
        EXPECT_EQ(f.get(neck), 7);
    EXPECT_EQ(f.get(Param::flangerType), 31);
    EXPECT_EQ(f.get(Param::delayTime), 95);
    EXPECT_EQ(f.get(Param::di_mix), 100);
}

TEST(ProcessorPrograms, FactoryProgramStopsTheDemo)
{
    ProcessorFixture f;
    auto& player = f.p().midiPlayer;
    // Four note-ons on channel 1, notes 50 to 53, 0.05 apart, give the player thread a sequence to
    // run while the programs change.
    for (int i = 0; i < 4; ++i)
    {
        auto m = juce::MidiMessage::noteOn(1, 50 + i, (juce::uint8) 90);
        m.setTimeStamp(0.05 * i);
        player.sequence.addEvent(m);
    }
    player.startThread();
    // Set by hand next to the thread start, so the test can check that the thread and the flag
    // both end.
    f.p().demoPlaying = true;
    ASSERT_TRUE(player.isThreadRunning());

    // The custom program goes first. Had the factory program gone first, the demo would already be
    // stopped and this check would prove nothing.
    f.p().setCurrentProgram(13);
    EXPECT_TRUE(player.isThreadRunning()) << "the custom program leaves the demo playing";
    EXPECT_TRUE(f.p().demoPlaying.load());
    f.p().setCurrentProgram(1);
    EXPECT_FALSE(player.isThreadRunning()) << "a factory program stops the demo thread";
    EXPECT_FALSE(f.p().demoPlaying.load());
}

TEST(ProcessorPrograms, NamesByIndex)
{
    struct Case
    {
        int index;
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        { -1, "<CUSTOM PRESET>", "below the table" },
        { 0, "[00] STRUMMING", "first factory program" },
        { 1, "[01] JAZZ", "" },
        { 2, "[02] AMBIENT", "" },
        { 3, "[03] THE BASS RANGE", "" },
        { 4, "[04] ARPEGIOS", "" },
        { 5, "[05] ACOUSTIC DREAM", "" },
        { 6, "[06] DELAYED", "" },
        { 7, "[07] PROGGY WET", "" },
        { 8, "[08] LOW END", "" },
        { 9, "[09] THE UNPRECISE", "" },
        { 10, "[10] BRIGHT PICK", "" },
        { 11, "[11] AMBIENT PICK", "" },
        { 12, "[12] EVER GREEN", "last factory program" },
        { 13, "<CUSTOM PRESET>", "the custom program has its own name" },
        { 14, "<CUSTOM PRESET>", "beyond the table" },
    };

    ProcessorFixture f;
    // Thirteen factory programs plus the custom one at index 13.
    EXPECT_EQ(f.p().getNumPrograms(), 14);
    for (const auto& c : cases)
    {
        EXPECT_EQ(f.p().getProgramName(c.index), juce::String(c.name)) << c.why;
        // Each index, including -1 and 14 outside the programs, is renamed and then read again.
        // The expected name must not change.
        f.p().changeProgramName(c.index, "renamed");
        EXPECT_EQ(f.p().getProgramName(c.index), juce::String(c.name)) << "names are fixed: " << c.why;
    }
}

// The start values equal program 0's column and constants except attack (11 against 0) and damping
// (75 against 100), even though the current program reads 0. So a new processor does not hold
// program 0's values.
TEST(ProcessorPrograms, StartValuesAfterConstruction)
{
    struct Case
    {
        Param::Index index;
        int value;
    };
    // The 32 start values, then parameters that keep their table defaults.
    const Case cases[] = {
        { Param::polyphony, 30 },    { Param::volume, 100 },     { Param::strumming, 0 },   { Param::attack, 11 },
        { Param::release, 22 },      { Param::detune, 4 },       { Param::bendSize, 1 },    { Param::modSizeMin, 0 },
        { Param::modSizeMax, 100 },  { Param::bendLast, 1 },     { Param::modLast, 5 },     { Param::neck1, 0 },
        { Param::neck2, 0 },         { Param::neck3, 0 },        { Param::neck4, 0 },       { Param::neck5, 0 },
        { Param::style, 1 },         { Param::damping, 75 },     { Param::picking, 1 },     { Param::delayWet, 7 },
        { Param::delayTime, 10 },    { Param::delayType, 0 },    { Param::flangerWet, 2 },  { Param::flangerLeft, 40 },
        { Param::flangerRight, 52 }, { Param::flangerTime, 13 }, { Param::flangerType, 0 }, { Param::compWet, 0 },
        { Param::compThresh, 0 },    { Param::di_mix, 0 },       { Param::mic_mix, 92 },    { Param::mic2_mix, 45 },
        { Param::gain, 50 },         { Param::fineTune, 0 },     { Param::velocity0, 12 },  { Param::velocity9, 100 },
        { Param::sustainType, 1 },   { Param::bendType, 2 },     { Param::cc_volume, 16 },  { Param::cc_strumming, 23 },
    };

    ProcessorFixture f;
    for (const auto& c : cases)
        EXPECT_EQ(f.get(c.index), c.value) << parameterSpecs[(size_t) c.index].id;
    EXPECT_EQ(f.p().getCurrentProgram(), 0);
    EXPECT_EQ(f.p().lastFactoryProgram.load(), 0);
    // Checked as a plain number; nothing here depends on what curve 3 is.
    EXPECT_EQ(f.p().velocityCurveIndex.load(), 3);
    EXPECT_FALSE(f.p().demoPlaying.load());
}

TEST(ProcessorPrograms, FactoryProgramRestoresTheMuteStateTheDemoSaved)
{
    // A factory program ends a demo and puts the notes' mute state back: the saved state when
    // the mute switch is on, unmuted otherwise. The custom program touches neither.
    struct Case
    {
        int muteNotes;
        bool saved, mutedBefore;
        int program;
        bool mutedAfter;
        const char* why;
    } cases[] = {
        { 1, true, false, 2, true, "mute switch on: the saved state comes back" },
        { 1, false, true, 2, false, "mute switch on, saved unmuted" },
        { 0, true, true, 2, false, "mute switch off: unmuted whatever was saved" },
        { 1, false, true, 13, true, "the custom program leaves the state alone" },
    };
    // Traced: with the switch on and saved true, a state unmuted beforehand ends muted. With the
    // switch off, saved true and muted beforehand, it ends unmuted. With program 13 the muted
    // state before simply stays.
    for (const auto& c : cases)
    {
        // The mute parameter, the player's saved state and the synthesiser's current state are all
        // set before the switch, so each case fixes all three inputs.
        ProcessorFixture f;
        f.set(Param::muteNotes, c.muteNotes);
        f.p().midiPlayer.savedNotesMuted = c.saved;
        f.p().synthesiser.notesMuted = c.mutedBefore;
        f.p().setCurrentProgram(c.program);
        EXPECT_EQ(f.p().synthesiser.notesMuted.load(), c.mutedAfter) << c.why;
    }
}
