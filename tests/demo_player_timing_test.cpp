// The demo player against degenerate phrases from outside: it must never spin on the
// synthesiser's locks, whatever the time stamps say.

#include "engine/MidiPlayer.h"
#include "engine/TamselSynthesiser.h"
#include "support/TestTime.h"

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
        bool repeats; // two notes per pass and a pause after each pass; else only the first note
        const char* why;
    };
    const Case cases[] = {
        { 0.0, true, "events sharing one time stamp: each pass pauses briefly before repeating" },
        { kThirtyDays, false, "a gap beyond the range of an int of milliseconds still waits" },
    };
    for (const auto& c : cases)
    {
        CountingSynthesiser synth;
        MidiPlayer player(synth);
        player.sequence.addEvent(at(juce::MidiMessage::noteOn(1, 52, (juce::uint8) 100), 0.0));
        player.sequence.addEvent(at(juce::MidiMessage::noteOn(1, 55, (juce::uint8) 100), c.secondNoteAt));
        const auto start = juce::Time::getMillisecondCounter();
        player.startThread();
        EXPECT_TRUE(test_time::waitUntil(
            "the first note", [&] { return synth.noteOns >= 1; }, test_time::scaledMs(2000)))
            << c.why;
        juce::Thread::sleep(500);
        player.stopPlaying();
        // The passes that fit in the time the player actually ran, which a busy machine stretches.
        const int ranMs = test_time::msSince(start);
        const int mostNoteOns = c.repeats ? 2 * (ranMs / MidiPlayer::kPauseAfterTimelessPassMs + 1) : 1;
        EXPECT_LE(synth.noteOns.load(), mostNoteOns) << c.why << " (ran " << ranMs << " ms)";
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
