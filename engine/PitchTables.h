#pragma once

/** The voice's pitch-step terms, computed once and rounded as the instrument has always
    rounded them, so that the render loop only looks values up.
    For a transposition n (-24 to 24 semitones) and a bend interval b (1 to 12):
    step ratio = base(n) + p x up(n, b) for p >= 0, base(n) + p x down(n, b) for p < 0. */
struct PitchTables
{
    static constexpr int kMaxTranspose = 24;
    static constexpr int kMaxInterval = 12;

    /** 2^(n/12): exactly 1 for n = 0, 1 + (2^(n/12) - 1 to four decimals) above, six decimals below. */
    double base(int n) const noexcept { return baseTerm[n + kMaxTranspose]; }
    /** 2^((n+b)/12) - 2^(n/12); four decimals for n = 0, six otherwise. */
    double up(int n, int b) const noexcept { return upTerm[n + kMaxTranspose][b]; }
    /** 2^(n/12) - 2^((n-b)/12), six decimals. */
    double down(int n, int b) const noexcept { return downTerm[n + kMaxTranspose][b]; }

    /** The one shared instance. */
    static const PitchTables& get() noexcept;

private:
    PitchTables() noexcept;

    double baseTerm[2 * kMaxTranspose + 1];
    double upTerm[2 * kMaxTranspose + 1][kMaxInterval + 1];
    double downTerm[2 * kMaxTranspose + 1][kMaxInterval + 1];
};
