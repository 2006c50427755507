// The editor's 100 ms step and the keyboard's notifications: meter, velocity bands, wheels,
// pick indicator, selectors, and the octave-doubled keyboard notes.

#include "editor/NoteLookup.h"
#include "engine/ZorvidVoice.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using editor_test::EditorFixture;
using editor_test::ParameterRecorder;

namespace
{
bool anyVoiceActive(TamselSynthesiser& synth)
{
    // Releasing voices count as active, so draining a tail waits until every voice has fully
    // stopped.
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (synth.getZorvidVoice(i)->isActive())
            return true;
    return false;
}

/** A voice plays the note and has not been released. */
bool playing(TamselSynthesiser& synth, int note)
{
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        auto* v = synth.getZorvidVoice(i);
        // A voice in its release is excluded, so a note-off that only starts the release already
        // counts as the note being stopped.
        if (v->isActive() && v->getCurrentlyPlayingNote() == note && ! v->isReleasing())
            return true;
    }
    return false;
}
} // namespace

TEST(EditorTimer, MeterFollowsTheOutputEnergy)
{
    struct Case
    {
        double energy;
        int percent;
    };
    // The decibel notes follow 20·log10(energy / 100): 3.2 gives −29.9 dB and 141.3 gives +3.0 dB.
    const Case cases[] = {
        { 0.0, 0 },                                      // silence
        { 3.1, 0 },                                      // -30.2 dB: below the last step
        { 3.2, 21 },                                     // -29.9 dB
        { 100.0, 85 },                                   // 0 dB
        { 141.3, 100 },                                  // +3.0 dB
        { std::numeric_limits<double>::quiet_NaN(), 0 }, // matches no step
    };
    EditorFixture f;
    auto& e = f.open();
    // All cases share one editor, so each tick must overwrite the last percent; NaN after 141.3
    // must fall back to 0.
    for (const auto& c : cases)
    {
        f.p().synthesiser.outputEnergy = c.energy;
        e.timerCallback();
        EXPECT_EQ(e.outputMeter.getPercent(), c.percent) << c.energy;
    }
}

TEST(EditorTimer, PlayingVoicesLightTheirVelocityBand)
{
    struct Case
    {
        int velocity;
        int band;
    };
    EditorFixture f;
    // Needed before processBlock can render voices in the silence helper.
    f.p().prepareToPlay(48000.0, 512);
    auto& e = f.open();
    auto& synth = f.p().synthesiser;
    const auto silence = [&]
    {
        synth.allNotesOff(0, false);
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        // Renders up to 200 blocks of 512 samples until every tail ends; the ASSERT afterwards
        // only returns from the lambda.
        for (int i = 0; i < 200 && anyVoiceActive(synth); ++i)
            f.p().processBlock(buffer, midi);
        ASSERT_FALSE(anyVoiceActive(synth));
    };
    const auto thumb = [&](int k) { return e.velocitySliders[k].findColour(juce::Slider::thumbColourId); };

    // Velocities 14 and 15 fall on either side of the boundary between bands 0 and 1; 127 lights
    // the top band.
    for (const auto& c : { Case { 14, 0 }, Case { 15, 1 }, Case { 127, 9 } })
    {
        silence();
        synth.noteOn(1, 45, (float) c.velocity / 127.0f);
        e.timerCallback();
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(thumb(k), juce::Colour(k == c.band ? 0xffffffff : 0x00000000)) << c.velocity << " band " << k;
    }

    // High-performance mode leaves the bands as they were; back to 0 clears them.
    f.f.set(Param::highPerformaceMode, 1);
    // The voice from the last case, at velocity 127, is silenced while the mode is on, yet band 9
    // stays lit.
    silence();
    e.timerCallback();
    EXPECT_EQ(thumb(9), juce::Colour(0xffffffff));
    f.f.set(Param::highPerformaceMode, 0);
    // With the mode back at 0, one tick clears the band, since no voice plays.
    e.timerCallback();
    EXPECT_EQ(thumb(9), juce::Colour(0x00000000));
}

TEST(EditorTimer, WheelsAndPickIndicatorFollowTheSynthesiser)
{
    struct Case
    {
        double modulation;
        double wheel;
        int pickX;
    };
    EditorFixture f;
    auto& e = f.open();
    auto& synth = f.p().synthesiser;
    // The indicator's x is 795 + 120 · modulation: 0 gives 795, 0.5 gives 855, 1 gives 915; y
    // stays at 330.
    for (const auto& c : { Case { 0.0, 0.5, 795 }, Case { 0.5, 0.25, 855 }, Case { 1.0, 1.0, 915 } })
    {
        synth.modulation = c.modulation;
        synth.wheelPosition = c.wheel;
        e.timerCallback();
        EXPECT_EQ(e.pickIndicator.getX(), c.pickX);
        EXPECT_EQ(e.pickIndicator.getY(), 330);
        EXPECT_DOUBLE_EQ(e.modWheelDisplay.getValue(), c.modulation);
        EXPECT_DOUBLE_EQ(e.pitchBendDisplay.getValue(), c.wheel);
    }
    // Laying out again puts the indicator back at its base x of 795.
    e.resized();
    EXPECT_EQ(e.pickIndicator.getX(), 795);
}

