/*
 * Turns one set of integer parameter values into the effect settings of one chain, or of both
 * chains and both compressor sections. One local helper sets the delay's wet and time. The other
 * takes the delay's weights, divisors and damping from the delayType row and then sets the five
 * flanger values. Each delay and flanger setter compares with its copy of the last applied value,
 * so repeated calls with unchanged values change nothing.
 */
#include "dsp/EffectParameters.h"

namespace
{
template <typename SampleType>
void applyDelayWetAndTime(const EffectParameterValues& values, EffectChain<SampleType>& chain) noexcept
{
    auto& delay = chain.getDelay();
    delay.setWet(values.delayWet);
    delay.setTime(values.delayTime);
}

template <typename SampleType>
void applyDelayTypeAndFlanger(const EffectParameterValues& values, EffectChain<SampleType>& chain) noexcept
{
    // The five delay settings arrive as one row. setDivisors takes both divisors together, so a
    // row change recomputes and clears the tap lengths once.
    const auto type = delayTypeSettings(values.delayType);
    auto& delay = chain.getDelay();
    delay.setWeightA(type.weightA);
    delay.setWeightB(type.weightB);
    delay.setDivisors(type.divisorC, type.divisorD);
    delay.setDamping(type.damping);

    auto& flanger = chain.getFlanger();
    flanger.setWet(values.flangerWet);
    flanger.setLeft(values.flangerLeft);
    flanger.setRight(values.flangerRight);
    flanger.setTime(values.flangerTime);
    flanger.setType(values.flangerType);
}
} // namespace

template <typename SampleType>
void applyEffectParameters(const EffectParameterValues& values, EffectChain<SampleType>& chain) noexcept
{
    applyDelayWetAndTime(values, chain);
    applyDelayTypeAndFlanger(values, chain);
}

template void applyEffectParameters(const EffectParameterValues&, EffectChain<float>&) noexcept;
template void applyEffectParameters(const EffectParameterValues&, EffectChain<double>&) noexcept;

void applyEffectParameters(const EffectParameterValues& values, EffectChain<float>& floatChain,
                           EffectChain<double>& doubleChain, CompressorSection<float>& floatCompressor,
                           CompressorSection<double>& doubleCompressor) noexcept
{
    applyDelayWetAndTime(values, floatChain);
    applyDelayWetAndTime(values, doubleChain);
    floatCompressor.setParameters(values.compWet, values.compThresh);
    doubleCompressor.setParameters(values.compWet, values.compThresh);
    applyDelayTypeAndFlanger(values, floatChain);
    applyDelayTypeAndFlanger(values, doubleChain);
}
