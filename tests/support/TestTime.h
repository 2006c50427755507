#pragma once

// Time limits of the tests. A limit on the behaviour under test (a stall time-out, a deadline)
// is that time plus a fixed margin, measured from the moment the behaviour starts. A wait that
// only covers other work (setting up, earlier downloads, a message loop getting round to
// something that will happen) grows with one factor, TAMSEL_TEST_TIME_SCALE, which the
// sanitizer builds' runs set higher: their work takes several times as long, more so on a
// busy machine.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace test_time
{
/** TAMSEL_TEST_TIME_SCALE, clamped to 1..10; 1 when unset or not a number. */
inline int scale()
{
    static const int factor =
        juce::jlimit(1, 10, juce::SystemStats::getEnvironmentVariable("TAMSEL_TEST_TIME_SCALE", "1").getIntValue());
    return factor;
}

/** A limit for work outside the behaviour under test. */
inline int scaledMs(int ms)
{
    return ms * scale();
}

/** Milliseconds since a reading of juce::Time::getMillisecondCounter(). */
inline int msSince(juce::uint32 start)
{
    return (int) (juce::Time::getMillisecondCounter() - start);
}

/** Polls the condition until it holds or limitMs have passed; a failure names what was waited
    for and how long. */
template <typename Condition>
::testing::AssertionResult waitUntil(const char* what, Condition condition, int limitMs, int pollMs = 5)
{
    const auto start = juce::Time::getMillisecondCounter();
    for (;;)
    {
        if (condition())
            return ::testing::AssertionSuccess();
        const auto waited = msSince(start);
        if (waited > limitMs)
            return ::testing::AssertionFailure() << what << ": not within " << limitMs << " ms (waited " << waited
                                                 << " ms, time scale " << scale() << ")";
        juce::Thread::sleep(pollMs);
    }
}
} // namespace test_time
