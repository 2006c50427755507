/*
 * Builds and evaluates second-order filter sections and chains of them. Sections are made from
 * z-plane roots with a leading coefficient of 1, then normaliseAt rescales the numerator for
 * exactly unity gain at DC or Nyquist; a cascade's response multiplies its first numStages
 * sections.
 */
#include "filterkit/Biquad.h"

#include <cmath>

namespace Dsp
{

namespace
{
constexpr double pi = 3.14159265358979323846;
}

std::complex<double> Biquad::response(double normalisedFrequency) const noexcept
{
    const auto w = 2.0 * pi * normalisedFrequency;
    const auto z1 = std::polar(1.0, -w);
    const auto z2 = z1 * z1;
    return (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
}

void Biquad::normaliseAt(double point) noexcept
{
    const auto numerator = b0 + b1 * point + b2 * point * point;
    const auto denominator = 1.0 + a1 * point + a2 * point * point;
    // Since point is +1 or -1, z^-1 equals point, so this ratio makes the numerator match the
    // denominator there.
    const auto scale = denominator / numerator;
    b0 *= scale;
    b1 *= scale;
    b2 *= scale;
}

Biquad Biquad::fromRoots(std::complex<double> zero1, std::complex<double> zero2, std::complex<double> pole1,
                         std::complex<double> pole2) noexcept
{
    Biquad s;
    s.b0 = 1.0;
    s.b1 = -(zero1 + zero2).real();
    // Expanding (1 - zero1 z^-1)(1 - zero2 z^-1): zeros 0.5+-0.5j give sum 1 and product 0.5, so
    // b1 = -1 and b2 = 0.5.
    s.b2 = (zero1 * zero2).real();
    s.a1 = -(pole1 + pole2).real();
    s.a2 = (pole1 * pole2).real();
    return s;
}

Biquad Biquad::fromRealRoots(double zero, double pole) noexcept
{
    Biquad s;
    s.b0 = 1.0;
    s.b1 = -zero;
    // b2 and a2 keep their zero defaults, leaving a first-order section.
    s.a1 = -pole;
    return s;
}

void Cascade::setIdentity() noexcept
{
    stages[0] = Biquad {};
    numStages = 1;
}

std::complex<double> Cascade::response(double normalisedFrequency) const noexcept
{
    // With numStages 0 the response stays 1.
    std::complex<double> h(1.0, 0.0);
    for (int i = 0; i < numStages; ++i)
        h *= stages[i].response(normalisedFrequency);
    return h;
}

} // namespace Dsp
