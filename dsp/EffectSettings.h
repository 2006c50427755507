#pragma once

#include <limits>

// How the integer effect parameters translate into the effects' own settings.

/** The value a setting's parameter copy holds before it was ever applied. No parameter
    takes it, so the first update after construction applies every setting. */
constexpr int unappliedSetting = std::numeric_limits<int>::min();

/** The delay's five settings chosen by `delayType`: tap weights a and b (percent), the
    tap divisors c and d, and the damping e (percent; the filter uses 1 - e / 100). */
struct DelayTypeSettings
{
    int weightA;
    int weightB;
    int divisorC;
    int divisorD;
    int damping;
};

/** The settings for a `delayType` value (0 to 100; below 0 counts as 0, above as 100). */
DelayTypeSettings delayTypeSettings(int delayType) noexcept;

/** The compressor ratio for a `compWet` value 0 to 13; any other value gives 1. */
double compressorRatioFor(int compWet) noexcept;

/** The flanger depth in seconds for `flangerWet`, limited to 0 to 100 first: 0 to 0.063 s. */
double flangerDepthFor(int flangerWet) noexcept;

/** The flanger feedback for `flangerLeft` or `flangerRight` (limited to 0 to 100): -0.96 to 0.8. */
double flangerFeedbackFor(int flangerSide) noexcept;

/** The LFO waveform for `flangerType`, or -1 for 0 (and below), which keeps the current one. */
int flangerWaveformFor(int flangerType) noexcept;

/** The delay's base time in seconds for `delayTime`: 50 / value, or 0 for 0 and below. */
double delaySecondsFor(int delayTime) noexcept;
