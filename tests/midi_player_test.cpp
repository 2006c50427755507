// The demo player's thread: what it sends to the synthesiser, and that it always stops
// by itself when asked, promptly and without leaving a lock behind.

#include "engine/MidiPlayer.h"
#include "engine/TamselSynthesiser.h"
#include "processor/ParameterTable.h"
#include "support/TestTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
/** A synthesiser that only writes down the calls the player makes. */
class RecordingSynthesiser final : public TamselSynthesiser
{
public:
    void noteOn(int channel, int note, float velocity) override
    {
        add("on " + std::to_string(channel) + " " + std::to_string(note) + " "
            + std::to_string((int) std::lround(velocity * 127)));
    }
    void noteOff(int channel, int note, float velocity, bool tailOff) override
    {
        add("off " + std::to_string(channel) + " " + std::to_string(note) + " "
            + std::to_string((int) std::lround(velocity * 127)) + (tailOff ? " tail" : ""));
    }
    void handleController(int channel, int controller, int value) override
    {
        add("cc " + std::to_string(channel) + " " + std::to_string(controller) + " " + std::to_string(value));
    }
    void handlePitchWheel(int channel, int value) override
    {
        add("wheel " + std::to_string(channel) + " " + std::to_string(value));
    }

    std::vector<std::string> calls()
    {
        const std::lock_guard<std::mutex> l(mutex);
        return recorded;
    }

    /** When each call arrived, in the order of calls(). */
    std::vector<std::chrono::steady_clock::time_point> arrivals()
    {
        const std::lock_guard<std::mutex> l(mutex);
        return arrived;
    }

    /** Waits until at least n calls were made, up to a generous limit. */
    ::testing::AssertionResult waitForCalls(size_t n)
    {
        return test_time::waitUntil(
            "the player's calls", [&] { return calls().size() >= n; }, test_time::scaledMs(5000));
    }

private:
    void add(std::string call)
    {
        const std::lock_guard<std::mutex> l(mutex);
        recorded.push_back(std::move(call));
        arrived.push_back(std::chrono::steady_clock::now());
    }

    std::mutex mutex;
    std::vector<std::string> recorded;
    std::vector<std::chrono::steady_clock::time_point> arrived;
};

juce::MidiMessage at(juce::MidiMessage m, double seconds)
{
    m.setTimeStamp(seconds);
    return m;
}

/** True when another thread can take the lock at once: nobody left it held. */
bool lockIsFree(juce::CriticalSection& lock)
{
    bool free = false;
    std::thread(
        [&]
        {
            free = lock.tryEnter();
            if (free)
                lock.exit();
        })
        .join();
    return free;
}
} // namespace

TEST(MidiPlayer, PlaysTheDemoEventsOnChannelOneInALoop)
{
    RecordingSynthesiser synth;
    MidiPlayer player(synth);
    auto& seq = player.sequence;
    seq.addEvent(at(juce::MidiMessage::noteOn(3, 60, (juce::uint8) 100), 0.0));
    seq.addEvent(at(juce::MidiMessage::controllerEvent(3, 64, 64), 0.001));
    seq.addEvent(at(juce::MidiMessage::controllerEvent(3, 64, 63), 0.001));
    seq.addEvent(at(juce::MidiMessage::controllerEvent(3, 7, 90), 0.002));
    seq.addEvent(at(juce::MidiMessage::controllerEvent(3, 1, 33), 0.002));
    seq.addEvent(at(juce::MidiMessage::pitchWheel(3, 12345), 0.003));
    seq.addEvent(at(juce::MidiMessage::programChange(3, 5), 0.003));
    seq.addEvent(at(juce::MidiMessage::noteOn(3, 60, (juce::uint8) 0), 0.004));
    seq.addEvent(at(juce::MidiMessage::noteOff(3, 62, (juce::uint8) 40), 0.005));
    seq.addEvent(at(juce::MidiMessage::endOfTrack(), 0.006));

    const std::vector<std::string> onePass {
        "on 1 60 100",     // note-on, velocity / 127
        "cc 1 64 127",     // sustain above 63 (64 exactly) becomes 127
        "cc 1 64 0",       // and 63 or below 0
        "cc 1 1 33",       // modulation passes its value; CC 7 is not a demo event
        "wheel 1 12345",   // program changes are ignored too
        "off 1 60 0 tail", // note-on with velocity 0 is a note-off
        "off 1 62 40 tail",
    };
    player.startThread();
    ASSERT_TRUE(synth.waitForCalls(onePass.size() * 2)) << "the sequence repeats";
    player.stopPlaying();
    const auto calls = synth.calls();
    for (size_t i = 0; i < onePass.size() * 2; ++i)
        EXPECT_EQ(calls[i], onePass[i % onePass.size()]) << i;
}

