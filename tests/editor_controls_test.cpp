// The editor's controls write their parameters: one row per parameter control, with the
// value it sends, what the parameter becomes, whether the custom program becomes current
// and which follow-up runs (effect settings or note map), changed value or not.

#include "editor/EditorParameters.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <functional>

using editor_test::EditorFixture;
using editor_test::ParameterRecorder;

namespace
{
// Names the follow-up a control's handler is expected to run after writing its parameter.
enum class Then
{
    nothing,
    effects,
    noteMap
};

// The factory program each row starts from, so that a switch to the custom program can be seen.
constexpr int kFactory = 2;
constexpr int kCustom = TamselAudioProcessor::kCustomProgram;

// One row of the control table: which parameter, where its control moves, and what the test
// expects afterwards.
struct ControlCase
{
    const char* parameterId;
    double value; // the control's new position (item ID for boxes, 0/1 for the toggle)
    int expected; // the parameter afterwards
    bool custom;  // the custom program becomes current
    Then then;
};

/** Arms the two follow-up detectors: the delay's wet setting lags its parameter until the
    effect settings are applied, and a sounding flag survives until the note map is rebuilt. */
struct FollowUpProbe
{
    // Sets delayWet straight on the parameter, so the delay's wet value lags until the effect
    // settings are applied. It then records that wet value and marks note 45 as sounding, so a
    // rebuilt note map would show as the flag going back to 0.
    explicit FollowUpProbe(EditorFixture& f) : fixture(f)
    {
        auto& p = f.p();
        // Picks 60 if the parameter already holds 40, and otherwise 40, so the set is always a
        // change.
        const int otherWet = p.synthesiser.parameters.get(Param::delayWet) == 40 ? 60 : 40;
        f.f.set(Param::delayWet, otherWet);
        wetBefore = p.floatEffectChain.getDelay().getWet();
        entry().sounding = 1;
    }
    bool effectsApplied() { return fixture.p().floatEffectChain.getDelay().getWet() != wetBefore; }
    bool noteMapRebuilt() { return entry().sounding.load() == 0; }
    // Note table entries start at kFirstMappedNote, so note 45 sits at offset 45 -
    // kFirstMappedNote.
    NoteMapEntry& entry() { return fixture.p().sound->getNoteTable().entries[45 - kFirstMappedNote]; }

    EditorFixture& fixture;
    double wetBefore = 0;
};

/** Moves the control of a parameter ID the way the user would (handler runs synchronously). */
void moveControl(TamselAudioProcessorEditor& e, const juce::String& id, double value)
{
    if (auto* slider = e.sliderFor(id))
    {
        // The slider first goes to the end opposite the target without notifying, so the notifying
        // set that follows is always a move. A target equal to the minimum, for example, is parked
        // at the maximum first.
        slider->setValue(slider->getMinimum() == value ? slider->getMaximum() : slider->getMinimum(),
                         juce::dontSendNotification);
        slider->setValue(value, juce::sendNotificationSync);
    }
    else if (auto* box = e.comboBoxFor(id))
    {
        // ID 0 clears the selection silently, so reselecting the target ID always fires the
        // handler.
        box->setSelectedId(0, juce::dontSendNotification);
        box->setSelectedId((int) value, juce::sendNotificationSync);
    }
    else if (id == "muteNotes")
    {
        e.muteToggle.setToggleState(value != 0, juce::dontSendNotification); // a click flips it first
        e.muteToggle.onClick();
    }
    else
    {
        // An unknown ID fails the row rather than passing silently with no control moved.
        FAIL() << "no control for " << id;
    }
}
} // namespace

