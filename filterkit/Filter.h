#pragma once

#include "filterkit/FilterDesignBase.h"

#include <complex>

namespace Dsp
{

/** A usable filter: a design with its current parameter values and its signal state.
    The interface lets owners hold filters of different designs through one pointer type. */
class Filter
{
public:
    virtual ~Filter() = default;

    virtual Kind getKind() const = 0;
    virtual const char* getName() const = 0;

    /** How many parameters the filter's design takes. */
    virtual int getNumParams() const = 0;

    /** The descriptor of the parameter at an index; throws std::logic_error
        ("invalid usage of ParamInfo") for an index the design does not have. */
    virtual ParamInfo getParamInfo(int index) const = 0;

    /** The list index of a parameter id, or -1. */
    virtual int findParamIndex(ParamID id) const noexcept = 0;

    /** The current parameter values, in list order. */
    const Params& getParams() const noexcept { return params; }

    /** Stores the parameter values and recomputes the design. The signal state is kept. */
    void setParams(const Params& newParams) noexcept
    {
        params = newParams;
        redesign();
    }

    /** Changes one parameter, found by id, and recomputes the design; an id the design
        does not take changes nothing. */
    void setParam(ParamID id, double value) noexcept
    {
        const auto index = findParamIndex(id);
        if (index < 0)
            return;
        params[index] = value;
        redesign();
    }

    /** Clears the signal state. */
    virtual void reset() noexcept = 0;

    /** Filters the given channels in place; the number of channels is the filter's own. */
    virtual void process(int numSamples, float* const* channels) noexcept = 0;
    virtual void process(int numSamples, double* const* channels) noexcept = 0;

    /** The complex response of the current design at a frequency given as a fraction of the sample rate. */
    virtual std::complex<double> response(double normalisedFrequency) const noexcept = 0;

protected:
    virtual void redesign() noexcept = 0;

    Params params;
};

} // namespace Dsp
