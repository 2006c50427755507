#pragma once

#include "filterkit/Biquad.h"
#include "filterkit/Params.h"

namespace Dsp
{

/** What kind of response a design produces. */
enum class Kind
{
    lowShelf,
    highShelf,
    bandShelf
};

/** A filter design: its parameter list and the cascade it computes from parameter values.
    Designs hold no signal state; Filter adds that. */
class FilterDesignBase
{
public:
    virtual ~FilterDesignBase() = default;

    virtual Kind getKind() const = 0;
    virtual const char* getName() const = 0;

    /** How many parameters the design takes. */
    virtual int getNumParams() const = 0;

    /** The descriptor of the parameter at an index of the list; throws std::logic_error
        ("invalid usage of ParamInfo") for an index the design does not have. */
    virtual ParamInfo getParamInfo(int index) const = 0;

    /** Every parameter at its default, in list order; unused slots are 0. */
    Params getDefaultParams() const;

    /** The list index of a parameter id, or -1 when the design does not take it. */
    int findParamIndex(ParamID id) const noexcept;

    /** Recomputes the cascade from parameter values in list order. Out-of-range values are
        limited to the parameter's range; never allocates. */
    virtual void design(const Params& params) noexcept = 0;

    /** The sections of the last design. */
    const Cascade& getCascade() const noexcept { return cascade; }

protected:
    Cascade cascade;
};

} // namespace Dsp