TEST(EditorControls, EveryParameterControlSetsItsParameterAndFollowUp)
{
    using T = Then;
    // Fractional positions show the handler truncating toward zero: delayWet 55.5 gives 55, and
    // compThresh -0.7 gives 0. Rows with custom false leave the factory program current.
    const ControlCase cases[] = {
        { "fineTune", -20.7, -20, false, T::nothing }, // truncated toward zero, not shifted by the range
        { "bendLast", 3.9, 3, true, T::nothing },      { "delayWet", 55.5, 55, true, T::effects },
        { "delayTime", 33, 33, true, T::effects },     { "delayType", 12, 12, true, T::effects },
        { "flangerWet", 21, 21, true, T::effects },    { "flangerLeft", 31, 31, true, T::effects },
        { "flangerRight", 41, 41, true, T::effects },  { "flangerTime", 51, 51, true, T::effects },
        { "flangerType", 61, 61, true, T::effects },   { "compWet", 12.9, 12, true, T::effects },
        { "compThresh", -0.7, 0, true, T::effects }, // toward zero, not down to -1
        { "volume", 66, 66, true, T::nothing },        { "strumming", 2.9, 2, true, T::nothing },
        { "attack", 11, 11, true, T::nothing },        { "release", 12, 12, true, T::nothing },
        { "velocity0", 1, 1, false, T::nothing },      { "velocity1", 2, 2, false, T::nothing },
        { "velocity2", 3, 3, false, T::nothing },      { "velocity3", 4, 4, false, T::nothing },
        { "velocity4", 5, 5, false, T::nothing },      { "velocity5", 6, 6, false, T::nothing },
        { "velocity6", 7, 7, false, T::nothing },      { "velocity7", 8, 8, false, T::nothing },
        { "velocity8", 9, 9, false, T::nothing },      { "velocity9", 10, 10, false, T::nothing },
        { "gain", 77, 77, false, T::nothing },         { "detune", 13, 13, true, T::nothing },
        { "damping", 14, 14, true, T::nothing },       { "di_mix", 15, 15, true, T::nothing },
        { "mic_mix", 16, 16, true, T::nothing },       { "mic2_mix", 17, 17, true, T::nothing },
        { "neck1", 1, 1, true, T::noteMap },           { "neck2", 2, 2, true, T::noteMap },
        { "neck3", 3, 3, true, T::noteMap },           { "neck4", 4, 4, true, T::noteMap },
        { "neck5", 5, 5, true, T::noteMap },           { "bendSize", 7.5, 7, true, T::nothing },
        { "style", 3, 3, true, T::nothing },           { "picking", 4, 4, true, T::nothing },
        { "polyphony", 20, 20, true, T::nothing },     { "bendType", 2, 2, false, T::nothing },
        { "sustainType", 2, 2, false, T::nothing },    { "muteNotes", 1, 1, false, T::nothing },
    };

    EditorFixture f;
    auto& e = f.open();
    ParameterRecorder recorder(f.p());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parameterId);
        // Each row starts from the factory program, because the previous row may have left the
        // custom one current.
        f.p().setCurrentProgram(kFactory);
        // The parameter starts elsewhere, so that the move is a change.
        auto* parameter = EditorParameters::find(f.p(), c.parameterId);
        ASSERT_NE(parameter, nullptr);
        // If the parameter already holds the expected value, it is moved away first: to its range
        // start, or to start + 1 when the expected value is the start. Expected 0 with a range
        // starting at 0, for example, is set to 1.
        if (parameter->get() == c.expected)
            f.f.set((Param::Index) parameter->getParameterIndex(),
                    c.expected == parameter->getRange().getStart() ? c.expected + 1 : parameter->getRange().getStart());
        // The probe is armed after that reset, so its own delayWet write and the reset are both
        // done before the recorder is cleared.
        FollowUpProbe probe(f);
        recorder.clear();

        moveControl(e, c.parameterId, c.value);

        EXPECT_EQ(parameter->get(), c.expected);
        // Exactly one change notification for the moved parameter, counting none from the reset or
        // the probe.
        EXPECT_EQ(recorder.changes[c.parameterId], 1);
        EXPECT_EQ(f.p().getCurrentProgram(), c.custom ? kCustom : kFactory);
        // Making the custom program current applies the effect settings too.
        EXPECT_EQ(probe.effectsApplied(), c.then == T::effects || c.custom);
        EXPECT_EQ(probe.noteMapRebuilt(), c.then == T::noteMap);
    }
    // The harmonic range has no slider per parameter; its two limits share harmonicRangeSlider.
    EXPECT_EQ(e.sliderFor("modSizeMin"), nullptr) << "the harmonic range is its own case";
}

TEST(EditorControls, UnchangedValueNotifiesNobodyButTheFollowUpsRun)
{
    struct Case
    {
        const char* parameterId;
        Then then;
    };
    EditorFixture f;
    auto& e = f.open();
    ParameterRecorder recorder(f.p());
    for (const auto& c :
         { Case { "flangerWet", Then::effects }, Case { "neck2", Then::noteMap }, Case { "volume", Then::nothing } })
    {
        SCOPED_TRACE(c.parameterId);
        f.p().setCurrentProgram(kFactory);
        FollowUpProbe probe(f);
        recorder.clear();

        // Adding 0.6 truncates back to the held value; volume at 50, for example, is moved to 50.6
        // and still writes 50. So no change is notified, yet the program still switches to custom
        // and the follow-ups run.
        moveControl(e, c.parameterId, EditorParameters::valueOf(f.p(), c.parameterId) + 0.6);

        EXPECT_EQ(recorder.changes[c.parameterId], 0);
        EXPECT_EQ(f.p().getCurrentProgram(), kCustom);
        EXPECT_TRUE(probe.effectsApplied()) << "the custom program applies them too";
        EXPECT_EQ(probe.noteMapRebuilt(), c.then == Then::noteMap);
    }

    // A box whose parameter already holds the item: a gesture, no value change.
    recorder.clear();
    // The box is cleared silently, then given the item its parameter already holds. This counts
    // one gesture begin and one end, with no value change.
    e.bendTypeBox.setSelectedId(0, juce::dontSendNotification);
    e.bendTypeBox.setSelectedId(f.get(Param::bendType), juce::sendNotificationSync);
    EXPECT_EQ(recorder.changes["bendType"], 0);
    EXPECT_EQ(recorder.begins["bendType"], 1);
    EXPECT_EQ(recorder.ends["bendType"], 1);
}

