// The voice: which recordings a note plays, where it reads them and how it fades.
// Recordings are made by hand (see support/EngineFixture.h), so every number below
// follows from the voice's own rules.

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine_test;

namespace
{
// Slot length for the set-choice tests, which render only one sample, so the end of the recording
// is never near.
constexpr int kNamedLength = 4000;

// Result of startAndRenderFirst: the voice that took the note, or null if none did, and the first
// output sample on each channel.
struct Started
{
    ZorvidVoice* voice;
    double firstLeft;
    double firstRight;
};

/** Starts one note and renders its first sample alone. */
Started startAndRenderFirst(EngineFixture& f, int note, int velocity = 127)
{
    // The note goes through the synthesiser, which picks and starts a voice; that voice is then
    // rendered alone into a one-sample buffer.
    f.synth.noteOn(1, note, velocity / 127.0f);
    auto* v = f.voiceFor(note);
    // A refused note gives a null voice and zero samples, so callers must check the voice before
    // they read the samples.
    if (v == nullptr)
        return { nullptr, 0.0, 0.0 };
    juce::AudioBuffer<double> one(2, 1);
    one.clear();
    v->renderNextBlock(one, 0, 1);
    return { v, one.getSample(0, 0), one.getSample(1, 0) };
}
} // namespace

// ---------------------------------------------------------------------------
// Set choice: slot k holds k + 1 and only DI is heard, so output / level names the slot.

struct SetChoiceCase
{
    // picking 2 is a down-stroke and 3 an up-stroke; stringNumber is the string whose fret every
    // note is mapped to.
    int style, picking, stringNumber;
    bool mute;
    int damping;
    int modulation; // CC 1 value, 0 to 127
    // When true, slot 6 is emptied so the high pair has no recording.
    bool highPairMissing;
    // Since slot k holds k + 1, this is one slot's value or a weighted blend of several, times any
    // mute boost.
    double expected; // output / level
    const char* why;
};

// Failures name the case by its reason, not by a dump of its bytes.
void PrintTo(const SetChoiceCase& c, std::ostream* os)
{
    *os << c.why;
}

class SetChoice : public ::testing::TestWithParam<SetChoiceCase>
{
};

// Each row runs as its own test, so one row's failure leaves the others running.
TEST_P(SetChoice, OutputNamesTheChosenSlots)
{
    const auto& c = GetParam();
    EngineFixture f;
    // Every note maps to this string's fret, so note 52 reads the named slots of the row's string.
    fillNamedSlots(f.frets[c.stringNumber], kNamedLength);
    if (c.highPairMissing)
        f.frets[c.stringNumber].slots[6].length = 0;
    f.mapAllNotesTo(c.stringNumber);
    // DI at 100 with both mic mixes at 0 leaves only the DI of the chosen sets in the output.
    f.set(Param::di_mix, 100);
    f.set(Param::mic_mix, 0);
    f.set(Param::mic2_mix, 0);
    f.set(Param::style, c.style);
    f.set(Param::picking, c.picking);
    f.set(Param::damping, c.damping);
    // A harmonic range of 0 to 100 lets the CC 1 value alone set the modulation share, as in
    // HarmonicRangeBoundsTheModulationBlend.
    f.set(Param::modSizeMin, 0);
    f.set(Param::modSizeMax, 100);
    f.synth.notesMuted = c.mute;
    // CC 1 is sent before the note starts.
    f.synth.handleController(1, 1, c.modulation);

    const auto started = startAndRenderFirst(f, 52);
    ASSERT_NE(started.voice, nullptr);
    // The level carries the velocity, gain and string factors; dividing by it leaves only the slot
    // values and blend weights.
    const double level = started.voice->getLevel();
    ASSERT_GT(level, 0.0);
    // The row expects the same value on both channels.
    EXPECT_NEAR(started.firstLeft / level, c.expected, 1e-9) << c.why;
    EXPECT_NEAR(started.firstRight / level, c.expected, 1e-9) << c.why;
}

// Damping d below 50 mixes d / 49 of mute set A into the chosen set, and from 50 it mixes (d - 50)
// / 49 of mute set B into mute set A. That is why 25 and 75 share this fraction, and why
// voice_own_sets_test uses (60 % 50) / 49.
constexpr double f25 = 25.0 / 49.0; // damping fraction for 25 and 75

// Worked rows: half modulation is CC 63, giving 63/127 of 0.6 × 21 plus 64/127 of slot 0's value
// of 1. Every muted row is multiplied by 1.4. At damping 75, slot 12's 13 weighs 24/49 and slot
// 32's 33 weighs 25/49.
INSTANTIATE_TEST_SUITE_P(
    Voice, SetChoice,
    ::testing::Values(
        SetChoiceCase { 2, 2, 3, false, 0, 0, false, 1.0,
                        "style 2 plays the low pair; down-stroke takes set 1 (slot 0)" },
        SetChoiceCase { 2, 3, 3, false, 0, 0, false, 4.0, "up-stroke takes the pair's second set (slot 3)" },
        SetChoiceCase { 1, 2, 4, false, 0, 0, false, 7.0, "style 1 plays the high pair on any string (slot 6)" },
        SetChoiceCase { 1, 3, 4, false, 0, 0, false, 10.0, "style 1 up-stroke: set 4 (slot 9)" },
        SetChoiceCase { 1, 2, 4, false, 0, 0, true, 1.0, "high pair without recordings falls back to the low pair" },
        SetChoiceCase { 3, 2, 2, false, 0, 0, false, 7.0, "style 3 plays the high pair on strings 0 to 2" },
        SetChoiceCase { 3, 2, 3, false, 0, 0, false, 1.0, "style 3 plays the low pair from string 3 on" },
        SetChoiceCase { 2, 2, 3, false, 0, 127, false, 0.6 * 21.0,
                        "full modulation plays the modulation set (slot 20) at 0.6" },
        SetChoiceCase { 2, 2, 3, false, 0, 127 / 2, false, (63.0 / 127) * 0.6 * 21 + (64.0 / 127) * 1,
                        "half modulation blends both" },
        SetChoiceCase { 2, 2, 3, true, 0, 0, false, 1.0 * 1.4,
                        "mute, damping 0: the chosen set alone, boosted by 1.4" },
        SetChoiceCase { 2, 2, 3, true, 25, 0, false, (1.0 * (1 - f25) + 13.0 * f25) * 1.4,
                        "mute, damping 25: chosen set blended with mute set A (slot 12)" },
        SetChoiceCase { 2, 3, 3, true, 25, 0, false, (4.0 * (1 - f25) + 13.0 * f25) * 1.4,
                        "mute blends the up-stroke set too" },
        SetChoiceCase { 2, 2, 3, true, 75, 0, false, (13.0 * (1 - f25) + 33.0 * f25) * 1.4,
                        "mute, damping 75: mute set A blended with mute set B (slot 32)" },
        SetChoiceCase { 2, 2, 3, true, 100, 0, false, 33.0 * 1.4, "damping 100 is all mute set B" },
        SetChoiceCase { 2, 2, 3, true, 25, 127, false, 0.6 * (21.0 * (1 - f25) + 49.0 * f25) * 1.4,
                        "mute modulation blends slots 20 and 48" },
        SetChoiceCase { 2, 2, 3, true, 75, 127, false, 0.6 * (49.0 * (1 - f25) + 65.0 * f25) * 1.4,
                        "mute modulation from 50 blends slots 48 and 64" }));

