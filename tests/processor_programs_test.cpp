// Programs of the processor: the 13 factory programs, the custom program, their names and
// the start values of a new processor.

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

using processor_test::ProcessorFixture;

namespace
{
// The 24 table rows in order, and the eight constants every factory program sets.
const Param::Index tableRows[] = {
    Param::volume,     Param::attack,       Param::release,     Param::detune,       Param::bendSize,
    Param::bendLast,   Param::neck1,        Param::neck2,       Param::neck3,        Param::neck4,
    Param::neck5,      Param::style,        Param::damping,     Param::delayWet,     Param::delayTime,
    Param::delayType,  Param::flangerWet,   Param::flangerLeft, Param::flangerRight, Param::flangerTime,
    Param::flangerType, Param::di_mix,      Param::mic_mix,     Param::mic2_mix,
};

// Parameters a program leaves alone, with a value no program or start value gives them.
struct Untouched
{
    Param::Index index;
    int value;
};
const Untouched untouched[] = {
    { Param::gain, 77 },         { Param::fineTune, -13 },    { Param::bendType, 1 },     { Param::sustainType, 2 },
    { Param::muteNotes, 1 },     { Param::highPerformaceMode, 1 }, { Param::velocity3, 41 }, { Param::cc_gain, 40 },
};
} // namespace

TEST(ProcessorPrograms, ProgramIndexAgainstParametersAndProgramState)
{
    struct Case
    {
        int index;
        int applied;          // factory program whose column is expected, -1 for none
        int currentProgram;
        int lastFactoryProgram;
        const char* why;
    };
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
        ProcessorFixture f;
        f.p().setCurrentProgram(5); // a known previous factory program
        for (const auto& u : untouched)
            f.set(u.index, u.value);
        f.set(Param::polyphony, 4);
        f.set(Param::strumming, 9);

        f.p().setCurrentProgram(c.index);

        EXPECT_EQ(f.p().getCurrentProgram(), c.currentProgram);
        EXPECT_EQ(f.p().lastFactoryProgram.load(), c.lastFactoryProgram);
        for (const auto& u : untouched)
            EXPECT_EQ(f.get(u.index), u.value) << parameterSpecs[(size_t) u.index].id;

        if (c.applied < 0)
        {
            EXPECT_EQ(f.get(Param::polyphony), 4);
            EXPECT_EQ(f.get(Param::strumming), 9);
            for (int r = 0; r < TamselAudioProcessor::kPresetRows; ++r) // still program 5's
                EXPECT_EQ(f.get(tableRows[r]),
                          TamselAudioProcessor::presetParameterTable[r * TamselAudioProcessor::kFactoryPrograms + 5]);
            continue;
        }

        for (int r = 0; r < TamselAudioProcessor::kPresetRows; ++r)
            EXPECT_EQ(f.get(tableRows[r]),
                      TamselAudioProcessor::presetParameterTable[r * TamselAudioProcessor::kFactoryPrograms + c.applied])
                << parameterSpecs[(size_t) tableRows[r]].id;
        EXPECT_EQ(f.get(Param::polyphony), 30);
        EXPECT_EQ(f.get(Param::strumming), 0);
        EXPECT_EQ(f.get(Param::modSizeMin), 0);
        EXPECT_EQ(f.get(Param::modSizeMax), 100);
        EXPECT_EQ(f.get(Param::modLast), 5);
        EXPECT_EQ(f.get(Param::picking), 1);
        EXPECT_EQ(f.get(Param::compWet), 0);
        EXPECT_EQ(f.get(Param::compThresh), 0);
    }
}

TEST(ProcessorPrograms, ProgramThreeHasItsCharacteristicValues)
{
    // Spot checks written out by hand, independent of the table in the code.
    ProcessorFixture f;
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
    f.p().demoPlaying = true;
    f.p().setCurrentProgram(13);
    EXPECT_TRUE(f.p().demoPlaying.load()) << "the custom program leaves the demo alone";
    f.p().setCurrentProgram(1);
    EXPECT_FALSE(f.p().demoPlaying.load()) << "a factory program stops the demo";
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
        { 12, "[12] EVER GREEN", "last factory program" },
        { 13, "<CUSTOM PRESET>", "the custom program has its own name" },
        { 14, "<CUSTOM PRESET>", "beyond the table" },
    };

    ProcessorFixture f;
    EXPECT_EQ(f.p().getNumPrograms(), 14);
    for (const auto& c : cases)
    {
        EXPECT_EQ(f.p().getProgramName(c.index), juce::String(c.name)) << c.why;
        f.p().changeProgramName(c.index, "renamed");
        EXPECT_EQ(f.p().getProgramName(c.index), juce::String(c.name)) << "names are fixed: " << c.why;
    }
}

TEST(ProcessorPrograms, StartValuesAfterConstruction)
{
    struct Case
    {
        Param::Index index;
        int value;
    };
    // The 32 start values, then parameters that keep their table defaults.
    const Case cases[] = {
        { Param::polyphony, 30 },    { Param::volume, 100 },      { Param::strumming, 0 },    { Param::attack, 11 },
        { Param::release, 22 },      { Param::detune, 4 },        { Param::bendSize, 1 },     { Param::modSizeMin, 0 },
        { Param::modSizeMax, 100 },  { Param::bendLast, 1 },      { Param::modLast, 5 },      { Param::neck1, 0 },
        { Param::neck2, 0 },         { Param::neck3, 0 },         { Param::neck4, 0 },        { Param::neck5, 0 },
        { Param::style, 1 },         { Param::damping, 75 },      { Param::picking, 1 },      { Param::delayWet, 7 },
        { Param::delayTime, 10 },    { Param::delayType, 0 },     { Param::flangerWet, 2 },   { Param::flangerLeft, 40 },
        { Param::flangerRight, 52 }, { Param::flangerTime, 13 },  { Param::flangerType, 0 },  { Param::compWet, 0 },
        { Param::compThresh, 0 },    { Param::di_mix, 0 },        { Param::mic_mix, 92 },     { Param::mic2_mix, 45 },
        { Param::gain, 50 },         { Param::fineTune, 0 },      { Param::velocity0, 12 },   { Param::velocity9, 100 },
        { Param::sustainType, 1 },   { Param::bendType, 2 },      { Param::cc_volume, 16 },   { Param::cc_strumming, 23 },
    };

    ProcessorFixture f;
    for (const auto& c : cases)
        EXPECT_EQ(f.get(c.index), c.value) << parameterSpecs[(size_t) c.index].id;
    EXPECT_EQ(f.p().getCurrentProgram(), 0);
    EXPECT_EQ(f.p().lastFactoryProgram.load(), 0);
    EXPECT_EQ(f.p().velocityCurveIndex.load(), 3);
    EXPECT_FALSE(f.p().demoPlaying.load());
}
