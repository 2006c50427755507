#pragma once

#include <complex>

namespace Dsp
{

/** Coefficients of one second-order section, normalised so that a0 is 1:
    H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
    A first-order section has b2 = a2 = 0. */
struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a1 = 0.0, a2 = 0.0;

    /** The section's complex response at a frequency given as a fraction of the sample rate. */
    std::complex<double> response(double normalisedFrequency) const noexcept;

    /** Scales the numerator so that the section's response at z = point (+1 or -1) is exactly 1. */
    void normaliseAt(double point) noexcept;

    /** A section from up to two zeros and two poles in the z plane; each pair must be
        complex conjugate or both real, so that the coefficients are real. */
    static Biquad fromRoots(std::complex<double> zero1, std::complex<double> zero2, std::complex<double> pole1,
                            std::complex<double> pole2) noexcept;

    /** A first-order section from one real zero and one real pole. */
    static Biquad fromRealRoots(double zero, double pole) noexcept;
};

/** The sections of one design, run one after another. Holds at most maxStages sections. */
struct Cascade
{
    static constexpr int maxStages = 10;

    Biquad stages[maxStages];
    int numStages = 0;

    /** Makes the cascade a single pass-through section. */
    void setIdentity() noexcept;

    /** The whole cascade's complex response at a frequency given as a fraction of the sample rate. */
    std::complex<double> response(double normalisedFrequency) const noexcept;
};

} // namespace Dsp
