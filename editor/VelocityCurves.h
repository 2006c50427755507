#pragma once

/** The velocity-curve selector's seven built-in ten-point curves, and the band of the
    velocity map a note velocity falls in. */
namespace VelocityCurves
{
constexpr int kBuiltInCurves = 7;
constexpr int kPoints = 10;

/** velocity0 .. velocity9 of curve item ID 1 to 7, at index ID - 1. */
extern const int kCurves[kBuiltInCurves][kPoints];

/** The velocity-map point a note velocity (0 to 127) uses: v * 9 / 127, clamped to 0..9. */
constexpr int bandOf(int velocity) noexcept
{
    const int k = velocity * 9 / 127;
    return k < 0 ? 0 : (k > 9 ? 9 : k);
}
} // namespace VelocityCurves