TEST(MidiPlayer, EventsArriveAtTheirTimes)
{
    // Each event waits for the gap to the next one; after the last note the end-of-track
    // (far later) is not waited for, so the next pass follows at once.
    RecordingSynthesiser synth;
    MidiPlayer player(synth);
    player.sequence.addEvent(at(juce::MidiMessage::noteOn(1, 60, (juce::uint8) 100), 0.0));
    player.sequence.addEvent(at(juce::MidiMessage::noteOn(1, 62, (juce::uint8) 100), 0.1));
    player.sequence.addEvent(at(juce::MidiMessage::noteOn(1, 64, (juce::uint8) 100), 0.25));
    player.sequence.addEvent(at(juce::MidiMessage::endOfTrack(), 1.25));
    player.startThread();
    ASSERT_TRUE(synth.waitForCalls(5));
    player.stopPlaying();
    const auto times = synth.arrivals();
    auto gapMs = [&](size_t i) { return std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count(); };
    struct Gap
    {
        size_t call;
        double atLeast, below;
        const char* why;
    } gaps[] = {
        { 1, 99.0, 400.0, "100 ms to the second note" },
        { 2, 149.0, 450.0, "150 ms to the third note" },
        { 3, 0.0, 500.0, "the end-of-track a second later is not waited for" },
        { 4, 99.0, 400.0, "the second pass keeps its spacing" },
    };
    for (const auto& g : gaps)
    {
        EXPECT_GE(gapMs(g.call), g.atLeast) << g.why;
        EXPECT_LT(gapMs(g.call), g.below) << g.why;
    }
}

TEST(MidiPlayer, SequenceOfOnlyEndOfTrackIdles)
{
    RecordingSynthesiser synth;
    MidiPlayer player(synth);
    player.sequence.addEvent(at(juce::MidiMessage::endOfTrack(), 0.0));
    player.sequence.addEvent(at(juce::MidiMessage::endOfTrack(), 1.0));
    player.startThread();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(player.isThreadRunning());
    EXPECT_TRUE(synth.calls().empty());
    player.stopPlaying();
    EXPECT_FALSE(player.isThreadRunning());
}

TEST(MidiPlayer, StopsPromptlyFromEveryKindOfWait)
{
    // The old stop gave the thread 20 ms and then killed it, possibly holding the render
    // lock. Stopping must wake any wait, let the thread finish by itself and leave no lock.
    struct Case
    {
        const char* why;
        std::vector<juce::MidiMessage> events;
    } cases[] = {
        { "a long wait between two events",
          { at(juce::MidiMessage::noteOn(1, 60, (juce::uint8) 90), 0.0),
            at(juce::MidiMessage::noteOff(1, 60), 600.0) } },
        { "an idle wait on an empty sequence", {} },
        { "a busy stream with no waits at all",
          { at(juce::MidiMessage::controllerEvent(1, 1, 5), 0.0),
            at(juce::MidiMessage::controllerEvent(1, 1, 6), 0.0) } },
    };
    for (const auto& c : cases)
    {
        RecordingSynthesiser synth;
        MidiPlayer player(synth);
        for (const auto& e : c.events)
            player.sequence.addEvent(e);
        player.startThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = std::chrono::steady_clock::now();
        player.stopPlaying();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(player.isThreadRunning()) << c.why;
        EXPECT_LT(took, std::chrono::seconds(10)) << c.why << ": the wait was not woken";
        EXPECT_TRUE(lockIsFree(synth.renderLock)) << c.why;
    }
}

TEST(MidiPlayer, RealSynthesiserTakesEventsUnderItsLocks)
{
    // Against the real synthesiser (no voices): the player's calls leave its state as the
    // events say, and the render lock is free again once it has stopped.
    TamselSynthesiser synth;
    OwnedParameterSet params;
    synth.parameters = params.refs;
    MidiPlayer player(synth);
    player.sequence.addEvent(at(juce::MidiMessage::controllerEvent(1, 1, 127), 0.0));
    player.sequence.addEvent(at(juce::MidiMessage::pitchWheel(1, 0), 0.0));
    player.sequence.addEvent(at(juce::MidiMessage::endOfTrack(), 0.0));
    player.startThread();
    EXPECT_TRUE(test_time::waitUntil(
        "the pitch wheel event", [&] { return synth.wheelPosition.load() == 0.0; }, test_time::scaledMs(2000)));
    player.stopPlaying();
    EXPECT_EQ(synth.modulation.load(), 1.0);
    EXPECT_EQ(synth.wheelPosition.load(), 0.0);
    EXPECT_TRUE(lockIsFree(synth.renderLock));
}
