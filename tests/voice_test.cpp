// The voice: which recordings a note plays, where it reads them and how it fades.
// Recordings are made by hand (see support/EngineFixture.h), so every number below
// follows from the voice's own rules.

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine_test;

namespace
{
constexpr int kNamedLength = 4000;

struct Started
{
    ZorvidVoice* voice;
    double firstLeft;
    double firstRight;
};

/** Starts one note and renders its first sample alone. */
Started startAndRenderFirst(EngineFixture& f, int note, int velocity = 127)
{
    f.synth.noteOn(1, note, velocity / 127.0f);
    auto* v = f.voiceFor(note);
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
    int style, picking, stringNumber;
    bool mute;
    int damping;
    int modulation;  // CC 1 value, 0 to 127
    bool highPairMissing;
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

TEST_P(SetChoice, OutputNamesTheChosenSlots)
{
    const auto& c = GetParam();
    EngineFixture f;
    fillNamedSlots(f.frets[c.stringNumber], kNamedLength);
    if (c.highPairMissing)
        f.frets[c.stringNumber].slots[6].length = 0;
    f.mapAllNotesTo(c.stringNumber);
    f.set(Param::di_mix, 100);
    f.set(Param::mic_mix, 0);
    f.set(Param::mic2_mix, 0);
    f.set(Param::style, c.style);
    f.set(Param::picking, c.picking);
    f.set(Param::damping, c.damping);
    f.set(Param::modSizeMin, 0);
    f.set(Param::modSizeMax, 100);
    f.synth.notesMuted = c.mute;
    f.synth.handleController(1, 1, c.modulation);

    const auto started = startAndRenderFirst(f, 52);
    ASSERT_NE(started.voice, nullptr);
    const double level = started.voice->getLevel();
    ASSERT_GT(level, 0.0);
    EXPECT_NEAR(started.firstLeft / level, c.expected, 1e-9) << c.why;
    EXPECT_NEAR(started.firstRight / level, c.expected, 1e-9) << c.why;
}

constexpr double f25 = 25.0 / 49.0; // damping fraction for 25 and 75

INSTANTIATE_TEST_SUITE_P(Voice, SetChoice, ::testing::Values(
    SetChoiceCase { 2, 2, 3, false, 0, 0, false, 1.0, "style 2 plays the low pair; down-stroke takes set 1 (slot 0)" },
    SetChoiceCase { 2, 3, 3, false, 0, 0, false, 4.0, "up-stroke takes the pair's second set (slot 3)" },
    SetChoiceCase { 1, 2, 4, false, 0, 0, false, 7.0, "style 1 plays the high pair on any string (slot 6)" },
    SetChoiceCase { 1, 3, 4, false, 0, 0, false, 10.0, "style 1 up-stroke: set 4 (slot 9)" },
    SetChoiceCase { 1, 2, 4, false, 0, 0, true, 1.0, "high pair without recordings falls back to the low pair" },
    SetChoiceCase { 3, 2, 2, false, 0, 0, false, 7.0, "style 3 plays the high pair on strings 0 to 2" },
    SetChoiceCase { 3, 2, 3, false, 0, 0, false, 1.0, "style 3 plays the low pair from string 3 on" },
    SetChoiceCase { 2, 2, 3, false, 0, 127, false, 0.6 * 21.0, "full modulation plays the modulation set (slot 20) at 0.6" },
    SetChoiceCase { 2, 2, 3, false, 0, 127 / 2, false, (63.0 / 127) * 0.6 * 21 + (64.0 / 127) * 1, "half modulation blends both" },
    SetChoiceCase { 2, 2, 3, true, 0, 0, false, 1.0 * 1.4, "mute, damping 0: the chosen set alone, boosted by 1.4" },
    SetChoiceCase { 2, 2, 3, true, 25, 0, false, (1.0 * (1 - f25) + 13.0 * f25) * 1.4, "mute, damping 25: chosen set blended with mute set A (slot 12)" },
    SetChoiceCase { 2, 3, 3, true, 25, 0, false, (4.0 * (1 - f25) + 13.0 * f25) * 1.4, "mute blends the up-stroke set too" },
    SetChoiceCase { 2, 2, 3, true, 75, 0, false, (13.0 * (1 - f25) + 33.0 * f25) * 1.4, "mute, damping 75: mute set A blended with mute set B (slot 32)" },
    SetChoiceCase { 2, 2, 3, true, 100, 0, false, 33.0 * 1.4, "damping 100 is all mute set B" },
    SetChoiceCase { 2, 2, 3, true, 25, 127, false, 0.6 * (21.0 * (1 - f25) + 49.0 * f25) * 1.4, "mute modulation blends slots 20 and 48" },
    SetChoiceCase { 2, 2, 3, true, 75, 127, false, 0.6 * (49.0 * (1 - f25) + 65.0 * f25) * 1.4, "mute modulation from 50 blends slots 48 and 64" }));

// ---------------------------------------------------------------------------
// Ramp recordings: Catmull-Rom reproduces straight lines, so the output gives the read position.

struct RampRun
{
    std::vector<double> positions; // read position at each sample
};

RampRun renderRamp(EngineFixture& f, int note, int velocity, int numSamples, int string = 3)
{
    fillRampSlots(f.frets[string], 400000);
    f.mapAllNotesTo(string);
    f.set(Param::di_mix, 100);
    f.set(Param::mic_mix, 0);
    f.set(Param::mic2_mix, 100);
    f.synth.noteOn(1, note, velocity / 127.0f);
    auto* v = f.voiceFor(note);
    RampRun run;
    if (v == nullptr)
        return run;
    juce::AudioBuffer<double> buffer(2, numSamples);
    buffer.clear();
    v->renderNextBlock(buffer, 0, numSamples);
    for (int i = 0; i < numSamples; ++i)
        run.positions.push_back(readPosition(buffer.getSample(0, i), buffer.getSample(1, i)));
    return run;
}

TEST(Voice, StartOffsetSkipsTheAttackBySoftness)
{
    // After the first sample the four positions are consecutive: sample k reads offset + k + 1.
    struct Case { int attack, velocity; bool mute; double offset; const char* why; } cases[] = {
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
        { 77, 0, 0, 0, 2, 12, 16383, 1, 1.0595 + 1.059463, "bend above the open range: an octave over the transposed pitch (six decimals)" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f;
        f.set(Param::fineTune, c.fineTune);
        f.set(Param::detune, c.detune);
        f.random.push(c.random);
        f.set(Param::bendType, c.bendType);
        f.set(Param::bendSize, c.bendSize);
        f.set(Param::bendLast, c.bendLast);
        if (c.wheel >= 0) // 8192 / 16383 is a hair above centre: leave the wheel untouched instead
            f.synth.handlePitchWheel(1, c.wheel);
        const auto run = renderRamp(f, c.note, 100, 2200);
        ASSERT_EQ(run.positions.size(), 2200u) << c.why;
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
    f.set(Param::bendSize, 2);
    f.set(Param::bendLast, 1);
    f.synth.noteOn(1, 50, 0.8f);
    f.synth.noteOn(1, 52, 0.8f);
    f.synth.handlePitchWheel(1, 16383);
    for (auto [note, step] : { std::pair { 50, 1.0 }, std::pair { 52, 1.1225 } })
    {
        juce::AudioBuffer<double> buffer(2, 1200);
        buffer.clear();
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
        f.synth.noteOn(1, 52, juce::MidiMessage::noteOn(1, 52, (juce::uint8) v).getFloatVelocity());
        auto* voice = f.voice(0);
        ASSERT_TRUE(voice->isActive());
        EXPECT_EQ(voice->getRawVelocity(), v);
        if (v >= 115)
            EXPECT_EQ(voice->getStartOffset(), 0) << v;
    }
}

TEST(Voice, LevelFollowsCurveGainStringAndStyle)
{
    struct Case { int velocity, curvePoint, gain, stringNumber, style; bool mute; int damping; double level, curveFactor; const char* why; } cases[] = {
        { 127, 100, 50, 0, 2, false, 0, 127.0 / 127 * 2.0 * 5.5 * 0.125, 1.0, "string 0 factor 5.5; curve point 1 adds 127 (clamped)" },
        { 127, 100, 50, 2, 2, false, 0, 1.0 * 2.0 * 7.0 * 0.125, 1.0, "string 2 factor 7" },
        { 127, 100, 50, 2, 1, false, 0, 1.0 * 2.0 * 5.0 * 0.125, 1.0, "style 1 takes 2 off strings 2 to 6" },
        { 127, 100, 50, 1, 1, false, 0, 1.0 * 2.0 * 5.5 * 0.125, 1.0, "style 1 leaves strings 0 and 1" },
        { 127, 100, 50, 1, 2, true, 60, 0.5 * 7.5 * 1.0 * 0.125, 1.0, "mute factor of string 1 is 7.5" },
        { 127, 100, 50, 1, 2, true, 40, 0.5 * 7.5 * 1.0 * 0.125 * 1.5, 1.0, "mute with damping up to 49 is 1.5 louder" },
        { 0, 20, 50, 3, 2, false, 0, 25.0 / 127 * 2.0 * 5.0 * 0.125, 0.4, "velocity 0: curve point 0, curved 25, factor 2c" },
        { 0, 0, 50, 3, 2, false, 0, 1.0 / 127 * 2.0 * 5.0 * 0.125, 0.0, "curved velocity never drops below 1" },
    };
    for (const auto& c : cases)
    {
        EngineFixture f;
        fillNamedSlots(f.frets[c.stringNumber], 100);
        f.mapAllNotesTo(c.stringNumber);
        f.set(c.velocity == 127 ? Param::velocity9 : Param::velocity0, c.curvePoint);
        f.set(Param::gain, c.gain);
        f.set(Param::style, c.style);
        f.set(Param::damping, c.damping);
        f.synth.notesMuted = c.mute;
        f.synth.noteOn(1, 52, c.velocity / 127.0f);
        auto* v = f.voiceFor(52);
        ASSERT_NE(v, nullptr) << c.why;
        EXPECT_NEAR(v->getLevel(), c.level, 1e-12) << c.why;
        EXPECT_NEAR(v->getVelocityCurveFactor(), c.curveFactor, 1e-12) << c.why;
    }
}

TEST(Voice, RefusedNotesLeaveTheVoiceIdleAndFree)
{
    enum Fault { notPrepared, noConsent, unmapped, beyondEntryCount, noSetTwoDi, noPlaybackRate };
    struct Case { Fault fault; const char* why; } cases[] = {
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
            case notPrepared: f.synth.prepared = false; break;
            case noConsent: f.synth.telemetryAccepted = false; break;
            case unmapped: f.sound->getNoteTable().entries[52 - 35].fretEntry = nullptr; break;
            case beyondEntryCount: f.sound->entryCounts[0] = 52 - 35; break;
            case noSetTwoDi: f.frets[3].slots[3].offset = 0; break;
            case noPlaybackRate: f.synth.setCurrentPlaybackSampleRate(0.0); break;
        }
        f.synth.noteOn(1, 52, 0.8f);
        auto* v = f.voice(0);
        EXPECT_FALSE(v->isActive()) << c.why;
        EXPECT_EQ(v->getCurrentlyPlayingNote(), -1) << "JUCE must see the voice as free: " << c.why;
        const auto out = f.render(256);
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
    EXPECT_GT(std::abs(first.getSample(0, 796)), 0.0);
    auto rest = f.render(200000);
    EXPECT_TRUE(v->getCurrentlyPlayingNote() == -1 && ! v->isActive()) << "the voice ends once silent";
    // The click guard glides from the last value towards 0 instead of dropping to it.
    const double last = first.getSample(0, 796);
    EXPECT_NEAR(rest.getSample(0, 0), last - 0.000005, 1e-12);
    EXPECT_EQ(f.sound->getNoteTable().entries[52 - 35].sounding.load(), 0);
}

TEST(Voice, ReleaseRatioPerSample)
{
    struct Case { int note, release; bool mute; const char* why; } cases[] = {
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
        f.render(64);
        f.synth.noteOff(1, c.note, 0.0f, true);
        const auto out = f.render(64);
        const double x = c.mute ? (c.note + 50) * 0.017 + 1.0 : (c.note + 50) * 0.017 + 2.0 - 2.0 * c.release / 100.0;
        const double expected = std::exp(-std::exp(x) / rate) * 0.9999;
        EXPECT_NEAR(out.getSample(0, 11) / out.getSample(0, 10), expected, 1e-12) << c.why;
    }
}

TEST(Voice, SustainHoldKeepsTheNoteUntilReleased)
{
    EngineFixture f(1);
    fillNamedSlots(f.frets[3], 100000);
    f.mapAllNotesTo(3);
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
    EXPECT_NEAR(out.getSample(0, 10) / level, (1.0 * (1 - f25) + 13.0 * f25) * 1.4, 1e-9) << "both sets while both last";
    // Level has not changed: no release yet, release factor 1.
    EXPECT_NEAR(out.getSample(0, 1500) / level, 1.0 * (1 - f25) * 1.4, 1e-9) << "the short set is silent past its end";
}

TEST(Voice, NormalModeSilentWhenAMicSlotIsShorterThanTheDi)
{
    EngineFixture f(1);
    auto& fret = f.frets[3];
    fillNamedSlots(fret, 5000);
    fillSlot(fret.slots[1], 1000, [](int64_t) { return 2.0f; });
    f.mapAllNotesTo(3);
    f.synth.noteOn(1, 52, 1.0f);
    const auto out = f.render(2000);
    // i3 reaches 1000 at sample 997: from there the set reads as 0 and the click guard
    // glides the last value down by 0.000005 a sample.
    const double last = out.getSample(0, 996);
    EXPECT_GT(last, 0.1);
    EXPECT_NEAR(out.getSample(0, 1900), last - 904 * 0.000005, 1e-9);
}

// ---------------------------------------------------------------------------
// Precision.

TEST(Voice, FloatAndDoubleRenderingAgree)
{
    auto renderBoth = [](auto sampleType) {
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
            EXPECT_NEAR(single.getSample(ch, i), dbl.getSample(ch, i), 1e-5) << ch << ":" << i;
            peak = std::max(peak, std::abs(dbl.getSample(ch, i)));
        }
    EXPECT_GT(peak, 0.01);
}
