// The synthesiser's note handling: polyphony cap, strum spacing, octave doubling, bends,
// controllers and picking, driven through its public entry points.

#include "support/NullProcessorCallbacks.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine_test;

namespace
{
// Counts only voices that are active and not yet releasing, because the polyphony cap releases old
// notes rather than cutting them, so a voice in its release tail is still active but must not
// count as sounding.
int countSounding(const EngineFixture& f)
{
    int n = 0;
    for (int i = 0; i < f.synth.getNumVoices(); ++i)
        if (auto* v = f.voice(i); v->isActive() && ! v->isReleasing())
            ++n;
    return n;
}

// Stands in for the armed learn row: records each controller number the synthesiser hands it, and
// fails the test if the synthesiser ever passes force as true for a controller learned from MIDI.
struct RecordingLearnControl final : MidiLearnControl
{
    void applyLearnedController(int controllerNumber, bool force) override
    {
        learned.push_back(controllerNumber);
        EXPECT_FALSE(force);
    }
    std::vector<int> learned;
};

// Records every parameter the synthesiser sets as "id=value", so a case can compare the whole
// sequence of calls with one vector equality, e.g. {"volume=90"} for CC 16 mapped to volume.
struct RecordingCallbacks final : NullProcessorCallbacks
{
    void setParameterValue(const juce::String& id, int32_t value) override
    {
        set.push_back(id.toStdString() + "=" + std::to_string(value));
    }
    MidiLearnControl* getMidiLearnControl() override { return learnControl; }

    // Null unless a case arms the row; getMidiLearnControl then returns null, which is how a case
    // sets up learning with no armed row.
    MidiLearnControl* learnControl = nullptr;
    std::vector<std::string> set;
};

/** A fixture whose every note is playable on string 3. */
struct PlayableFixture : EngineFixture
{
    // Defaults to 8 voices at 48 kHz, the rate the strum cases assume: 20 ms there is 960 samples.
    explicit PlayableFixture(int voices = 8, double rate = 48000.0) : EngineFixture(voices, rate)
    {
        fillNamedSlots(frets[3], 20000);
        mapAllNotesTo(3);
    }
};
} // namespace

// Notes 45 upward are played one after another; with polyphony 3 and 5 notes, 45 and 46 are
// released and 47 to 49 keep sounding, which the inner loop checks from index 5 - 3 = 2.
TEST(Synthesiser, PolyphonyCapReleasesTheOldestNotes)
{
    struct Case
    {
        int polyphony, notes, sounding;
        const char* why;
    } cases[] = {
        { 1, 3, 1, "polyphony 1: each new note releases every older one" },
        { 3, 5, 3, "the newest three keep sounding" },
        { 3, 3, 3, "at the cap nothing is released yet" },
        { 30, 6, 6, "below the cap every note sounds" },
    };
    for (const auto& c : cases)
    {
        // Eight voices outnumber the notes of every case, so only the polyphony parameter limits
        // how many sound.
        PlayableFixture f(8);
        f.set(Param::polyphony, c.polyphony);
        for (int i = 0; i < c.notes; ++i)
            f.synth.noteOn(1, 45 + i, 0.8f);
        EXPECT_EQ(countSounding(f), c.sounding) << c.why;
        // The survivors are the newest notes.
        for (int i = c.notes - c.sounding; i < c.notes; ++i)
            EXPECT_FALSE(f.voiceFor(45 + i)->isReleasing()) << c.why << ", note " << 45 + i;
    }
}

