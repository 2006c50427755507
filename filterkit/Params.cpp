/*
 * Every accessor checks validity first. A default-constructed descriptor has a null slug, so
 * reading any of its fields throws through throwInvalidParamInfo, the kit's one logic_error.
 */
#include "filterkit/Params.h"

#include <algorithm>
#include <stdexcept>

namespace Dsp
{

void throwInvalidParamInfo()
{
    throw std::logic_error("invalid usage of ParamInfo");
}

ParamInfo::ParamInfo(ParamID idToUse, const char* slugToUse, const char* labelToUse, double minimumToUse,
                     double maximumToUse, double defaultToUse) noexcept
    : id(idToUse), slug(slugToUse), label(labelToUse), minimum(minimumToUse), maximum(maximumToUse),
      defaultValue(defaultToUse)
{
}

void ParamInfo::checkValid() const
{
    // Validity rests on the slug alone; a null label is not checked.
    if (! isValid())
        throwInvalidParamInfo();
}

ParamID ParamInfo::getId() const
{
    checkValid();
    return id;
}
const char* ParamInfo::getSlug() const
{
    checkValid();
    return slug;
}
const char* ParamInfo::getLabel() const
{
    checkValid();
    return label;
}
double ParamInfo::getMin() const
{
    checkValid();
    return minimum;
}
double ParamInfo::getMax() const
{
    checkValid();
    return maximum;
}
double ParamInfo::getDefault() const
{
    checkValid();
    return defaultValue;
}

double ParamInfo::clamp(double value) const
{
    checkValid();
    // The minimum is applied first, then the maximum: with a range of 1 to 20, 25 gives 20 and -3
    // gives 1.
    return std::min(std::max(value, minimum), maximum);
}

} // namespace Dsp
