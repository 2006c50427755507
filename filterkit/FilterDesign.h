/*
 * Makes a design usable as a Filter with a fixed channel count: the constructor loads the design's
 * defaults and designs once, and each later Filter::setParams or setParam reaches
 * DesignClass::design through redesign. Processing runs every sample of a channel through the
 * current cascade's sections in order, each with its own StateType. The signal state lives here,
 * separate from the design.
 */
#pragma once

#include "filterkit/DirectFormII.h"
#include "filterkit/Filter.h"

namespace Dsp
{

/** A design made into a filter with a fixed number of channels and a per-section state type.
    Starts with the design's default parameters. */
template <class DesignClass, int Channels, class StateType = DirectFormII>
class FilterDesign : public DesignClass, public Filter
{
    static_assert(Channels >= 1, "a filter has at least one channel");

public:
    FilterDesign()
    {
        // The params must be in place before redesign, since redesign designs from Filter::params.
        Filter::params = DesignClass::getDefaultParams();
        redesign();
    }

    Kind getKind() const override { return DesignClass::getKind(); }
    const char* getName() const override { return DesignClass::getName(); }
    int getNumParams() const override { return DesignClass::getNumParams(); }
    ParamInfo getParamInfo(int index) const override { return DesignClass::getParamInfo(index); }
    int findParamIndex(ParamID id) const noexcept override { return FilterDesignBase::findParamIndex(id); }

    void reset() noexcept override
    {
        // Clears all maxStages slots of each channel, not only those in use, so a later design
        // with more stages starts from zero.
        for (auto& channel : state)
            for (auto& section : channel)
                section.reset();
    }

    void process(int numSamples, float* const* channels) noexcept override { processSamples(numSamples, channels); }
    void process(int numSamples, double* const* channels) noexcept override { processSamples(numSamples, channels); }

    std::complex<double> response(double normalisedFrequency) const noexcept override
    {
        return FilterDesignBase::getCascade().response(normalisedFrequency);
    }

protected:
    void redesign() noexcept override { DesignClass::design(Filter::params); }

private:
    template <typename SampleType>
    void processSamples(int numSamples, SampleType* const* channels) noexcept
    {
        const auto& cascade = FilterDesignBase::getCascade();
        for (int c = 0; c < Channels; ++c)
        {
            auto* samples = channels[c];
            if (samples == nullptr)
                continue;
            auto& sections = state[c];
            for (int n = 0; n < numSamples; ++n)
            {
                // Each sample is converted to double once, runs through every section in double,
                // and is cast back only at the end.
                double x = (double) samples[n];
                for (int s = 0; s < cascade.numStages; ++s)
                    x = sections[s].process1(x, cascade.stages[s]);
                samples[n] = (SampleType) x;
            }
        }
    }

    // Sized for the cascade's maximum, so a design of any order fits without allocating; the state
    // of section s goes with stage s.
    StateType state[Channels][Cascade::maxStages];
};

} // namespace Dsp
