// The demo player against degenerate phrases from outside: it must never spin on the
// synthesiser's locks, whatever the time stamps say.

#include "engine/MidiPlayer.h"
#include "engine/TamselSynthesiser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

namespace
{
class CountingSynthesiser final : public TamselSynthesiser
{
public:
    void noteOn(int, int, float) override { ++noteOns; }
    void noteOff(int, int, float, bool) override {}
    std::atomic<int> noteOns { 0 };
};

juce::MidiMessage at(juce::MidiMessage m, double seconds)
{
    m.setTimeStamp(seconds);
    return m;
}
} // namespace

TEST(DemoPlayerTiming, DegeneratePhrasesNeverSpin)
{
    constexpr double kThirtyDays = 30.0 * 24 * 3600;
    struct Case
    {
        double secondNoteAt;
        int mostNoteOns; // in the 500 ms the test lets the player run
        const char* why;
    };
    const Case cases[] = {
        { 0.0, 2 * (500 / MidiPlayer::kPauseAfterTimelessPassMs + 1),
          "events sharing one time stamp: each pass pauses briefly before repeating" },
        { kThirtyDays, 1, "a gap beyond the range of an int of milliseconds still waits" },
    };
    for (const auto& c : cases)
    {
        CountingSynthesiser synth;
        MidiPlayer player(synth);
        player.sequence.addEvent(at(juce::MidiMessage::noteOn(1, 52, (juce::uint8) 100), 0.0));
        player.sequence.addEvent(at(juce::MidiMessage::noteOn(1, 55, (juce::uint8) 100), c.secondNoteAt));
        player.startThread();
        juce::Thread::sleep(500);
        player.stopPlaying();
        EXPECT_GE(synth.noteOns.load(), 1) << c.why;
        EXPECT_LE(synth.noteOns.load(), c.mostNoteOns) << c.why;
    }
}

TEST(DemoPlayerTiming, WaitsBetweenTimeStamps)
{
    struct Case
    {
        double from, to;
        int expected;
        const char* why;
    } cases[] = {
        { 1.0, 1.25, 250, "a normal gap" },
        { 2.0, 1.0, 0, "time stamps out of order never wait backwards" },
        { 0.0, 1.0e7, std::numeric_limits<int>::max(), "a gap of months is clamped, not overflowed" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MidiPlayer::waitMillisecondsBetween(c.from, c.to), c.expected) << c.why;
}
