#pragma once

#include <array>
#include <cstddef>

namespace Dsp
{

/** Identifies what a design parameter means, independent of its position in a design's list. */
enum ParamID : int
{
    idSampleRate = 0,
    idFrequency = 1,
    idBandwidthHz = 2,
    idOrder = 3,
    idRippleDb = 4,
    idGain = 5
};

/** The most parameters any design takes; every parameter array has this many slots. */
constexpr int maxParameters = 8;

/** A design's parameter values, in the order of that design's parameter list. */
struct Params
{
    std::array<double, maxParameters> value {};

    double& operator[](int index) noexcept { return value[(std::size_t) index]; }
    double operator[](int index) const noexcept { return value[(std::size_t) index]; }
};

/** Describes one design parameter: its id, short name, label, range and default.
    A default-constructed descriptor stands for "no such parameter": every accessor
    on it throws std::logic_error, so a wrong index cannot pass unnoticed. */
class ParamInfo
{
public:
    ParamInfo() noexcept = default;
    ParamInfo(ParamID id, const char* slug, const char* label, double minimum, double maximum,
              double defaultValue) noexcept;

    /** True for a real descriptor, false for the default-constructed one. */
    bool isValid() const noexcept { return slug != nullptr; }

    ParamID getId() const;
    const char* getSlug() const;
    const char* getLabel() const;
    double getMin() const;
    double getMax() const;
    double getDefault() const;

    /** The value limited to this parameter's range. */
    double clamp(double value) const;

private:
    void checkValid() const;

    ParamID id = idSampleRate;
    const char* slug = nullptr;
    const char* label = nullptr;
    double minimum = 0.0;
    double maximum = 0.0;
    double defaultValue = 0.0;
};

/** Throws std::logic_error("invalid usage of ParamInfo"); the one error the kit reports. */
[[noreturn]] void throwInvalidParamInfo();

} // namespace Dsp