// ---------------------------------------------------------------------------
// Ramp recordings: Catmull-Rom reproduces straight lines, so the output gives the read position.

struct RampRun
{
    // Each entry is readPosition applied to the left and right samples, decoding the ramp
    // recordings back into a read position.
    std::vector<double> positions; // read position at each sample
};

RampRun renderRamp(EngineFixture& f, int note, int velocity, int numSamples, int string = 3)
{
    // Slots of 400000 samples are long enough that no row, even with an offset of 70000 or a step
    // of 4, reaches the end of the recording.
    fillRampSlots(f.frets[string], 400000);
    f.mapAllNotesTo(string);
    f.set(Param::di_mix, 100);
    f.set(Param::mic_mix, 0);
    // DI and mic2 at 100 with mic at 0 give the channel pair that readPosition decodes; every ramp
    // reading in this file uses the same mix.
    f.set(Param::mic2_mix, 100);
    f.synth.noteOn(1, note, velocity / 127.0f);
    auto* v = f.voiceFor(note);
    RampRun run;
    // A refused note yields an empty run, which the callers' size assertions catch.
    if (v == nullptr)
        return run;
    juce::AudioBuffer<double> buffer(2, numSamples);
    buffer.clear();
    v->renderNextBlock(buffer, 0, numSamples);
    for (int i = 0; i < numSamples; ++i)
        run.positions.push_back(readPosition(buffer.getSample(0, i), buffer.getSample(1, i)));
    return run;
}