// Delays are in samples at 48 kHz. With a 5 ms gap the second note is already 5 ms late, so it is
// held back 15 ms (720 samples), and the third, 10 ms late, 30 ms (1440), putting the starts 20 ms
// apart; a 30 ms gap exceeds the 20 ms strum, so nothing is delayed.
TEST(Synthesiser, StrumSpacingDelaysAChordsNotes)
{
    struct Case
    {
        int strumming;
        double gapMs;
        std::vector<int64_t> delays;
        const char* why;
    } cases[] = {
        { 20, 0, { 0, 960, 1920 }, "three notes at once start 0, 20 and 40 ms apart (48 kHz)" },
        { 20, 5, { 0, 720, 1440 }, "notes 5 ms apart still end up 20 ms apart" },
        { 20, 30, { 0, 0, 0 }, "notes further apart than the strum are not delayed" },
        { 0, 0, { 0, 0, 0 }, "strumming 0 never delays" },
    };
    for (const auto& c : cases)
    {
        PlayableFixture f;
        f.set(Param::strumming, c.strumming);
        for (int i = 0; i < 3; ++i)
        {
            f.synth.noteOn(1, 50 + i, 0.8f);
            EXPECT_EQ(f.voiceFor(50 + i)->getStartDelay(), c.delays[(size_t) i]) << c.why << ", note " << i;
            // The clock moves after each note, so the first note of a case always sees no time
            // pass before it.
            f.clock.advance(c.gapMs);
        }
    }
}

TEST(Synthesiser, DelayedNoteStartsAfterItsDelay)
{
    PlayableFixture f(8, 48000.0);
    f.set(Param::strumming, 20);
    f.synth.noteOn(1, 50, 1.0f);
    auto* first = f.voiceFor(50);
    f.synth.noteOn(1, 52, 1.0f);
    auto* second = f.voiceFor(52);
    // Each voice renders into its own buffer, so the first voice's sound cannot hide the second
    // voice's silence.
    juce::AudioBuffer<double> a(2, 1000), b(2, 1000);
    a.clear();
    b.clear();
    first->renderNextBlock(a, 0, 1000);
    second->renderNextBlock(b, 0, 1000);
    EXPECT_NE(a.getSample(0, 0), 0.0);
    // Samples 0 to 959 are the 960-sample delay of 20 ms at 48 kHz; the note must start exactly at
    // sample 960.
    EXPECT_EQ(b.getMagnitude(0, 0, 960), 0.0) << "silent for 20 ms";
    EXPECT_NE(b.getSample(0, 960), 0.0) << "then sounding";
}

// Note 50 also starts note 62, twelve semitones up; with strumming at 20 the upper note is delayed
// like a chord's second note.
TEST(Synthesiser, OctaveDoublingAddsTheUpperOctave)
{
    PlayableFixture f;
    f.synth.octaveDoubling = true;
    f.set(Param::strumming, 20);
    f.synth.noteOn(1, 50, 0.8f);
    auto* lower = f.voiceFor(50);
    auto* upper = f.voiceFor(62);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(lower->getStartDelay(), 0);
    EXPECT_EQ(upper->getStartDelay(), 960) << "the upper note is strummed 20 ms later";
    f.synth.noteOff(1, 50, 0.0f, true);
    EXPECT_TRUE(lower->isReleasing());
    EXPECT_TRUE(upper->isReleasing()) << "note-off releases both";
}

// The wheel's 14-bit range runs from 0 (fully down) to 16383 (fully up), and wheelPosition is that
// value over 16383, so 0 gives 0.0 and 16383 gives 1.0.
TEST(Synthesiser, PitchWheelSetsBend)
{
    struct Case
    {
        int wheel, bendType, bendSize;
        double amount;
        const char* why;
    } cases[] = {
        { 0, 2, 3, -12.0, "bendType 2 bends down a full octave whatever the size" },
        { 0, 1, 3, -3.0, "bendType 1 bends down by bendSize" },
        { 16383, 2, 3, 3.0, "up is always bendSize" },
        { 16383, 1, 7, 7.0, "up with bendType 1 too" },
    };
    for (const auto& c : cases)
    {
        PlayableFixture f;
        f.set(Param::bendType, c.bendType);
        f.set(Param::bendSize, c.bendSize);
        f.synth.handlePitchWheel(1, c.wheel);
        EXPECT_DOUBLE_EQ(f.synth.bendAmount, c.amount) << c.why;
        EXPECT_DOUBLE_EQ(f.synth.wheelPosition.load(), c.wheel / 16383.0) << c.why;
    }
    // A wheel pulled fully down and CC 1 at 64 give reset something to undo: the wheel goes back
    // to 0.5 and bend and modulation to zero.
    PlayableFixture f;
    f.synth.handlePitchWheel(1, 0);
    f.synth.handleController(1, 1, 64);
    f.synth.resetVoices();
    EXPECT_EQ(f.synth.wheelPosition.load(), 0.5) << "reset centres the wheel";
    EXPECT_EQ(f.synth.bendAmount, 0.0);
    EXPECT_EQ(f.synth.modulation.load(), 0.0);
}

