/*
 * Supplies the machine clocks from JUCE's high-resolution counter and its wall-clock time.
 */
#include "engine/EngineClock.h"

#include <juce_core/juce_core.h>

double SystemEngineClock::strumMilliseconds() noexcept
{
    return juce::Time::getMillisecondCounterHiRes();
}

int64_t SystemEngineClock::pickMilliseconds() noexcept
{
    const auto ms = juce::Time::currentTimeMillis();
    const auto seconds = ms / 1000;
    // The value wraps every 2^20 seconds: 2,097,153,250 ms falls in second 1, giving 1250.
    return (seconds % (int64_t(1) << 20)) * 1000 + ms % 1000;
}
