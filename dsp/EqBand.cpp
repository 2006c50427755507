/*
 * Builds and runs the shelving EQ bands. setup() moves the gain out to the minimum magnitude,
 * derives the gain code, creates a boost design and a cut design of the same type and loads both
 * with the band's parameters. Later changes of rate, range or code update the designs in place
 * without allocating, and process() runs whichever design matches the gain's sign.
 */
#include "dsp/EqBand.h"

#include <cmath>

namespace
{
template <template <int> class Design>
std::unique_ptr<Dsp::Filter> makeDesign()
{
    // An order-10 design, the maximum, filtering one channel; setup() passes the band's actual
    // order as a parameter.
    return std::make_unique<Dsp::FilterDesign<Design<10>, 1, Dsp::DirectFormII>>();
}

std::unique_ptr<Dsp::Filter> makeDesign(int type)
{
    switch (type)
    {
        case 5:
            return makeDesign<Dsp::ChebyshevI::Design::LowShelf>();
        case 6:
            return makeDesign<Dsp::ChebyshevI::Design::HighShelf>();
        case 7:
            return makeDesign<Dsp::ChebyshevI::Design::BandShelf>();
        default:
            return nullptr;
    }
}
} // namespace

template <typename SampleType>
void EqBand<SampleType>::setup(int newType, int newOrder, int newMinimum, double newFrequency, double newWidth,
                               double newGain)
{
    // With a minimum of 3, a gain of 1.5 or 0 becomes 3 and -2 becomes -3.
    if (newGain >= 0.0 && newGain < newMinimum)
        newGain = newMinimum;
    else if (newGain < 0.0 && newGain >= -newMinimum)
        newGain = -newMinimum;

    sampleRate = 96000.0;
    blockSize = 512;
    type = newType;
    frequency = newFrequency;
    width = newWidth;
    gain = newGain;
    order = newOrder;
    minimumMagnitude = newMinimum;
    range = 20.0f;
    // At the starting range of 20 a code step is 0.4 dB, so a gain of 3 gives code trunc(7.5) = 7.
    gainCode = (std::int32_t) std::trunc(gain * 2.5);

    designA = makeDesign(type);
    designB = makeDesign(type);
    if (! hasDesigns())
    {
        designA.reset();
        designB.reset();
        return;
    }

    // Cleared first so the slots a type does not use stay 0.
    params = {};
    params[0] = sampleRate;
    params[1] = order;
    params[2] = frequency;
    if (type == bandShelf)
    {
        params[3] = 1000.0 * width;
        params[4] = gain;
        params[5] = width;
    }
    else
    {
        params[3] = gain;
        params[4] = width;
    }

    // A is the boost and B the cut of the same size, whatever the sign of the gain, so that
    // the design chosen by the gain's sign always applies that gain.
    const auto gainIndex = type == bandShelf ? 4 : 3;
    auto boost = params, cut = params;
    boost[gainIndex] = std::abs(gain);
    cut[gainIndex] = -std::abs(gain);
    designA->reset();
    designB->reset();
    designA->setParams(boost);
    designB->setParams(cut);
}

template <typename SampleType>
void EqBand<SampleType>::setSampleRate(double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    if (! hasDesigns())
        return;
    designA->setParam(Dsp::idSampleRate, sampleRate);
    designB->setParam(Dsp::idSampleRate, sampleRate);
}

template <typename SampleType>
double EqBand<SampleType>::limitToMinimum(double value) const noexcept
{
    if (value >= -minimumMagnitude && value <= minimumMagnitude)
        return value > 0.0 ? (double) minimumMagnitude : (double) -minimumMagnitude;
    return value;
}

template <typename SampleType>
void EqBand<SampleType>::applyGainToActiveDesign() noexcept
{
    // Code 10 at range 24 gives 4.8 dB; only the design for the gain's sign then receives it, and
    // the other keeps its last gain.
    gain = limitToMinimum(gainCode * (double) range / 50.0);
    if (! hasDesigns())
        return;
    (gain > 0.0 ? designA : designB)->setParam(Dsp::idGain, gain);
}

template <typename SampleType>
void EqBand<SampleType>::setRange(float newRange) noexcept
{
    if (newRange != range)
        range = newRange;
    // Runs even when the range is unchanged, reapplying the gain.
    applyGainToActiveDesign();
}

template <typename SampleType>
void EqBand<SampleType>::setGainCode(int newCode) noexcept
{
    if (newCode == gainCode)
        return;
    gainCode = newCode;
    applyGainToActiveDesign();
}

template <typename SampleType>
void EqBand<SampleType>::process(SampleType* samples) noexcept
{
    if (! hasDesigns() || samples == nullptr)
        return;
    SampleType* channels[] = { samples };
    (gain >= 0.0 ? designA : designB)->process(blockSize, channels);
}

template class EqBand<float>;
template class EqBand<double>;
