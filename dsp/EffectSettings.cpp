/*
 * Stateless mappings from integer parameter values to effect settings: table lookups for the delay
 * type and compressor ratio, closed formulas for flanger depth, feedback and delay time, and
 * thresholds for the LFO waveform.
 */
#include "dsp/EffectSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

DelayTypeSettings delayTypeSettings(int delayType) noexcept
{
    // Rows by the lowest delayType they cover; 25 to 49 share one row.
    struct Row
    {
        int from;
        DelayTypeSettings settings;
    };
    static constexpr Row rows[] = {
        { 75, { 50, 50, 4, 8, 10 } }, { 70, { 50, 50, 2, 4, 10 } }, { 65, { 50, 50, 3, 6, 10 } },
        { 60, { 20, 80, 4, 8, 10 } }, { 55, { 20, 80, 2, 4, 10 } }, { 50, { 20, 80, 3, 6, 10 } },
        { 25, { 50, 50, 4, 8, 80 } }, { 20, { 50, 50, 2, 4, 80 } }, { 15, { 50, 50, 3, 6, 80 } },
        { 10, { 20, 80, 4, 8, 80 } }, { 5, { 20, 80, 2, 4, 80 } },
    };
    // Rows run from the highest start downwards and the first one not above delayType wins: 30
    // stops at the row for 25, giving 50, 50, 4, 8, 80, and anything from 75 up takes the first
    // row.
    for (const auto& row : rows)
        if (delayType >= row.from)
            return row.settings;
    // Below 5, negatives included, e.g. 3 gives 20, 80, 3, 6, 80.
    return { 20, 80, 3, 6, 80 };
}

double compressorRatioFor(int compWet) noexcept
{
    static constexpr double ratios[] = { 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 10.0, 15.0, 20.0, 50.0, 100.0 };
    if (compWet < 0 || compWet >= (int) std::size(ratios))
        return 1.0;
    return ratios[compWet];
}

double flangerDepthFor(int flangerWet) noexcept
{
    const auto value = std::clamp(flangerWet, 0, 100);
    // Exponential in the value: 30 gives (2^1.8 - 1) / 1000, about 0.0025 s.
    return (std::pow(2.0, 6.0 * value / 100.0) - 1.0) / 1000.0;
}

double flangerFeedbackFor(int flangerSide) noexcept
{
    const auto value = std::clamp(std::clamp(flangerSide, 0, 100), 2, 90);
    // 40 gives -0.2 and 60 gives 0.2.
    return (value - 50) / 50.0;
}

int flangerWaveformFor(int flangerType) noexcept
{
    if (flangerType <= 0)
        return -1;
    if (flangerType <= 20)
        return 0;
    if (flangerType <= 40)
        return 1;
    if (flangerType <= 60)
        return 2;
    if (flangerType <= 80)
        return 3;
    return 4;
}

double delaySecondsFor(int delayTime) noexcept
{
    return delayTime > 0 ? 50.0 / delayTime : 0.0;
}
