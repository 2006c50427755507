#pragma once

#include "dsp/CompressorSection.h"
#include "dsp/EffectChain.h"

/** The parameter values the effect settings are made from, read by the caller from its
    parameters (all integers, as the parameters are). */
struct EffectParameterValues
{
    int delayWet = 0;
    int delayTime = 0;
    int delayType = 0;
    int flangerWet = 0;
    int flangerLeft = 0;
    int flangerRight = 0;
    int flangerTime = 0;
    int flangerType = 0;
    int compWet = 0;
    int compThresh = 0;
};

/** Maps the values onto one chain's delay and flanger. Each setting changes only when its
    value differs from what the chain last applied; the first call after construction applies
    them all. Never allocates. */
template <typename SampleType>
void applyEffectParameters(const EffectParameterValues& values, EffectChain<SampleType>& chain) noexcept;

/** Maps the values onto both chains and both compressor sections, in the order delay wet,
    delay time, compressors, delay type, flanger. The caller keeps this out of a running block. */
void applyEffectParameters(const EffectParameterValues& values, EffectChain<float>& floatChain,
                           EffectChain<double>& doubleChain, CompressorSection<float>& floatCompressor,
                           CompressorSection<double>& doubleCompressor) noexcept;
