#pragma once

// What a process costs over a stretch of time: CPU time of every thread against wall time, and
// the private resident size.

#include <juce_core/juce_core.h>

#include <ctime>
#include <fstream>
#include <string>

namespace process_cost
{
/** CPU time of the whole process (every thread) in seconds. */
inline double processCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

inline double wallSeconds()
{
    return juce::Time::getMillisecondCounterHiRes() * 0.001;
}

/** Private_Clean + Private_Dirty of the process in kB, from /proc; -1 when unreadable. */
inline long privateResidentKb()
{
    std::ifstream in("/proc/self/smaps_rollup");
    long total = -1;
    std::string key;
    long value = 0;
    std::string unit;
    while (in >> key)
    {
        if (key == "Private_Clean:" || key == "Private_Dirty:")
        {
            in >> value >> unit;
            total = (total < 0 ? 0 : total) + value;
        }
        else
            in.ignore(1 << 16, '\n');
    }
    return total;
}

/** CPU use between start() and stop() in percent of one core. */
struct Stretch
{
    double cpu = 0, wall = 0;
    void start()
    {
        cpu = processCpuSeconds();
        wall = wallSeconds();
    }
    void stop()
    {
        cpu = processCpuSeconds() - cpu;
        wall = wallSeconds() - wall;
    }
    double percent() const { return wall > 0 ? 100.0 * cpu / wall : 0.0; }
};
} // namespace process_cost
