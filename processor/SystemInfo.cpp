/*
 * Reads the machine facts for the usage report from Linux interfaces: uname for the release, sysfs
 * cpufreq files and then /proc/cpuinfo for the clock, sysconf for memory, and statvfs for the root
 * file system. Each reader returns 0, an empty string or false when its source cannot be read.
 */
#include "processor/SystemInfo.h"

#include "engine/Utf8Text.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{
// The cpufreq files hold kilohertz. A missing or empty file, or one with anything but digits after
// trimming, gives 0; "2400000" gives 2 400 000 000 Hz.
uint64_t readKilohertz(const char* path)
{
    const auto text = juce::File(path).loadFileAsString().trim();
    if (text.isEmpty() || ! text.containsOnly("0123456789"))
        return 0;
    return (uint64_t) text.getLargeIntValue() * 1000u;
}
} // namespace

juce::String LinuxSystemInfo::getOsRelease() const
{
    utsname names {};
    if (uname(&names) != 0)
        return {};
    return utf8Text(names.release, sizeof(names.release));
}

uint64_t LinuxSystemInfo::getCpuFrequencyHz() const
{
    for (const char* path : { "/sys/devices/system/cpu/cpu0/cpufreq/base_frequency",
                              "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq" })
        if (const auto hz = readKilohertz(path); hz > 0)
            return hz;

    // Fallback when both sysfs files give 0: the first "cpu MHz" line, e.g. "cpu MHz : 3192.002"
    // -> 3 192 002 000 Hz; with no such line the result is 0.
    juce::StringArray lines;
    lines.addLines(juce::File("/proc/cpuinfo").loadFileAsString());
    for (auto& line : lines)
        if (line.startsWith("cpu MHz"))
            return (uint64_t) (line.fromFirstOccurrenceOf(":", false, false).trim().getDoubleValue() * 1.0e6);
    return 0;
}

int64_t LinuxSystemInfo::getPhysicalMemoryBytes() const
{
    // sysconf returns -1 on failure, so a value that is not positive gives 0 instead of a negative
    // size.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? (int64_t) pages * (int64_t) pageSize : 0;
}

bool LinuxSystemInfo::getRootFileSystemBytes(uint64_t& bytes) const
{
    struct statvfs stats
    {
    };
    if (statvfs("/", &stats) != 0)
        return false;
    // f_blocks is counted in units of f_frsize, so their product is the total size in bytes.
    bytes = (uint64_t) stats.f_blocks * (uint64_t) stats.f_frsize;
    return true;
}

std::unique_ptr<SystemInfo> createSystemInfo()
{
    return std::make_unique<LinuxSystemInfo>();
}