// The case notes treat sustainType 1 as a mute switch and 2 as a hold pedal, with muteNotes
// inverting either. CC 64 compares value / 127 against 0.7, so 127 gives 1.0 and counts as down,
// while 64 gives about 0.504 and does not.
TEST(Synthesiser, ControllersDriveFlagsLearningAndParameters)
{
    struct Case
    {
        int controller, value, sustainType, muteNotes;
        bool learning, learnRowArmed;
        const char* mappedTo; // controller's parameter ID, or ""
        bool notesMuted, sustainHold;
        std::vector<std::string> parameterCalls;
        std::vector<int> learned;
        const char* why;
    } cases[] = {
        { 64, 127, 1, 0, false, false, "", true, false, {}, {}, "mute switch: pedal down mutes" },
        { 64, 64, 1, 0, false, false, "", false, false, {}, {}, "0.504 is not above 0.7" },
        { 64, 0, 1, 1, false, false, "", true, false, {}, {}, "with muteNotes the switch is inverted: pedal up mutes" },
        { 64, 127, 2, 0, false, false, "", false, true, {}, {}, "hold pedal down holds" },
        { 64, 127, 2, 1, false, false, "", true, false, {}, {}, "hold pedal with muteNotes: muted, held while up" },
        { 64,
          127,
          1,
          0,
          false,
          false,
          "volume",
          true,
          false,
          { "volume=127" },
          {},
          "CC 64 then goes on to its mapping" },
        { 7, 90, 1, 0, false, false, "", false, false, {}, {}, "an unmapped controller does nothing" },
        { 16,
          90,
          1,
          0,
          false,
          false,
          "volume",
          false,
          false,
          { "volume=90" },
          {},
          "a mapped controller sets its parameter" },
        { 16,
          90,
          1,
          0,
          true,
          true,
          "volume",
          false,
          false,
          {},
          { 16 },
          "while learning the controller goes to the armed row only" },
        { 16,
          90,
          1,
          0,
          true,
          false,
          "volume",
          false,
          false,
          {},
          {},
          "learning without an armed row drops the message" },
        { 0, 90, 1, 0, false, false, "volume", false, false, {}, {}, "controller 0 is never routed" },
        { 120, 90, 1, 0, false, false, "volume", false, false, {}, {}, "nor 120 and above" },
        { 1, 90, 1, 0, false, false, "volume", false, false, {}, {}, "CC 1 is modulation only" },
    };
    // Each case builds a fresh fixture and callbacks, so no flag, mapping or recorded call carries
    // over from the case before.
    for (const auto& c : cases)
    {
        PlayableFixture f;
        RecordingCallbacks callbacks;
        RecordingLearnControl row;
        // The row is reached only through the callbacks, so leaving the pointer null is what "no
        // armed row" means.
        if (c.learnRowArmed)
            callbacks.learnControl = &row;
        f.synth.callbacks = &callbacks;
        f.set(Param::sustainType, c.sustainType);
        f.set(Param::muteNotes, c.muteNotes);
        f.synth.midiLearnActive = c.learning;
        // An empty mappedTo leaves the controller unmapped; testing the first character is enough
        // to tell.
        if (*c.mappedTo != 0)
            f.synth.setControllerParameterId(c.controller, c.mappedTo);

        f.synth.handleController(1, c.controller, c.value);

        EXPECT_EQ(f.synth.notesMuted.load(), c.notesMuted) << c.why;
        EXPECT_EQ(f.synth.sustainHold.load(), c.sustainHold) << c.why;
        EXPECT_EQ(callbacks.set, c.parameterCalls) << c.why;
        EXPECT_EQ(row.learned, c.learned) << c.why;
        // Only CC 1 moves modulation, to value / 127, e.g. 90 / 127 here.
        if (c.controller == 1)
        {
            EXPECT_DOUBLE_EQ(f.synth.modulation.load(), c.value / 127.0) << c.why;
        }
    }
}

