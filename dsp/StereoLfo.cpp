/*
 * Produces two low-rate modulation values, one per side, each time tick is called; the phase
 * advance per tick assumes one tick per audio block. The constructor, setSampleRate, setBlockSize
 * and setRate all feed updateStep, so the step always reflects the latest block size, rate and
 * sample rate. tickSide reads the current waveform through shape, scales it by an amplitude that
 * glides toward a random target, and draws a new target each time the phase wraps.
 */
#include "dsp/StereoLfo.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586476925;
}

StereoLfo::StereoLfo(RandomSource& randomSource) noexcept : random(randomSource)
{
    left.phase = 0.0;
    // Half a cycle apart, so the two sides move in opposite directions at the start.
    right.phase = 0.5;
    left.startAmplitude = drawAmplitude();
    left.endAmplitude = drawAmplitude();
    right.startAmplitude = drawAmplitude();
    right.endAmplitude = drawAmplitude();
    updateStep();
}

void StereoLfo::setSampleRate(double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    updateStep();
}

void StereoLfo::setBlockSize(int newBlockSize) noexcept
{
    blockSize = newBlockSize;
    updateStep();
}

void StereoLfo::setRate(double cyclesPerMinute) noexcept
{
    rate = cyclesPerMinute;
    updateStep();
}

void StereoLfo::updateStep() noexcept
{
    // A non-positive rate leaves the previous step unchanged. With the defaults, 512 x 45 / (60 x
    // 96000) = 0.004 of a cycle per block.
    if (sampleRate > 0.0)
        step = std::min(blockSize * rate / (60.0 * sampleRate), 0.49);
}

double StereoLfo::shape(int waveform, double phase) noexcept
{
    switch (waveform)
    {
        case 0:
            return std::cos(twoPi * phase);
        case 1:
            // The triangle is 0 at phase 0, peaks at 1 at 0.25, reaches -1 at 0.75 and returns to
            // 0 at 1.
            if (phase < 0.25)
                return 4.0 * phase;
            if (phase < 0.75)
                return 2.0 - 4.0 * phase;
            return 4.0 * phase - 4.0;
        case 2:
        {
            // sin(2 pi u) * u / (0.33 sin u) is 0/0 at u = 0, where the wave passes through 0.
            const auto u = 2.0 * phase - 1.0;
            if (u == 0.0)
                return 0.0;
            return std::sin(std::sin(twoPi * u) * u / (0.33 * std::sin(u)));
        }
        case 3:
        {
            const auto a = twoPi * phase;
            return std::sin(std::sin(2.0 * a) + a);
        }
        case 4:
        {
            const auto a = twoPi * phase;
            return std::sin(std::sin(a) + a);
        }
        default:
            return 0.0;
    }
}

double StereoLfo::drawAmplitude() noexcept
{
    // With randomAmount 0.7 this is 0.3 + 0.7 x the drawn unit value.
    return 1.0 - randomAmount + randomAmount * random.nextUnit();
}

double StereoLfo::tickSide(Side& side) noexcept
{
    // A linear glide from start to end as the phase goes from 0 to 1.
    const auto amplitude = (side.endAmplitude - side.startAmplitude) * side.phase + side.startAmplitude;
    const auto value = amplitude * waveform(side.phase);
    side.phase += step;
    if (side.phase >= 1.0)
    {
        // Subtracting keeps any overshoot past 1, so the cycle length does not drift.
        side.phase -= 1.0;
        side.startAmplitude = side.endAmplitude;
        side.endAmplitude = drawAmplitude();
    }
    // Maps a signed value in [-1, 1] onto [0, 1].
    return (value + 1.0) / 2.0;
}

StereoLfo::Output StereoLfo::tick() noexcept
{
    last.left = tickSide(left);
    last.right = tickSide(right);
    return last;
}
