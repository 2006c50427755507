#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** The few facts about the machine that the usage report carries. */
class SystemInfo
{
public:
    virtual ~SystemInfo() = default;

    /** The operating-system release (the kernel's, as uname reports it); empty when unknown. */
    virtual juce::String getOsRelease() const = 0;
    /** The CPU's clock in Hz; 0 when it cannot be read. */
    virtual uint64_t getCpuFrequencyHz() const = 0;
    /** The physical memory in bytes; 0 when it cannot be read. */
    virtual int64_t getPhysicalMemoryBytes() const = 0;
    /** The total size (not the free space) of the root file system; false when unreadable. */
    virtual bool getRootFileSystemBytes(uint64_t& bytes) const = 0;
};

/** The facts of this Linux machine. */
class LinuxSystemInfo : public SystemInfo
{
public:
    juce::String getOsRelease() const override;
    /** The nominal (base, else maximum) frequency of CPU 0, else the "cpu MHz" of /proc/cpuinfo. */
    uint64_t getCpuFrequencyHz() const override;
    int64_t getPhysicalMemoryBytes() const override;
    bool getRootFileSystemBytes(uint64_t& bytes) const override;
};

/** The system information of the machine the program runs on. */
std::unique_ptr<SystemInfo> createSystemInfo();
