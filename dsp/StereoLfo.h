#pragma once

#include "dsp/RandomSource.h"

/** The flanger's modulation source: one value per side and per block, each a waveform
    scaled by an amplitude that glides from a start to a randomly drawn end over each cycle. */
class StereoLfo
{
public:
    struct Output
    {
        double left = 0.0;
        double right = 0.0;
    };

    /** How far the amplitude draws may fall below 1: they lie in [1 - r, 1). */
    static constexpr double randomAmount = 0.7;

    /** Starts at phases 0 (left) and 0.5 (right) with four amplitudes drawn from the source,
        which must outlive the LFO. */
    explicit StereoLfo(RandomSource& randomSource) noexcept;

    /** Each of these keeps the step at blockSize x rate / (60 x sampleRate), at most 0.49. */
    void setSampleRate(double newSampleRate) noexcept;
    void setBlockSize(int newBlockSize) noexcept;
    /** The rate in cycles per minute. */
    void setRate(double cyclesPerMinute) noexcept;

    /** The rate copy in cycles per minute. */
    double getRate() const noexcept { return rate; }
    /** The phase advance per tick, i.e. per block. */
    double getStep() const noexcept { return step; }

    /** Chooses the waveform (0 to 4; others give a constant 0). */
    void setWaveform(int newWaveform) noexcept { currentWaveform = newWaveform; }
    int getWaveform() const noexcept { return currentWaveform; }

    /** The value of a waveform at a phase in [0, 1); always within [-1, 1]. */
    static double shape(int waveform, double phase) noexcept;

    /** The current waveform's value at a phase. */
    double waveform(double phase) const noexcept { return shape(currentWaveform, phase); }

    /** Advances both sides by one step and returns their outputs, each in [0, 1]. */
    Output tick() noexcept;

    /** The outputs of the last tick. */
    Output getLastOutput() const noexcept { return last; }

    /** One side's phase and the amplitudes it glides between, for inspection. */
    double getPhase(bool rightSide) const noexcept { return (rightSide ? right : left).phase; }
    double getStartAmplitude(bool rightSide) const noexcept { return (rightSide ? right : left).startAmplitude; }
    double getEndAmplitude(bool rightSide) const noexcept { return (rightSide ? right : left).endAmplitude; }

private:
    struct Side
    {
        double phase = 0.0;
        double startAmplitude = 1.0;
        double endAmplitude = 1.0;
    };

    double drawAmplitude() noexcept;
    double tickSide(Side& side) noexcept;
    void updateStep() noexcept;

    RandomSource& random;
    double sampleRate = 96000.0;
    int blockSize = 512;
    int currentWaveform = 0;
    double rate = 45.0;
    double step = 0.004;
    Side left, right;
    Output last;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StereoLfo)
};
