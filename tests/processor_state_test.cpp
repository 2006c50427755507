// The processor state blob: 77 parameter values and the program, 312 bytes, native order.

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using processor_test::ProcessorFixture;

namespace
{
std::vector<int32_t> intsOf(const juce::MemoryBlock& block, size_t offset = 0)
{
    std::vector<int32_t> ints((block.getSize() - offset) / 4);
    std::memcpy(ints.data(), static_cast<const char*>(block.getData()) + offset, ints.size() * 4);
    return ints;
}

/** Puts every stored parameter on a value of its own, away from defaults and start values. */
void setDistinctValues(ProcessorFixture& f)
{
    for (int i = 0; i < Param::count; ++i)
    {
        const auto& spec = parameterSpecs[(size_t) i];
        if (i >= Param::cc_polyphony)
            f.set((Param::Index) i, 40 + (i - Param::cc_polyphony)); // controllers 40 to 69, each its own
        else
            f.set((Param::Index) i, spec.maximum - (i % 2)); // near the top of each range
    }
    f.set(Param::polyphony, 64);
}

class RecordingEditor : public TamselEditorAccess
{
public:
    void setLiveDisplay(bool animate) override { liveDisplay.push_back(animate); }
    void showSampleRate(double rate) override { shownRate = rate; }
    MidiLearnControl* getArmedMidiLearnControl() override { return nullptr; }
    void repaintDownloadPage() override {}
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

    juce::MemoryBlock block("abc", 3);
    f.p().getStateInformation(block);
    ASSERT_EQ(block.getSize(), 3u + 312u) << "the blob is appended to what the block holds";
    EXPECT_EQ(std::memcmp(block.getData(), "abc", 3), 0);

    const auto ints = intsOf(block, 3);
    struct Case
    {
        int position; // 1-based, as the blob is documented
        int value;
        const char* why;
    };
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
    target.set(Param::cc_strumming, 99);
    target.p().setStateInformation(blob.getData(), (int) blob.getSize());

    for (int i = 0; i < Param::count; ++i)
    {
        if (i == Param::cc_strumming)
            continue;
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
        { 312, 1, 2, 3, 64, 29, 2, 12, 78, "a whole blob: 32 snaps to 64, 33 and 45 clamp, the program is taken as read" },
        { 400, 1, 2, 3, 64, 29, 2, 12, 78, "bytes beyond the 312th are ignored" },
    };

    std::vector<int32_t> ints(100);
    for (size_t i = 0; i < ints.size(); ++i)
        ints[i] = (int32_t) i + 1;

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
    f.p().setStateInformation(data, -8);
    EXPECT_EQ(f.get(Param::bendSize), 1);
    EXPECT_EQ(f.get(Param::modSizeMin), 0);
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
    EXPECT_EQ(g.p().getCurrentProgram(), 7);
    EXPECT_EQ(g.p().lastFactoryProgram.load(), 7);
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
    f.p().setStateInformation(blob.getData(), (int) blob.getSize());
    EXPECT_TRUE(editor.liveDisplay.empty());
}
