#pragma once

#include <cstdint>

/** The engine's view of time: a monotonic millisecond counter for strum spacing and
    the wall-clock milliseconds that the picking history compares. Tests and the offline
    renderer substitute their own so that timing follows their script, not the machine. */
class EngineClock
{
public:
    virtual ~EngineClock() = default;

    /** Monotonic milliseconds with sub-millisecond resolution. */
    virtual double strumMilliseconds() noexcept = 0;
    /** Wall-clock time as (seconds mod 2^20) x 1000 + milliseconds. */
    virtual int64_t pickMilliseconds() noexcept = 0;
};

/** The machine's clocks. */
class SystemEngineClock final : public EngineClock
{
public:
    double strumMilliseconds() noexcept override;
    int64_t pickMilliseconds() noexcept override;
};

/** A clock that only moves when told to; for tests and offline rendering. */
class ManualEngineClock final : public EngineClock
{
public:
    double strumMilliseconds() noexcept override { return nowMs; }
    int64_t pickMilliseconds() noexcept override { return (int64_t) nowMs; }

    /** Sets the time that both readings report. */
    void setMilliseconds(double ms) noexcept { nowMs = ms; }
    /** Moves the time on. */
    void advance(double ms) noexcept { nowMs += ms; }

private:
    double nowMs = 100000.0;
};
