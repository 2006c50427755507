/*
 * Both helpers walk the parameter list through getParamInfo, so every index below getNumParams
 * needs a valid descriptor, or its accessor throws.
 */
#include "filterkit/FilterDesignBase.h"

namespace Dsp
{

Params FilterDesignBase::getDefaultParams() const
{
    Params params;
    for (int i = 0; i < getNumParams(); ++i)
        params[i] = getParamInfo(i).getDefault();
    return params;
}

int FilterDesignBase::findParamIndex(ParamID id) const noexcept
{
    for (int i = 0; i < getNumParams(); ++i)
        if (getParamInfo(i).getId() == id)
            return i;
    return -1;
}

} // namespace Dsp
