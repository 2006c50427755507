/*
 * Reports fixed system values that a test sets through the public fields, each getter returning
 * its field unchanged.
 */
#pragma once

#include "processor/SystemInfo.h"

/** System information with fixed values of the test's choice. */
class FakeSystemInfo : public SystemInfo
{
public:
    juce::String osRelease = "6.1.0-18-amd64";
    uint64_t cpuHz = 2400000000ull;
    int64_t memoryBytes = 17179869184ll;
    bool diskKnown = true;
    uint64_t diskBytes = 512110190592ull;

    juce::String getOsRelease() const override { return osRelease; }
    uint64_t getCpuFrequencyHz() const override { return cpuHz; }
    int64_t getPhysicalMemoryBytes() const override { return memoryBytes; }
    bool getRootFileSystemBytes(uint64_t& bytes) const override
    {
        /* When diskKnown is false, bytes is left untouched and false is returned, so the caller
           sees an unknown disk size. */
        if (diskKnown)
            bytes = diskBytes;
        return diskKnown;
    }
};