TEST(EditorTimer, ControlsAndSelectorsFollowTheProcessorWithoutWriting)
{
    EditorFixture f;
    auto& e = f.open();
    ParameterRecorder recorder(f.p());

    struct Case
    {
        int program, curveIndex, presetId, curveId;
    };
    // Selector ids are one above the processor's values (program 5 shows id 6, curve 6 shows id
    // 7); a curve index of −1 leaves no item selected (id 0), and curve 7 shows the custom entry,
    // id 8.
    for (const auto& c : { Case { 5, 6, 6, 7 }, Case { 13, -1, 14, 0 }, Case { 0, 7, 1, 8 } })
    {
        f.p().setCurrentProgram(c.program);
        f.p().velocityCurveIndex = c.curveIndex;
        recorder.clear();
        e.timerCallback();
        EXPECT_EQ(e.presetSelector.getSelectedId(), c.presetId);
        EXPECT_EQ(e.velocityCurveSelector.getSelectedId(), c.curveId);
    }

    f.f.set(Param::fineTune, -20);
    f.f.set(Param::style, 3);
    f.f.set(Param::muteNotes, 1);
    recorder.clear();
    e.timerCallback();
    EXPECT_EQ(e.fineTuneSlider.getValue(), -20.0);
    EXPECT_EQ(e.styleBox.getSelectedId(), 3);
    EXPECT_TRUE(e.muteToggle.getToggleState());
    // The tick only reads: it writes no parameter.
    EXPECT_EQ(recorder.totalChanges(), 0);
    // Still program 0 from the last case, so the tick did not change the program while syncing the
    // selectors.
    EXPECT_EQ(f.p().getCurrentProgram(), 0);
}

TEST(EditorKeyboard, OctaveDoublingPlaysAndReleasesBothNotes)
{
    // The tiny instrument records frets 0 and 1 only: load one with the whole neck.
    EditorFixture f(processor_test::ProcessorFixture::Data::none);
    const auto folder = InstrumentFixture::makeTemporaryFolder("whole-neck");
    // A generated tiny instrument with 25 frets, so the note an octave up is also mapped.
    ASSERT_TRUE(InstrumentFixture::runGenerator({ "--tiny", "--frets", "25", "--output", folder.getFullPathName() }));
    juce::String directory = folder.getFullPathName() + "/";
    ASSERT_TRUE(f.p().sound->setSampleFolder(directory));
    f.p().sound->loadInstrumentIndex();
    f.p().prepareToPlay(48000.0, 512);
    auto& e = f.open();
    auto& synth = f.p().synthesiser;
    synth.octaveDoubling = true;

    e.keyboardNoteOn(1, 52, 0.8f);
    EXPECT_TRUE(playing(synth, 52));
    // Octave doubling also sounds the note 12 semitones higher: 52 brings 64.
    EXPECT_TRUE(playing(synth, 64));
    bool sounding = false;
    EXPECT_TRUE(e.getKeyState(52, sounding));

    e.keyboardNoteOff(1, 52, 0.0f, true);
    // Releasing the keyboard note releases its doubled note as well.
    EXPECT_FALSE(playing(synth, 52));
    EXPECT_FALSE(playing(synth, 64));
}

TEST(EditorKeyboard, UnmappedNotesHaveNoStateAndNoDot)
{
    bool sounding = true;
    {
        EditorFixture f(processor_test::ProcessorFixture::Data::none);
        auto& e = f.open();
        EXPECT_FALSE(e.getKeyState(52, sounding));
        EXPECT_TRUE(sounding) << "left as it was";
        EXPECT_FALSE(e.getDotState(52, sounding));
        EXPECT_EQ(e.getNoteDotX(52), 0);
        EXPECT_EQ(e.getNoteDotY(52), 0);
    }
    EditorFixture g;
    auto& mapped = g.open();
    // Note 45 is mapped in the default instrument but is not yet sounding.
    EXPECT_TRUE(mapped.getDotState(45, sounding));
    EXPECT_FALSE(sounding);
    EXPECT_NE(mapped.getNoteDotX(45), 0);
}

TEST(EditorKeyboard, NeckDotsReadTogetherAnswerAsNoteByNote)
{
    EditorFixture f;
    auto& e = f.open();
    // Marks the note sounding directly in the note table, with no voice running.
    f.p().sound->getNoteTable().entries[NoteLookup::entryIndexFor(45)].sounding = 1; // as a voice marks it
    constexpr int first = IzorvidJUCEDotsControl::kLowestNote;
    constexpr int count = IzorvidJUCEDotsControl::kHighestNote - first + 1;
    // One entry per note from kLowestNote to kHighestNote inclusive.
    IzorvidJUCEDotsControl_Notifications::NoteDot dots[count];
    e.getDots(first, count, dots);

    int shown = 0, sounding = 0;
    for (int i = 0; i < count; ++i)
    {
        const int note = first + i;
        SCOPED_TRACE(note);
        bool isSounding = false;
        const bool mapped = e.getDotState(note, isSounding);
        EXPECT_EQ(dots[i].mapped, mapped);
        // Only mapped notes are compared further; for unmapped ones only the mapped flag must
        // agree.
        if (! mapped)
            continue;
        EXPECT_EQ(dots[i].sounding, isSounding);
        EXPECT_EQ(dots[i].x, e.getNoteDotX(note));
        // An x of 0 means the note has no dot, so its y is not compared and it is not counted as
        // shown.
        if (dots[i].x == 0)
            continue;
        EXPECT_EQ(dots[i].y, e.getNoteDotY(note));
        ++shown;
        sounding += isSounding ? 1 : 0;
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(sounding, 0) << "the played note";
}
