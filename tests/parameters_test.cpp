/*
 * Checks the parameter table two ways. OwnedParameterSet and findParameterIndex are tested on a
 * few rows picked for their edges, and setValue on clamping. Then a full processor's
 * getParameters() list is compared row by row, in creation order, with parameterRows, a
 * written-out copy of every parameter's ID, name, range, default and automatable flag. Row i of
 * that table must describe parameter i, so a row added, dropped or moved anywhere shifts every
 * later comparison.
 */
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

TEST(Parameters, TableMatchesCreatedParameters)
{
    OwnedParameterSet set;
    struct Case
    {
        Param::Index index;
        const char* id;
        int min, max, def;
        bool automatable;
    };
    // Picked to cover both ends of the creation order, a parameter hidden from hosts and negative
    // minimums.
    const Case cases[] = {
        { Param::polyphony, "polyphony", 1, 64, 30, true },                  // first in creation order
        { Param::highPerformaceMode, "highPerformaceMode", 0, 1, 0, false }, // hidden from hosts
        { Param::velocity9, "velocity9", 0, 100, 100, false },
        { Param::fineTune, "fineTune", -50, 50, 0, true }, // negative minimum
        { Param::compThresh, "compThresh", -60, 12, 0, true },
        { Param::cc_damping, "cc_damping", 0, 200, 24, false }, // last in creation order
    };
    for (const auto& c : cases)
    {
        // refs is indexed by Param::Index and holds the parameters the set created.
        auto& p = set.refs[c.index];
        EXPECT_EQ(p.paramID, c.id);
        EXPECT_EQ(p.getRange().getStart(), c.min) << c.id;
        EXPECT_EQ(p.getRange().getEnd(), c.max) << c.id;
        // A fresh set holds every parameter at its default.
        EXPECT_EQ(p.get(), c.def) << c.id;
        EXPECT_EQ(p.isAutomatable(), c.automatable) << c.id;
        // The index found by ID must match the enumerator, so for these rows the enum order and
        // the table order agree.
        EXPECT_EQ(findParameterIndex(c.id), (int) c.index);
    }
    // An unknown ID yields -1.
    EXPECT_EQ(findParameterIndex("nope"), -1);
}

TEST(Parameters, SetValueClampsToRange)
{
    OwnedParameterSet set;
    // setValue pins out-of-range values to the nearest end: 500 becomes polyphony's maximum of 64,
    // and -80 becomes fineTune's minimum of -50.
    set.setValue(Param::polyphony, 500);
    EXPECT_EQ(set.refs.get(Param::polyphony), 64);
    set.setValue(Param::fineTune, -80);
    EXPECT_EQ(set.refs.get(Param::fineTune), -50);
}

// ---------------------------------------------------------------------------
// The processor's 78 parameters as hosts, the editor and the controller map see them:
// creation order, ID, display name, range, default and whether a host may automate it.
// Written out here in full so that a changed row in the code's table shows up.

#include "support/ProcessorFixture.h"