// Ten notes go to two voices. A refused note that still held a voice would leave JUCE reporting
// its note number instead of -1, JUCE's value for a voice playing nothing, and would use up the
// voices for later notes.
TEST(Synthesiser, RefusedNotesDoNotOccupyVoices)
{
    // With every note unplayable, no voice may stay counted as playing by JUCE.
    EngineFixture f(2);
    fillNamedSlots(f.frets[3], 100);
    f.mapAllNotesTo(3);
    f.frets[3].slots[3].offset = 0;
    for (int note = 40; note < 50; ++note)
        f.synth.noteOn(1, note, 0.8f);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(f.voice(i)->getCurrentlyPlayingNote(), -1);
        EXPECT_FALSE(f.voice(i)->isActive());
    }
}

// The case notes give the modes as 4 alternate, 1 per string, 2 always down and 3 always up. Each
// step's afterMs counts from the step before, so in the per-string case note 53 comes 500 ms after
// note 52 and is past the 300 ms window, which resets it to down.
TEST(Synthesiser, PickingDirectionFollowsModeAndClock)
{
    struct Step
    {
        int note;
        double afterMs;
        bool up;
    };
    struct Case
    {
        int picking;
        std::vector<Step> steps;
        const char* why;
    } cases[] = {
        { 4,
          { { 50, 0, false }, { 52, 100, true }, { 54, 100, false }, { 55, 500, false } },
          "alternate: 100 ms apart down, up, down; after 500 ms down again" },
        { 1,
          { { 50, 0, false }, { 51, 100, true }, { 52, 100, false }, { 53, 500, false } },
          "per string: a stroke within 300 ms on the same string reverses" },
        { 2, { { 50, 0, false }, { 52, 100, false } }, "always down" },
        { 3, { { 50, 0, true }, { 52, 100, true } }, "always up" },
    };
    for (const auto& c : cases)
    {
        PlayableFixture f;
        f.set(Param::picking, c.picking);
        for (const auto& s : c.steps)
        {
            f.clock.advance(s.afterMs);
            f.synth.noteOn(1, s.note, 0.8f);
            EXPECT_EQ(f.voiceFor(s.note)->isUpStroke(), s.up) << c.why << ", note " << s.note;
        }
    }
}

// Drives the picking state directly, where 0 is a down stroke and 1 an up stroke. String 2 at 1050
// ms gets its own first stroke even though string 1 was struck 50 ms before. String 1 then
// alternates at 1100 and 1200 ms, and at 1600 ms, 400 ms after its last stroke, starts down again.
TEST(Synthesiser, PerStringPickingIgnoresOtherStrings)
{
    PickingState state;
    struct Step
    {
        int64_t string;
        int64_t atMs;
        int direction;
        const char* why;
    } steps[] = {
        { 1, 1000, 0, "first stroke: down" },
        { 2, 1050, 0, "another string within 300 ms: its own first stroke" },
        { 1, 1100, 1, "same string within 300 ms: reversed" },
        { 1, 1200, 0, "and again: the last stroke on it was up" },
        { 1, 1600, 0, "after 300 ms: down" },
    };
    for (const auto& s : steps)
        EXPECT_EQ(state.choose(1, s.string, s.atMs, 100), s.direction) << s.why;
}

// Controller 300 lies outside the table, so setting it has no effect and reading it gives an empty
// ID; clearing empties every entry that was set.
TEST(Synthesiser, ControllerTableSettersStayInRange)
{
    PlayableFixture f;
    f.synth.setControllerParameterId(16, "volume");
    f.synth.setControllerParameterId(300, "gain");
    EXPECT_EQ(f.synth.getControllerParameterId(16), "volume");
    EXPECT_EQ(f.synth.getControllerParameterId(300), "");
    f.synth.clearControllerParameterIds();
    EXPECT_EQ(f.synth.getControllerParameterId(16), "");
}
