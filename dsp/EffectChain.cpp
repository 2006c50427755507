/*
 * Runs a stereo effect chain in place over raw channel pointers: a nine-band equaliser built from
 * a fixed table, then a flanger and a delay that each run only when switched on. The chain owns a
 * random source and shares it with the flanger. Sample rate and block size changes are pushed to
 * every unit. process sets the channel pointers and runs the stages in the order equaliser,
 * flanger, delay, each over blockSize samples.
 */
#include "dsp/EffectChain.h"

#include <algorithm>

namespace
{
// Passed to each band's setup in field order.
struct EqBandSetup
{
    int type, order, minimumMagnitude;
    double frequency, width, gain;
};

// The nine fixed bands, low to high.
constexpr EqBandSetup eqBandSetups[] = {
    { 5, 8, 1, 228.125, 0.9583, 15.0 }, { 7, 8, 1, 215.8333, 0.3279, 11.5 }, { 7, 8, 1, 400.0, 0.2, 1.0 },
    { 7, 8, 1, 800.0, 0.2, 1.0 },       { 7, 8, 1, 1000.0, 0.3279, 6.0 },    { 7, 9, 1, 1268.75, 0.7, -11.0 },
    { 7, 8, 2, 2000.0, 1.245, 3.0 },    { 7, 2, 4, 3391.0, 3.579, 14.0 },    { 6, 4, 2, 2242.0, 1.0, 2.0 },
};

std::unique_ptr<RandomSource> ownOrGiven(std::unique_ptr<RandomSource> given)
{
    // Without a given source a SeededRandom is created, so the flanger always has one.
    return given != nullptr ? std::move(given) : std::make_unique<SeededRandom>();
}
} // namespace

// The flanger receives *random, which is valid only because members initialise in declaration
// order and random must be declared before flanger.
template <typename SampleType>
EffectChain<SampleType>::EffectChain(std::unique_ptr<RandomSource> randomSource)
    : random(ownOrGiven(std::move(randomSource))), flanger(*random)
{
    setupEqBands();
}

template <typename SampleType>
void EffectChain<SampleType>::setupEqBands()
{
    // The table and the band array must stay the same length.
    static_assert(std::size(eqBandSetups) == numEqBands);
    for (int i = 0; i < numEqBands; ++i)
    {
        const auto& s = eqBandSetups[i];
        eqBands[(size_t) i].setup(s.type, s.order, s.minimumMagnitude, s.frequency, s.width, s.gain);
    }
}

template <typename SampleType>
void EffectChain<SampleType>::setSampleRate(double newSampleRate) noexcept
{
    // Unchanged, zero, negative and NaN rates are ignored; the negated comparison is what also
    // rejects NaN.
    if (newSampleRate == sampleRate || ! (newSampleRate > 0.0))
        return;
    sampleRate = newSampleRate;
    flanger.setSampleRate(sampleRate);
    delay.setSampleRate(sampleRate);
    for (auto& band : eqBands)
        band.setSampleRate(sampleRate);
}

template <typename SampleType>
void EffectChain<SampleType>::setBlockSize(int newBlockSize) noexcept
{
    if (newBlockSize == blockSize)
        return;
    blockSize = newBlockSize;
    flanger.setBlockSize(blockSize);
    delay.setBlockSize(blockSize);
    for (auto& band : eqBands)
        band.setBlockSize(blockSize);
}

template <typename SampleType>
void EffectChain<SampleType>::applyPlaybackStartSettings() noexcept
{
    // Every band gets the range, but only bands that have designs get gain code 0.
    for (auto& band : eqBands)
        band.setRange(24.0f);
    for (auto& band : eqBands)
        if (band.hasDesigns())
            band.setGainCode(0);

    delay.setWet(30);
    delay.setTime(100);
    delay.setWeightA(50);
    delay.setWeightB(50);
    delay.setDivisors(4, 8);
    delay.setDamping(80);

    flanger.setWet(10);
    flanger.setLeft(25);
    flanger.setRight(60);
    flanger.setTime(1);
    flanger.setType(1);
}

template <typename SampleType>
void EffectChain<SampleType>::setChannels(SampleType* newLeft, SampleType* newRight) noexcept
{
    left = newLeft;
    right = newRight;
    // processed is cleared for each new block and set again only when the equaliser actually runs.
    processed = false;
}

template <typename SampleType>
void EffectChain<SampleType>::processEqSection() noexcept
{
    if (left == nullptr)
        return;
    // With every gain code at 0 the equaliser is skipped entirely and processed stays false.
    if (std::all_of(eqBands.begin(), eqBands.end(), [](const auto& band) { return band.getGainCode() == 0; }))
        return;

    processed = true;
    for (auto& band : eqBands)
        if (band.isAudible())
            band.process(left);

    // The equaliser runs on the left channel only and its result is copied over the right, so the
    // signal leaving it is mono and the right channel's own content is discarded.
    if (right != nullptr && right != left)
        std::copy_n(left, blockSize, right);
}

template <typename SampleType>
void EffectChain<SampleType>::processFlanger() noexcept
{
    if (left != nullptr)
        flanger.process(left, right, blockSize);
}

template <typename SampleType>
void EffectChain<SampleType>::processDelay() noexcept
{
    if (left != nullptr)
        delay.process(left, right, blockSize);
}

template <typename SampleType>
void EffectChain<SampleType>::process(SampleType* newLeft, SampleType* newRight) noexcept
{
    setChannels(newLeft, newRight);
    // A null left channel skips the whole chain.
    if (left == nullptr)
        return;
    processEqSection();
    if (flanger.isOn())
        processFlanger();
    if (delay.isOn())
        processDelay();
}

template class EffectChain<float>;
template class EffectChain<double>;