namespace
{
// One expected parameter; rows are matched to parameters by position, not by ID.
struct ParameterRow
{
    const char* id;
    const char* name;
    bool automatable; // class I; the A class hides itself from hosts
    // Integer range ends and default, as a host gets them back after converting from the
    // normalised value.
    int min, max, def;
};

// clang-format off
const ParameterRow parameterRows[] = {
    { "polyphony", "Polyphony", true, 1, 64, 30 },
    { "bendSize", "Bend Size", true, 1, 12, 1 },
    { "modSizeMin", "Mod Size Min", true, 0, 100, 0 },
    { "modSizeMax", "Mod Size Max", true, 0, 100, 0 },
    { "highPerformaceMode", "High Performace Mode", false, 0, 1, 0 },
    { "muteNotes", "Mute Notes", true, 0, 1, 0 },
    { "velocity0", "Velocity Map 0", false, 0, 100, 12 },
    { "velocity1", "Velocity Map 1", false, 0, 100, 14 },
    { "velocity2", "Velocity Map 2", false, 0, 100, 18 },
    { "velocity3", "Velocity Map 3", false, 0, 100, 22 },
    { "velocity4", "Velocity Map 4", false, 0, 100, 32 },
    { "velocity5", "Velocity Map 5", false, 0, 100, 64 },
    { "velocity6", "Velocity Map 6", false, 0, 100, 80 },
    { "velocity7", "Velocity Map 7", false, 0, 100, 88 },
    { "velocity8", "Velocity Map 8", false, 0, 100, 90 },
    { "velocity9", "Velocity Map 9", false, 0, 100, 100 },
    { "gain", "Gain", true, 0, 100, 50 },
    { "attack", "Note Attack", true, 0, 100, 11 },
    { "release", "Note Release", true, 0, 100, 25 },
    { "detune", "Detune", true, 0, 100, 1 },
    { "damping", "Damping", true, 0, 100, 75 },
    { "di_mix", "DI Mix", true, 0, 100, 40 },
    { "mic_mix", "MIC Direct Mix", true, 0, 100, 100 },
    { "mic2_mix", "MIC Ambient Mix", true, 0, 100, 35 },
    { "neck1", "Neck 1", false, 0, 8, 0 },
    { "neck2", "Neck 2", false, 0, 8, 0 },
    { "neck3", "Neck 3", false, 0, 8, 0 },
    { "neck4", "Neck 4", false, 0, 8, 0 },
    { "neck5", "Neck 5", false, 0, 8, 0 },
    { "volume", "Volume", true, 0, 100, 50 },
    { "bendLast", "Bend Last", true, 1, 5, 1 },
    { "modLast", "Mod Last", true, 1, 5, 5 },
    { "fineTune", "Fine Tune", true, -50, 50, 0 },
    { "picking", "Picking", true, 1, 4, 1 },
    { "bendType", "Bend Type", true, 1, 2, 2 },
    { "sustainType", "Sustain Type", false, 1, 2, 1 },
    { "style", "Playing Style", true, 1, 3, 1 },
    { "delayWet", "Delay Wet", true, 0, 100, 20 },
    { "delayTime", "Delay Time", true, 0, 100, 45 },
    { "delayType", "Delay Type", true, 0, 100, 0 },
    { "flangerWet", "Flanger Wet", true, 0, 100, 0 },
    { "flangerLeft", "Flanger Left", true, 0, 100, 38 },
    { "flangerRight", "Flanger Right", true, 0, 100, 60 },
    { "flangerTime", "Flanger Time", true, 0, 100, 0 },
    { "flangerType", "Flanger Type", true, 0, 100, 0 },
    { "strumming", "Strumming Offset", true, 0, 50, 0 },
    { "compWet", "Compressor Wet", true, 0, 13, 0 },
    { "compThresh", "Compressor Thresh", true, -60, 12, 0 },
    { "cc_polyphony", "MIDI CC: Polyphony", false, 0, 200, 0 },
    { "cc_volume", "MIDI CC: Volume", false, 0, 200, 16 },
    { "cc_release", "MIDI CC: Release", false, 0, 200, 14 },
    { "cc_detune", "MIDI CC: Detune", false, 0, 200, 15 },
    { "cc_fineTune", "MIDI CC: Fine Tune", false, 0, 200, 26 },
    { "cc_bendSize", "MIDI CC: Bend Size", false, 0, 200, 19 },
    { "cc_modSizeMin", "MIDI CC: Min Harmonic", false, 0, 200, 17 },
    { "cc_modSizeMax", "MIDI CC: Max Harmonic", false, 0, 200, 18 },
    { "cc_muteNotes", "MIDI CC: Mute Notes", false, 0, 200, 0 },
    { "cc_bendLast", "MIDI CC: Bend Last", false, 0, 200, 0 },
    { "cc_gain", "MIDI CC: Gain", false, 0, 200, 25 },
    { "cc_bendType", "MIDI CC: Bend Type", false, 0, 200, 0 },
    { "cc_picking", "MIDI CC: Picking", false, 0, 200, 0 },
    { "cc_attack", "MIDI CC: Attack", false, 0, 200, 0 },
    { "cc_style", "MIDI CC: Style", false, 0, 200, 22 },
    { "cc_di_mix", "MIDI CC: DI", false, 0, 200, 27 },
    { "cc_mic_mix", "MIDI CC: MIC", false, 0, 200, 28 },
    { "cc_mic2_mix", "MIDI CC: MIC Ambient", false, 0, 200, 29 },
    { "cc_flangerWet", "MIDI CC: Flanger Wet", false, 0, 200, 20 },
    { "cc_flangerLeft", "MIDI CC: Flanger L", false, 0, 200, 0 },
    { "cc_flangerRight", "MIDI CC: Flanger R", false, 0, 200, 0 },
    { "cc_flangerTime", "MIDI CC: Flanger TM", false, 0, 200, 0 },
    { "cc_flangerType", "MIDI CC: Flanger TP", false, 0, 200, 0 },
    { "cc_delayWet", "MIDI CC: Delay Wet", false, 0, 200, 21 },
    { "cc_strumming", "MIDI CC: Strumming", false, 0, 200, 23 },
    { "cc_delayTime", "MIDI CC: Delay TM", false, 0, 200, 0 },
    { "cc_delayType", "MIDI CC: Delay TP", false, 0, 200, 0 },
    { "cc_compWet", "MIDI CC: Comp Wet", false, 0, 200, 0 },
    { "cc_compThresh", "MIDI CC: Comp Thresh", false, 0, 200, 0 },
    { "cc_damping", "MIDI CC: Damping", false, 0, 200, 24 },
};
// clang-format on
} // namespace