// Each drag start and end brackets the parameter in a gesture. The harmonic range slider brackets
// both of its limits at once, and no value changes.
TEST(EditorControls, DragsBracketTheirParametersInGestures)
{
    EditorFixture f;
    auto& e = f.open();
    ParameterRecorder recorder(f.p());

    e.sliderFor("delayTime")->onDragStart();
    e.sliderFor("delayTime")->onDragEnd();
    e.harmonicRangeSlider.onDragStart();
    e.harmonicRangeSlider.onDragEnd();

    for (const char* id : { "delayTime", "modSizeMin", "modSizeMax" })
    {
        EXPECT_EQ(recorder.begins[id], 1) << id;
        EXPECT_EQ(recorder.ends[id], 1) << id;
    }
    EXPECT_EQ(recorder.totalChanges(), 0);
}

TEST(EditorControls, UpperThumbAloneChangesOnlyTheUpperLimit)
{
    EditorFixture f;
    auto& e = f.open();
    f.p().setCurrentProgram(kFactory);
    ParameterRecorder recorder(f.p());
    const int lower = f.get(Param::modSizeMin);

    // The third argument false stops the lower thumb from being nudged. The target 90.4 or 80.4 is
    // chosen to differ from the current upper limit and truncates to 90 or 80.
    e.harmonicRangeSlider.setMaxValue(f.get(Param::modSizeMax) == 90 ? 80.4 : 90.4, juce::sendNotificationSync, false);

    EXPECT_EQ(recorder.changes["modSizeMin"], 0);
    EXPECT_EQ(recorder.changes["modSizeMax"], 1);
    EXPECT_EQ(f.get(Param::modSizeMin), lower);
    // The parameter holds the thumb's value truncated to an integer.
    EXPECT_EQ(f.get(Param::modSizeMax), (int) e.harmonicRangeSlider.getMaxValue());
    EXPECT_EQ(f.p().getCurrentProgram(), kCustom);
}

// Each curve item writes its ten velocity points and sets the curve index to the item ID minus
// one; ID 3, for example, gives index 2. Item 8 leaves every point as it was, and no curve
// switches to the custom program.
TEST(EditorControls, VelocityCurvesWriteTheTenPointsAndKeepTheProgram)
{
    struct Case
    {
        int id;
        std::array<int, 10> values; // all -1: unchanged
        int index;
    };
    const Case cases[] = {
        { 3, { 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 }, 2 },
        { 1, { 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 }, 0 },
        { 6, { 1, 2, 3, 4, 8, 10, 15, 20, 25, 30 }, 5 },
        { 8, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 }, 7 },
    };
    EditorFixture f;
    auto& e = f.open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        f.p().setCurrentProgram(kFactory);
        // The points are snapshot before selecting, so the item that leaves them unchanged can be
        // checked against their earlier values.
        int before[10];
        for (int k = 0; k < 10; ++k)
            before[k] = f.get((Param::Index)(Param::velocity0 + k));

        e.velocityCurveSelector.setSelectedId(c.id, juce::sendNotificationSync);

        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(f.get((Param::Index)(Param::velocity0 + k)),
                      c.values[(size_t) k] < 0 ? before[k] : c.values[(size_t) k]);
        EXPECT_EQ(f.p().velocityCurveIndex.load(), c.index);
        EXPECT_EQ(f.p().getCurrentProgram(), kFactory);
    }
}

TEST(EditorControls, PresetSelectorChoosesTheProgram)
{
    EditorFixture f;
    auto& e = f.open();
    // Item 6 selects program 5 and records it as the last factory program. Item 14 selects the
    // custom program and leaves that record at 5.
    e.presetSelector.setSelectedId(6, juce::sendNotificationSync);
    EXPECT_EQ(f.p().getCurrentProgram(), 5);
    EXPECT_EQ(f.p().lastFactoryProgram.load(), 5);
    e.presetSelector.setSelectedId(14, juce::sendNotificationSync);
    EXPECT_EQ(f.p().getCurrentProgram(), kCustom);
    EXPECT_EQ(f.p().lastFactoryProgram.load(), 5);
}