// Each row sets attack, velocity and mute mode, renders 200 samples of ramp recordings, and reads
// the start offset back from the read position.
TEST(Voice, StartOffsetSkipsTheAttackBySoftness)
{
    // After the first sample the four positions are consecutive: sample k reads offset + k + 1.
    struct Case
    {
        int attack, velocity;
        bool mute;
        // Expected number of recording samples skipped at the note's start; the muted row expects
        // a fifth of 1250.
        double offset;
        const char* why;
    } cases[] = {
        { 50, 100, false, 1250, "attack 50, velocity 100: half of 2500" },
        { 100, 5, false, 70000, "the softest notes skip the most" },
        { 100, 114, false, 200, "114 is the last velocity with an offset" },
        { 100, 115, false, 0, "115 and above start at the beginning" },
        { 0, 60, false, 0, "attack 0 never skips" },
        { 50, 100, true, 250, "mute mode skips a fifth as much" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f;
        f.set(Param::attack, c.attack);
        f.synth.notesMuted = c.mute;
        f.set(Param::damping, 0);
        const auto run = renderRamp(f, 52, c.velocity, 200);
        ASSERT_EQ(run.positions.size(), 200u) << c.why;
        // Subtracting 151 leaves the offset alone: for attack 50 and velocity 100, sample 150
        // should read position 1401.
        EXPECT_NEAR(run.positions[150] - 151.0, c.offset, 1e-6) << c.why;
    }
}

TEST(Voice, PitchStepFollowsNoteFineTuneDetuneAndBend)
{
    struct Case
    {
        int note, fineTune, detune;
        double random;
        int bendType, bendSize, wheel, bendLast; // wheel -1: never moved
        // Expected read step per output sample; 1.0 means the recording plays at its own rate.
        // Fine tune +10 gives 1 / (1 - 10/1780) ≈ 1.00565, and -10 gives 1 / (1 + 10/1680) ≈
        // 0.99408.
        double step;
        const char* why;
    } cases[] = {
        { 40, 0, 0, 0, 2, 1, -1, 1, 1.0, "notes 40 to 76 play at their own pitch" },
        { 76, 0, 0, 0, 2, 1, -1, 1, 1.0, "the top of the open range too" },
        { 39, 0, 0, 0, 2, 1, -1, 1, 0.943874, "note 39 plays note 40 a semitone lower (six decimals)" },
        { 77, 0, 0, 0, 2, 1, -1, 1, 1.0595, "note 77 plays note 76 a semitone higher (four decimals)" },
        { 101, 0, 0, 0, 2, 1, -1, 1, 4.0, "above 100 notes play as 100: two octaves up" },
        { 10, 0, 0, 0, 2, 1, -1, 1, 0.25, "below 16 notes play as 16: two octaves down" },
        { 52, 10, 0, 0, 2, 1, -1, 1, 1.0 / (1.0 - 10.0 / 1780.0), "fine tune up lowers the effective rate" },
        { 52, -10, 0, 0, 2, 1, -1, 1, 1.0 / (1.0 + 10.0 / 1680.0), "fine tune down uses its own divisor" },
        { 52, 0, 30, 0.99, 2, 1, -1, 1, 1.0 / (1.0 - 10.0 / 1780.0), "detune 30 with r = 0.99: -10 + 20 = +10" },
        { 52, 0, 30, 0.0, 2, 1, -1, 1, 1.0 / (1.0 + 10.0 / 1680.0), "detune 30 with r = 0: -10" },
        { 52, 0, 0, 0, 2, 2, 16383, 1, 1.1225, "wheel up by bendSize 2 (four decimals)" },
        { 52, 0, 0, 0, 2, 2, 0, 1, 0.5, "bendType 2 bends down a full octave whatever the size" },
        { 52, 0, 0, 0, 1, 2, 0, 1, 1.0 - 0.109101, "bendType 1 bends down by bendSize" },
        { 52, 0, 0, 0, 1, 3, 9830, 1, 1.0 + 0.1892 / 3.0, "bendType 1 steps to whole semitones: 0.6 of 3 rounds to 1" },
        { 77, 0, 0, 0, 2, 12, 16383, 1, 1.0595 + 1.059463,
          "bend above the open range: an octave over the transposed pitch (six decimals)" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f;
        f.set(Param::fineTune, c.fineTune);
        f.set(Param::detune, c.detune);
        // Queues the value the detune rows call r, before the note starts.
        f.random.push(c.random);
        f.set(Param::bendType, c.bendType);
        f.set(Param::bendSize, c.bendSize);
        f.set(Param::bendLast, c.bendLast);
        if (c.wheel >= 0) // 8192 / 16383 is a hair above centre: leave the wheel untouched instead
            f.synth.handlePitchWheel(1, c.wheel);
        // The step is measured from sample 100 to sample 2100, 2000 samples away from the note's
        // first sample.
        const auto run = renderRamp(f, c.note, 100, 2200);
        ASSERT_EQ(run.positions.size(), 2200u) << c.why;
        // Average read advance per sample: a step of 1.1225 means the position grows by 2245 over
        // the 2000 samples.
        const double step = (run.positions[2100] - run.positions[100]) / 2000.0;
        EXPECT_NEAR(step, c.step, 1e-6) << c.why;
    }
}

TEST(Voice, OnlyTheMostRecentNotesBend)
{
    // bendLast 1: the older of two notes stays at pitch when the wheel moves.
    EngineFixture f;
    fillRampSlots(f.frets[3], 100000);
    f.mapAllNotesTo(3);
    f.set(Param::di_mix, 100);
    f.set(Param::mic_mix, 0);
    f.set(Param::mic2_mix, 100);
    // bendSize 2 with the wheel fully up is expected to give about 2^(2/12) ≈ 1.12246, two
    // semitones.
    f.set(Param::bendSize, 2);
    f.set(Param::bendLast, 1);
    f.synth.noteOn(1, 50, 0.8f);
    f.synth.noteOn(1, 52, 0.8f);
    // The wheel moves after both notes have started, so under bendLast 1 only the newer note, 52,
    // should follow it.
    f.synth.handlePitchWheel(1, 16383);
    for (auto [note, step] : { std::pair { 50, 1.0 }, std::pair { 52, 1.1225 } })
    {
        juce::AudioBuffer<double> buffer(2, 1200);
        buffer.clear();
        // Each voice is found by its note and rendered alone for 1200 samples.
        f.voiceFor(note)->renderNextBlock(buffer, 0, 1200);
        const double p0 = readPosition(buffer.getSample(0, 100), buffer.getSample(1, 100));
        const double p1 = readPosition(buffer.getSample(0, 1100), buffer.getSample(1, 1100));
        EXPECT_NEAR((p1 - p0) / 1000.0, step, 1e-6) << "note " << note;
    }
}

// ---------------------------------------------------------------------------
// Level, velocity and refusal.

TEST(Voice, RawVelocityIsTheMidiVelocity)
{
    // MIDI velocity v arrives as v / 127 in single precision; truncating 127 x that turned
    // most v into v - 1 (and 115 wrongly gained an attack offset).
    EngineFixture f(1);
    fillNamedSlots(f.frets[3], 100);
    f.mapAllNotesTo(3);
    f.set(Param::attack, 100);
    for (int v = 1; v <= 127; ++v)
    {
        // getFloatVelocity yields the velocity in the single-precision form a MIDI note-on
        // carries, so each of 1 to 127 is checked in that form.
        f.synth.noteOn(1, 52, juce::MidiMessage::noteOn(1, 52, (juce::uint8) v).getFloatVelocity());
        auto* voice = f.voice(0);
        ASSERT_TRUE(voice->isActive());
        EXPECT_EQ(voice->getRawVelocity(), v);
        // With attack 100, low velocities get a start offset; from 115 on it must be 0, matching
        // the StartOffset table.
        if (v >= 115)
        {
            EXPECT_EQ(voice->getStartOffset(), 0) << v;
        }
    }
}

TEST(Voice, LevelFollowsCurveGainStringAndStyle)
{
    struct Case
    {
        int velocity, curvePoint, gain, stringNumber, style;
        bool mute;
        int damping;
        // level is the expected voice level; curveFactor is the extra output factor a curve point
        // below 0.5 brings.
        double level, curveFactor;
        const char* why;
    } cases[] = {
        { 127, 100, 50, 0, 2, false, 0, 127.0 / 127 * 2.0 * 5.5 * 0.125, 1.0,
          "string 0 factor 5.5; curve point 1 adds 127 (clamped)" },
        { 127, 100, 50, 2, 2, false, 0, 1.0 * 2.0 * 7.0 * 0.125, 1.0, "string 2 factor 7" },
        { 127, 100, 50, 2, 1, false, 0, 1.0 * 2.0 * 5.0 * 0.125, 1.0, "style 1 takes 2 off strings 2 to 6" },
        { 127, 100, 50, 1, 1, false, 0, 1.0 * 2.0 * 5.5 * 0.125, 1.0, "style 1 leaves strings 0 and 1" },
        { 127, 100, 50, 1, 2, true, 60, 0.5 * 7.5 * 1.0 * 0.125, 1.0, "mute factor of string 1 is 7.5" },
        { 127, 100, 50, 1, 2, true, 40, 0.5 * 7.5 * 1.0 * 0.125 * 1.5, 1.0,
          "mute with damping up to 49 is 1.5 louder" },
        { 0, 20, 50, 3, 2, false, 0, 25.0 / 127 * 2.0 * 5.0 * 0.125, 0.4,
          "velocity 0: curve point 0, curved 25, factor 2c" },
        { 0, 0, 50, 3, 2, false, 0, 1.0 / 127 * 2.0 * 5.0 * 0.125, 0.0, "curved velocity never drops below 1" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f;
        fillNamedSlots(f.frets[c.stringNumber], 100);
        f.mapAllNotesTo(c.stringNumber);
        // Velocity 127 reads curve point 9 and velocity 0 reads curve point 0, so the row's point
        // is set on the one used. For example, velocity 0 at point 20 curves to int(0.2 × 127) =
        // 25, giving level 25/127 × 2 × 5 × 0.125 ≈ 0.246 and factor 2 × 0.2 = 0.4.
        f.set(c.velocity == 127 ? Param::velocity9 : Param::velocity0, c.curvePoint);
        f.set(Param::gain, c.gain);
        f.set(Param::style, c.style);
        f.set(Param::damping, c.damping);
        f.synth.notesMuted = c.mute;
        f.synth.noteOn(1, 52, c.velocity / 127.0f);
        auto* v = f.voiceFor(52);
        ASSERT_NE(v, nullptr) << c.why;
        // The tight tolerance expects the level to be exactly the product of these factors.
        EXPECT_NEAR(v->getLevel(), c.level, 1e-12) << c.why;
        EXPECT_NEAR(v->getVelocityCurveFactor(), c.curveFactor, 1e-12) << c.why;
    }
}

TEST(Voice, RefusedNotesLeaveTheVoiceIdleAndFree)
{
    // Each fault is applied alone to an otherwise playable setup.
    enum Fault
    {
        notPrepared,
        noConsent,
        unmapped,
        beyondEntryCount,
        noSetTwoDi,
        noPlaybackRate
    };
    struct Case
    {
        Fault fault;
        const char* why;
    } cases[] = {
        { notPrepared, "no note starts while the processor is not prepared" },
        { noConsent, "no note starts before the usage-report consent" },
        { unmapped, "a note without a fret entry" },
        { beyondEntryCount, "a note beyond the instrument's entry count" },
        { noSetTwoDi, "a fret whose slot 3 has no recording" },
        { noPlaybackRate, "a block before any playback rate is known must not step infinitely" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f(1);
        fillNamedSlots(f.frets[3], 1000);
        f.mapAllNotesTo(3);
        switch (c.fault)
        {
            case notPrepared:
                f.synth.prepared = false;
                break;
            case noConsent:
                f.synth.telemetryAccepted = false;
                break;
            case unmapped:
                // Entries are indexed by note - 35, so note 52 is entry 17; clearing its fret
                // entry leaves the note unmapped.
                f.sound->getNoteTable().entries[52 - 35].fretEntry = nullptr;
                break;
            case beyondEntryCount:
                // A count of 17 puts entry 17 just past the end for note 52.
                f.sound->entryCounts[0] = 52 - 35;
                break;
            case noSetTwoDi:
                // An offset of 0 in slot 3 marks the fret as unrecorded; voice_own_sets_test sets
                // it to 1 to mark a fret as recorded.
                f.frets[3].slots[3].offset = 0;
                break;
            case noPlaybackRate:
                // The rate is set to 0 after preparation; the note must still be refused instead
                // of rendering with an unbounded step.
                f.synth.setCurrentPlaybackSampleRate(0.0);
                break;
        }
        f.synth.noteOn(1, 52, 0.8f);
        auto* v = f.voice(0);
        EXPECT_FALSE(v->isActive()) << c.why;
        // -1 is JUCE's value for a voice playing no note, so the synthesiser can hand this voice
        // to the next note.
        EXPECT_EQ(v->getCurrentlyPlayingNote(), -1) << "JUCE must see the voice as free: " << c.why;
        const auto out = f.render(256);
        // A refused note must leave the rendered block at exact silence.
        EXPECT_EQ(out.getMagnitude(0, 256), 0.0) << c.why;
    }
}

// ---------------------------------------------------------------------------
// The end of a note.

TEST(Voice, ReleasesItselfAtTheEndOfTheRecording)
{
    EngineFixture f(1);
    fillNamedSlots(f.frets[3], 1000);
    f.mapAllNotesTo(3);
    f.synth.noteOn(1, 52, 1.0f);
    auto* v = f.voice(0);

    // End limit 1000 - 200 = 800: reached when i3 = 800, i.e. after 797 samples at step 1.
    auto first = f.render(797);
    EXPECT_FALSE(v->isReleasing());
    // The last sample before the end limit still carries the recording.
    EXPECT_GT(std::abs(first.getSample(0, 796)), 0.0);
    // This is long enough for the release started at the end limit to fade the voice out, so the
    // voice must have freed itself by the end.
    auto rest = f.render(200000);
    EXPECT_TRUE(v->getCurrentlyPlayingNote() == -1 && ! v->isActive()) << "the voice ends once silent";
    // The click guard glides from the last value towards 0 instead of dropping to it.
    const double last = first.getSample(0, 796);
    EXPECT_NEAR(rest.getSample(0, 0), last - 0.000005, 1e-12);
    EXPECT_NEAR(rest.getSample(0, 1000), last - 1001 * 0.000005, 1e-12) << "and goes on gliding after the end";
    EXPECT_EQ(rest.getSample(1, 1000), rest.getSample(0, 1000));
    // Once the voice has ended, the note map entry's sounding count is back to 0.
    EXPECT_EQ(f.sound->getNoteTable().entries[52 - 35].sounding.load(), 0);
}

TEST(Voice, ReleaseRatioPerSample)
{
    struct Case
    {
        int note, release;
        bool mute;
        const char* why;
    } cases[] = {
        { 52, 25, false, "default release" },
        { 52, 100, false, "longest release" },
        { 80, 0, false, "higher notes decay faster" },
        { 52, 25, true, "mute mode ignores the release value" },
    };
    const double rate = 48000.0;
    for (const auto& c : cases)
    {
        EngineFixture f(1, rate);
        fillNamedSlots(f.frets[3], 100000);
        f.mapAllNotesTo(3);
        f.set(Param::release, c.release);
        f.set(Param::damping, 60);
        f.synth.notesMuted = c.mute;
        f.synth.noteOn(1, c.note, 1.0f);
        // 64 samples of sustain come before the note-off, so the ratio is measured on a releasing
        // voice.
        f.render(64);
        f.synth.noteOff(1, c.note, 0.0f, true);
        const auto out = f.render(64);
        // In normal mode the exponent is (note + 50) × 0.017 + 2 - 2 × release / 100, and in mute
        // mode it is (note + 50) × 0.017 + 1. For note 52 at release 25 that is 1.734 + 1.5 =
        // 3.234, and e^3.234 ≈ 25.38, so the per-sample ratio is exp(-25.38 / 48000) × 0.9999 ≈
        // 0.99937.
        const double x = c.mute ? (c.note + 50) * 0.017 + 1.0 : (c.note + 50) * 0.017 + 2.0 - 2.0 * c.release / 100.0;
        const double expected = std::exp(-std::exp(x) / rate) * 0.9999;
        // The named slots are constant, so the ratio of two successive samples is the release
        // factor alone.
        EXPECT_NEAR(out.getSample(0, 11) / out.getSample(0, 10), expected, 1e-12) << c.why;
    }
}

TEST(Voice, SustainHoldKeepsTheNoteUntilReleased)
{
    EngineFixture f(1);
    fillNamedSlots(f.frets[3], 100000);
    f.mapAllNotesTo(3);
    // In sustainType 2, CC 64 holds a released note; lifting the pedal must turn that hold into a
    // release.
    f.set(Param::sustainType, 2);
    f.synth.handleController(1, 64, 127);
    f.synth.noteOn(1, 52, 1.0f);
    f.synth.noteOff(1, 52, 0.0f, true);
    auto* v = f.voice(0);
    EXPECT_TRUE(v->isHeld());
    EXPECT_FALSE(v->isReleasing());
    f.synth.handleController(1, 64, 0);
    EXPECT_FALSE(v->isHeld());
    EXPECT_TRUE(v->isReleasing());
}

// ---------------------------------------------------------------------------
// Reading stays within each slot's own data.

TEST(Voice, MuteModeNeverReadsPastAShorterSet)
{
    // Damping 25 blends the chosen set (long) with mute set A (short). The end limit is the
    // longer DI, so past the short set's end that set must count as silence, not be read.
    EngineFixture f(1);
    auto& fret = f.frets[3];
    fillNamedSlots(fret, 5000);
    // Mute set A (slots 12, 13 and 15) is cut to 1000 samples while the chosen set runs 5000.
    for (int k : { 12, 13, 15 })
        fillSlot(fret.slots[k], 1000, [k](int64_t) { return (float) (k + 1); });
    f.mapAllNotesTo(3);
    f.set(Param::di_mix, 100);
    f.set(Param::mic_mix, 0);
    f.set(Param::mic2_mix, 0);
    f.set(Param::damping, 25);
    f.synth.notesMuted = true;
    f.synth.noteOn(1, 52, 1.0f);
    auto* v = f.voice(0);
    const double level = v->getLevel();
    const auto out = f.render(2000);
    // At sample 10, slot 0's 1 weighs 24/49 and slot 12's 13 weighs 25/49, about 7.12, and the
    // mute boost of 1.4 brings this to about 9.97.
    EXPECT_NEAR(out.getSample(0, 10) / level, (1.0 * (1 - f25) + 13.0 * f25) * 1.4, 1e-9)
        << "both sets while both last";
    // Level has not changed: no release yet, release factor 1.
    EXPECT_NEAR(out.getSample(0, 1500) / level, 1.0 * (1 - f25) * 1.4, 1e-9) << "the short set is silent past its end";
}

TEST(Voice, NormalModeSilentWhenAMicSlotIsShorterThanTheDi)
{
    EngineFixture f(1);
    auto& fret = f.frets[3];
    fillNamedSlots(fret, 5000);
    // Only set 1's MIC slot is shortened, to 1000 samples against the DI's 5000.
    fillSlot(fret.slots[1], 1000, [](int64_t) { return 2.0f; });
    f.mapAllNotesTo(3);
    f.synth.noteOn(1, 52, 1.0f);
    const auto out = f.render(2000);
    // i3 reaches 1000 at sample 997: from there the set reads as 0 and the click guard
    // glides the last value down by 0.000005 a sample.
    const double last = out.getSample(0, 996);
    EXPECT_GT(last, 0.1);
    // Sample 1900 lies 904 samples past sample 996, so the glide has lowered the output by 904 ×
    // 0.000005 = 0.00452.
    EXPECT_NEAR(out.getSample(0, 1900), last - 904 * 0.000005, 1e-9);
}

// ---------------------------------------------------------------------------
// Precision.

TEST(Voice, FloatAndDoubleRenderingAgree)
{
    // Renders the same note with the same settings into a float or a double buffer, chosen by the
    // argument's type. Attack, detune, a queued random value and CC 1 all take part, so the
    // comparison covers the fade, the pitch and the blend.
    auto renderBoth = [](auto sampleType)
    {
        using T = decltype(sampleType);
        EngineFixture f(2, 48000.0);
        fillNamedSlots(f.frets[3], 20000);
        f.mapAllNotesTo(3);
        f.set(Param::attack, 30);
        f.set(Param::detune, 20);
        f.random.push(0.3);
        f.synth.handleController(1, 1, 40);
        f.synth.noteOn(1, 47, 0.7f);
        juce::AudioBuffer<T> out(2, 6000);
        out.clear();
        f.synth.renderNextBlock(out, juce::MidiBuffer(), 0, 6000);
        return out;
    };
    const auto single = renderBoth(0.0f);
    const auto dbl = renderBoth(0.0);
    double peak = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 6000; ++i)
        {
            // 1e-5 allows for single-precision rounding; the peak check below rules out two silent
            // renders agreeing.
            EXPECT_NEAR(single.getSample(ch, i), dbl.getSample(ch, i), 1e-5) << ch << ":" << i;
            peak = std::max(peak, std::abs(dbl.getSample(ch, i)));
        }
    EXPECT_GT(peak, 0.01);
}

// ---------------------------------------------------------------------------
// What reaches the output besides the recordings: volume, harmonic range, velocity curve,
// attack fade-in, muted up-strokes. Expected values follow from the voice's rules with the
// named slots (DI only, slot k holds k + 1) on string 3 in style 2: level for velocity 127
// at gain 50 is 127/127 x 0.5 x 4 x 5 x 0.125 = 1.25.

namespace
{
// The 1.0 is the curved velocity 127 / 127, which startNamedNote's settings give at full velocity.
constexpr double kFullLevelString3 = 1.0 * 0.5 * 4.0 * 5.0 * 0.125;

/** Named slots on string 3, DI alone heard, and one note started at full velocity. */
ZorvidVoice* startNamedNote(EngineFixture& f, int note = 52, float velocity = 1.0f)
{
    fillNamedSlots(f.frets[3], 20000);
    f.mapAllNotesTo(3);
    f.set(Param::di_mix, 100);
    f.set(Param::mic_mix, 0);
    f.set(Param::mic2_mix, 0);
    // Curve point 9 at 100 adds 127 to velocity 127, and the sum is clamped to 127, so the level
    // is kFullLevelString3.
    f.set(Param::velocity9, 100);
    f.synth.noteOn(1, note, velocity);
    return f.voiceFor(note);
}
} // namespace

TEST(Voice, VolumeScalesTheOutputAndGlidesOnSoundingNotes)
{
    struct Case
    {
        // The volume is set before the note and changed again right after it starts.
        int volumeAtStart, volumeLater;
        int sample;
        double gain;
        const char* why;
    } cases[] = {
        { 100, 100, 10, 1.0, "full volume passes the level" },
        { 50, 50, 10, 0.5, "volume 50 halves the output from the first sample" },
        { 0, 0, 10, 0.0, "volume 0 is silent" },
        { 100, 50, 0, 0.9999, "a change moves 0.01 of a step per sample, from the first sample on" },
        { 100, 50, 999, 0.90, "after 1000 samples the volume stands at 90" },
        { 100, 50, 4999, 0.50, "after 5000 samples it reaches 50" },
        { 100, 50, 7000, 0.50, "and stays there" },
        { 20, 60, 1999, 0.40, "upwards at the same pace" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f(1);
        f.set(Param::volume, c.volumeAtStart);
        auto* v = startNamedNote(f);
        ASSERT_NE(v, nullptr) << c.why;
        f.set(Param::volume, c.volumeLater);
        const auto out = f.render(c.sample + 1);
        // From 100 to 50 the volume moves 0.01 per sample, so after 1000 samples it stands at 90
        // and the output is 1.25 × 0.90 = 1.125; it reaches 50 after 5000 samples.
        EXPECT_NEAR(out.getSample(0, c.sample), kFullLevelString3 * c.gain, 1e-9) << c.why;
    }
}

TEST(Voice, HarmonicRangeBoundsTheModulationBlend)
{
    // Modulation set (slot 20) holds 21 and is heard at 0.6; set 1 holds 1.
    struct Case
    {
        int modSizeMin, modSizeMax, wheel;
        double amount;
        const char* why;
    } cases[] = {
        { 0, 100, 127, 1.0, "full range, full wheel: all modulation" },
        { 0, 40, 127, 0.4, "the upper bound caps the wheel" },
        { 30, 100, 0, 0.3, "the lower bound blends in modulation with the wheel at rest" },
        { 30, 40, 64, 0.4, "a wheel above the range takes the upper bound" },
        { 0, 0, 127, 0.0, "an empty range switches modulation off" },
        { 20, 80, 64, 64.0 / 127.0, "inside the range the wheel decides" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f(1);
        f.set(Param::modSizeMin, c.modSizeMin);
        f.set(Param::modSizeMax, c.modSizeMax);
        f.synth.handleController(1, 1, c.wheel);
        ASSERT_NE(startNamedNote(f), nullptr) << c.why;
        const auto out = f.render(10);
        // The rows expect the wheel's share to be held within the range: min 30, max 40 and CC 64
        // give 64/127 ≈ 0.50, capped at 0.4, so 0.4 × 0.6 × 21 + 0.6 × 1 = 5.64.
        const double expected = c.amount * 0.6 * 21.0 + (1.0 - c.amount) * 1.0;
        EXPECT_NEAR(out.getSample(0, 5) / kFullLevelString3, expected, 1e-9) << c.why;
    }
}

TEST(Voice, VelocityCurveFactorReachesTheOutput)
{
    // Velocity 5 uses curve point 0; below 0.5 the point also scales the output by 2c.
    struct Case
    {
        int curvePoint;
        double factor;
        const char* why;
    } cases[] = {
        { 20, 0.4, "curve point 0.2 plays at 0.4" },
        { 10, 0.2, "curve point 0.1 plays at 0.2" },
        { 0, 0.0, "curve point 0 is silent" },
        { 60, 1.0, "from 0.5 on the factor stays 1" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f(1);
        f.set(Param::velocity0, c.curvePoint);
        ASSERT_NE(startNamedNote(f, 52, 5.0f / 127.0f), nullptr) << c.why;
        // Mirrors the expected curve: point p adds p / 100 × 127 to velocity 5, truncated and kept
        // within 1 to 127, so p = 20 gives int(25.4 + 5) = 30.
        const int curved = juce::jlimit(1, 127, (int) (c.curvePoint / 100.0 * 127.0 + 5));
        const double level = curved / 127.0 * 0.5 * 4.0 * 5.0 * 0.125;
        const auto out = f.render(10);
        EXPECT_NEAR(out.getSample(0, 5), level * c.factor, 1e-9) << c.why;
    }
}

TEST(Voice, AttackFadesInASkippedStart)
{
    // An attack that skips into the recording starts at 0 and rises by 0.005 a sample,
    // twice as fast above 0.3; a note that starts at the beginning is at full level at once.
    struct Case
    {
        int attack;
        bool fades;
        const char* why;
    } cases[] = {
        { 50, true, "attack 50 at velocity 100 skips 1250 samples and fades in" },
        { 0, false, "attack 0 starts at full level" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f(1);
        f.set(Param::attack, c.attack);
        f.set(Param::velocity7, 100); // velocity 100 reads curve point 7
        ASSERT_NE(startNamedNote(f, 52, 100.0f / 127.0f), nullptr) << c.why;
        const double level = kFullLevelString3; // curved velocity 100 + 127 is capped at 127
        const auto out = f.render(400);
        // Mirrors the expected fade: 0.005 per sample, and 0.01 once the ramp passes 0.3. That
        // happens at about sample 61, and about 69 samples later the ramp reaches 1.0, so full
        // level should come near sample 130.
        double ramp = c.fades ? 0.0 : 1.0;
        int firstFull = -1;
        for (int i = 0; i < 400; ++i)
        {
            const double expected = level * std::min(ramp, 1.0);
            ASSERT_NEAR(out.getSample(0, i), expected, 1e-9) << c.why << " at sample " << i;
            if (ramp >= 1.0 && firstFull < 0)
                firstFull = i;
            if (ramp < 1.0)
            {
                ramp += 0.005;
                if (ramp > 0.3)
                    ramp += 0.005;
            }
        }
        if (c.fades)
        {
            // Sample 1 is one step into the fade: 0.005 of the level.
            EXPECT_NEAR(out.getSample(0, 1), level * 0.005, 1e-12) << c.why;
            EXPECT_GT(firstFull, 120) << c.why;
            EXPECT_LT(firstFull, 140) << c.why;
        }
    }
}

TEST(Voice, MutedUpStrokeIsHalfAsLoudAndDetunedUp)
{
    // Ramp recordings give both the read step and the gain: right - left = 2 x gain.
    // Muted, damping 0: light set alone x 1.4, level x 1.5; mute factor of string 3 is 6.
    const double mutedLevel = 0.5 * 6.0 * 1.0 * 0.125 * 1.5;
    struct Case
    {
        bool mute;
        int picking;
        double gain, step;
        const char* why;
    } cases[] = {
        { true, 2, 1.4 * mutedLevel, 1.0, "muted down-stroke" },
        { true, 3, 1.4 * mutedLevel * 0.5, 1.0 / (1.0 - 7.0 / 1780.0), "muted up-stroke: half level, detune +7" },
        { false, 3, kFullLevelString3, 1.0, "an open up-stroke keeps level and pitch" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f(1);
        f.set(Param::picking, c.picking);
        f.set(Param::damping, 0);
        f.set(Param::velocity9, 100);
        f.synth.notesMuted = c.mute;
        fillRampSlots(f.frets[3], 10000);
        f.mapAllNotesTo(3);
        f.set(Param::di_mix, 100);
        f.set(Param::mic_mix, 0);
        f.set(Param::mic2_mix, 100);
        f.synth.noteOn(1, 52, 1.0f);
        ASSERT_NE(f.voiceFor(52), nullptr) << c.why;
        const auto out = f.render(2200);
        const double gain = (out.getSample(1, 100) - out.getSample(0, 100)) / 2.0;
        EXPECT_NEAR(gain, c.gain, 1e-9) << c.why;
        const double p0 = readPosition(out.getSample(0, 100), out.getSample(1, 100));
        const double p1 = readPosition(out.getSample(0, 2100), out.getSample(1, 2100));
        // The muted up-stroke's detune of +7 gives a step of 1 / (1 - 7/1780) ≈ 1.00395.
        EXPECT_NEAR((p1 - p0) / 2000.0, c.step, 1e-6) << c.why;
    }
}

TEST(Voice, BendLastFiveBendsEveryNote)
{
    // With bendLast n only the n newest notes follow the wheel; 5 means all of them.
    struct Case
    {
        int bendLast, notes;
        const char* why;
    } cases[] = {
        { 5, 7, "bendLast 5 bends all seven notes" },
        { 4, 6, "bendLast 4 bends only the four newest of six" },
        { 1, 3, "bendLast 1 bends only the newest" },
    };
    for (const auto& c : cases)
    {
        // Eight voices, so that all seven notes of the largest row sound at once.
        EngineFixture f(8);
        fillRampSlots(f.frets[3], 10000);
        f.mapAllNotesTo(3);
        f.set(Param::di_mix, 100);
        f.set(Param::mic_mix, 0);
        f.set(Param::mic2_mix, 100);
        f.set(Param::bendSize, 2);
        f.set(Param::bendLast, c.bendLast);
        for (int k = 0; k < c.notes; ++k)
            f.synth.noteOn(1, 45 + k, 0.8f);
        f.synth.handlePitchWheel(1, 16383);
        for (int k = 0; k < c.notes; ++k)
        {
            // Notes 45 + k start in order, so the last bendLast of them are the newest; with 4 of
            // 6, k = 2 to 5 bend. bendLast 5 is expected to bend every note.
            const bool bends = c.bendLast == 5 || k >= c.notes - c.bendLast;
            juce::AudioBuffer<double> buffer(2, 1200);
            buffer.clear();
            auto* v = f.voiceFor(45 + k);
            ASSERT_NE(v, nullptr) << c.why;
            v->renderNextBlock(buffer, 0, 1200);
            const double p0 = readPosition(buffer.getSample(0, 100), buffer.getSample(1, 100));
            const double p1 = readPosition(buffer.getSample(0, 1100), buffer.getSample(1, 1100));
            EXPECT_NEAR((p1 - p0) / 1000.0, bends ? 1.1225 : 1.0, 1e-6) << c.why << ", note " << k;
        }
    }
}

TEST(Voice, ReleasesOtherThanNoteOffUseTheValueTakenAtNoteStart)
{
    // The note starts with release 0; the parameter then moves to 100. A note-off reads the
    // parameter, while the polyphony cap, the pedal and the recording's end keep the
    // note's own value.
    enum Path
    {
        noteOff,
        polyphonyCap,
        pedal,
        recordingEnd
    };
    struct Case
    {
        Path path;
        int expectedRelease;
        const char* why;
    } cases[] = {
        { noteOff, 100, "a note-off takes the release in force" },
        { polyphonyCap, 0, "the polyphony cap releases with the note's own value" },
        { pedal, 0, "the hold pedal releases with the note's own value" },
        { recordingEnd, 0, "the end of the recording releases with the note's own value" },
    };
    const double rate = 48000.0;
    for (const auto& c : cases)
    {
        EngineFixture f(2, rate);
        // 500-sample slots for the recording-end path bring its end within a few hundred samples;
        // the other paths need the note to last.
        fillNamedSlots(f.frets[3], c.path == recordingEnd ? 500 : 20000);
        f.mapAllNotesTo(3);
        f.set(Param::release, 0);
        if (c.path == pedal)
        {
            f.set(Param::sustainType, 2);
            f.synth.handleController(1, 64, 127);
        }
        f.synth.noteOn(1, 52, 1.0f);
        f.render(64);
        f.set(Param::release, 100);
        switch (c.path)
        {
            case noteOff:
                f.synth.noteOff(1, 52, 0.0f, true);
                break;
            case polyphonyCap:
                f.set(Param::polyphony, 1);
                f.synth.noteOn(1, 60, 1.0f);
                break;
            case pedal:
                f.synth.noteOff(1, 52, 0.0f, true);
                f.synth.handleController(1, 64, 0);
                break;
            case recordingEnd:
                // With 500-sample slots the end limit is 500 - 200 = 300, reached after 297
                // samples at step 1. 64 samples are already rendered, so this goes on to 10
                // samples past that point.
                f.render(300 - 64 - 3 + 10);
                break;
        }
        auto* v = f.voiceFor(52);
        ASSERT_NE(v, nullptr) << c.why;
        ASSERT_TRUE(v->isReleasing()) << c.why;
        juce::AudioBuffer<double> out(2, 64);
        out.clear();
        v->renderNextBlock(out, 0, 64);
        // level0 is taken after a 64-sample block of the release; the next single sample then
        // shows one release factor.
        const double level0 = v->getLevel();
        out.clear();
        v->renderNextBlock(out, 0, 1);
        // Same formula as ReleaseRatioPerSample for note 52: release 0 gives 1.734 + 2 = 3.734,
        // and release 100 gives 1.734.
        const double x = (52 + 50) * 0.017 + 2.0 - 2.0 * c.expectedRelease / 100.0;
        EXPECT_NEAR(v->getLevel() / level0, std::exp(-std::exp(x) / rate) * 0.9999, 1e-12) << c.why;
    }
}

// ---------------------------------------------------------------------------
// Meters and the note map's sounding flag.

TEST(Voice, RecentPeakFollowsTheDiOverWindowsOf1000Samples)
{
    // Set 1 DI reads -3 for its first 1500 samples, then 0.5.
    EngineFixture f(1);
    fillNamedSlots(f.frets[3], 10000);
    // Slot 0 is refilled so the DI drops from magnitude 3 to 0.5 at sample 1500.
    fillSlot(f.frets[3].slots[0], 10000, [](int64_t i) { return i < 1500 ? -3.0f : 0.5f; });
    f.mapAllNotesTo(3);
    f.synth.noteOn(1, 52, 1.0f);
    auto* v = f.voice(0);
    struct Step
    {
        int samples;
        double peak;
        const char* why;
    } steps[] = {
        { 999, 0.0, "no window completed yet" },
        { 1, 3.0, "the first window holds the largest absolute DI" },
        { 1000, 3.0, "the second window still saw -3" },
        { 1000, 0.5, "the third window saw only 0.5: the peak follows down" },
    };
    // The steps render one after another, so windows close at samples 1000, 2000 and 3000. The
    // third window, samples 2000 to 2999, lies wholly past 1500 and holds only 0.5.
    for (const auto& s : steps)
    {
        f.render(s.samples);
        // The expected peaks are the raw DI values, not scaled by the voice level.
        EXPECT_DOUBLE_EQ(v->getRecentPeak(), s.peak) << s.why;
    }
}

TEST(Voice, OutputEnergyAddsTheBlockPeakSoFarEverySample)
{
    EngineFixture f(1);
    ASSERT_NE(startNamedNote(f), nullptr);
    // The counter is reset so that only the next 100 samples count; for a steady note each sample
    // adds the level.
    f.synth.outputEnergy = 0.0;
    f.render(100);
    EXPECT_NEAR(f.synth.outputEnergy.load(), 100 * kFullLevelString3, 1e-9)
        << "a steady note adds its level every sample";

    // While decaying the peak of a new block is its first sample, not the old block's peak.
    f.synth.noteOff(1, 52, 0.0f, true);
    f.render(10);
    f.synth.outputEnergy = 0.0;
    const auto block = f.render(64);
    const double first = block.getSample(0, 0);
    EXPECT_LT(first, kFullLevelString3);
    // In the decaying block each sample adds the first sample's value, giving 64 × first.
    EXPECT_NEAR(f.synth.outputEnergy.load(), 64 * first, 1e-9);
}

TEST(Voice, EveryBlockMarksItsEntrySounding)
{
    struct Case
    {
        int note;
        int entry;
        int expected;
        const char* why;
    } cases[] = {
        { 52, 52 - 35, 1, "a note of the open range marks its entry again after each block" },
        { 80, 41, 0, "notes from 77 share an entry that is never marked" },
        { 30, 5, 0, "notes below 40 share an entry that is never marked" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f(1);
        ASSERT_NE(startNamedNote(f, c.note), nullptr) << c.why;
        // Entries are indexed by note - 35 in the open range; notes below 40 share entry 5 and
        // notes from 77 share entry 41.
        auto& sounding = f.sound->getNoteTable().entries[c.entry].sounding;
        // Cleared after the note starts, so only the render decides the mark.
        sounding = 0;
        f.render(32);
        EXPECT_EQ(sounding.load(), c.expected) << c.why;
    }
}