TEST(Parameters, ProcessorPublishesAllParametersInCreationOrder)
{
    processor_test::ProcessorFixture f;
    const auto& params = f.p().getParameters();
    // Both counts are asserted first, so the loop below may index parameterRows with any i from
    // the processor's list.
    ASSERT_EQ(params.size(), 78);
    ASSERT_EQ(std::size(parameterRows), 78u);
    for (int i = 0; i < params.size(); ++i)
    {
        const auto& row = parameterRows[i];
        SCOPED_TRACE(row.id);
        // The ASSERT ends the whole test at the first non-integer parameter, since the later
        // checks need the integer interface.
        auto* p = dynamic_cast<juce::AudioParameterInt*>(params[i]);
        ASSERT_NE(p, nullptr) << "every parameter is an integer parameter";
        // The parameter's own index must equal its position in the list.
        EXPECT_EQ(p->getParameterIndex(), i);
        EXPECT_EQ(p->getParameterID(), row.id);
        // A length limit of 100 exceeds every name in the table, so no name is cut short.
        EXPECT_EQ(p->getName(100), row.name);
        EXPECT_EQ(p->getLabel(), "");
        EXPECT_EQ(p->getRange().getStart(), row.min);
        EXPECT_EQ(p->getRange().getEnd(), row.max);
        // Reading through the base class uses the normalised interface a host sees, not the
        // integer getters.
        const juce::AudioProcessorParameter& base = *p; // the host's view
        // getDefaultValue is normalised to 0..1; converting back and rounding gives the integer
        // default, for example 30 for polyphony over 1..64.
        EXPECT_EQ(juce::roundToInt(p->convertFrom0to1(base.getDefaultValue())), row.def);
        // Must match the row: every velocity, neck, cc_ and hidden row expects false.
        EXPECT_EQ(p->isAutomatable(), row.automatable);
        // The plain integer is what hosts show.
        EXPECT_EQ(base.getText(p->convertTo0to1((float) row.min), 100), juce::String(row.min));
    }
}
