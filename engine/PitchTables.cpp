/*
 * Builds the pitch-step tables once in the private constructor, one row per transposition from -24
 * to 24 with column 0 of each interval row set to zero, and get() returns the single
 * function-local static.
 */
#include "engine/PitchTables.h"

#include <cmath>

namespace
{
double roundTo(double value, double scale) noexcept
{
    return std::round(value * scale) / scale;
}

double semitones(double n) noexcept
{
    return std::pow(2.0, n / 12.0);
}
} // namespace

PitchTables::PitchTables() noexcept
{
    for (int n = -kMaxTranspose; n <= kMaxTranspose; ++n)
    {
        const int row = n + kMaxTranspose;
        if (n == 0)
            baseTerm[row] = 1.0;
        else if (n > 0)
            baseTerm[row] = 1.0 + roundTo(semitones(n) - 1.0, 1e4);
        else
            baseTerm[row] = roundTo(semitones(n), 1e6);

        upTerm[row][0] = downTerm[row][0] = 0.0;
        for (int b = 1; b <= kMaxInterval; ++b)
        {
            // Example: n = 0 and b = 2 give 2^(2/12) - 1 = 0.122462..., rounded to four decimals
            // as 0.1225.
            upTerm[row][b] = n == 0 ? roundTo(semitones(b) - 1.0, 1e4) : roundTo(semitones(n + b) - semitones(n), 1e6);
            downTerm[row][b] = roundTo(semitones(n) - semitones(n - b), 1e6);
        }
    }
}

const PitchTables& PitchTables::get() noexcept
{
    static const PitchTables tables;
    return tables;
}
