/*
 * Converts the level accumulator to decibels and returns the percent of the first table step,
 * taken in falling threshold order, that the level reaches.
 */
#include "editor/MeterScale.h"

#include <cmath>

namespace MeterScale
{
namespace
{
struct Step
{
    double threshold;
    int percent;
};

constexpr Step kSteps[] = {
    { 3, 100 },  { 2, 95 },   { 1, 90 },   { 0, 85 },   { -1, 80 },  { -2, 78 },  { -3, 74 },  { -4, 70 },
    { -5, 66 },  { -6, 63 },  { -7, 60 },  { -8, 56 },  { -10, 53 }, { -11, 51 }, { -12, 47 }, { -13, 46 },
    { -14, 44 }, { -15, 43 }, { -16, 39 }, { -18, 35 }, { -20, 32 }, { -23, 27 }, { -27, 24 }, { -30, 21 },
};
} // namespace

int percentForEnergy(double outputEnergy) noexcept
{
    const double ratio = outputEnergy / 100.0;
    // Energy 50 gives ratio 0.5 and d = 10 log10(0.25) ≈ -6.02, which misses -6 and first reaches
    // -7, so 60 percent. Zero energy gives minus infinity, so 0.
    double d = 10.0 * std::log10(ratio * ratio);
    if (d < -30.0)
        d = -100.0;
    for (const auto& step : kSteps)
        if (d >= step.threshold)
            return step.percent;
    return 0; // below every step, or not a number
}
} // namespace MeterScale
