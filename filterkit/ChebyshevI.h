#pragma once

#include "filterkit/FilterDesignBase.h"

namespace Dsp
{
namespace ChebyshevI
{

/** Chebyshev type I low shelf: gainDb below the cutoff, 0 dB above, with rippleDb of
    equal ripple across the shelved band. The gain at DC is gainDb exactly, at Nyquist 0 dB.
    For an odd order the ripple lies between gainDb and 0 dB (it is limited to 90 % of the
    gain); for an even order it lies beyond gainDb, so that DC still has the asked gain. */
void designLowShelf(Cascade& out, double sampleRate, int order, double cutoffHz, double gainDb,
                    double rippleDb) noexcept;

/** The mirror image of the low shelf: 0 dB at DC, gainDb at Nyquist and above the cutoff. */
void designHighShelf(Cascade& out, double sampleRate, int order, double cutoffHz, double gainDb,
                     double rippleDb) noexcept;

/** Band shelf: gainDb at the centre and across a band of bandwidthHz around it, 0 dB at DC
    and Nyquist. An order of n gives n second-order sections. */
void designBandShelf(Cascade& out, double sampleRate, int order, double centreHz, double bandwidthHz, double gainDb,
                     double rippleDb) noexcept;

/** An order parameter made a whole number from 1 to maxOrder (a NaN gives 1). */
inline int clampOrder(double order, int maxOrder) noexcept
{
    if (! (order >= 1.0))
        return 1;
    return order >= (double) maxOrder ? maxOrder : (int) order;
}

/** The parameter descriptors the designs share; the order's maximum depends on the design. */
ParamInfo sampleRateInfo() noexcept;
ParamInfo orderInfo(int maxOrder) noexcept;
ParamInfo frequencyInfo() noexcept;
ParamInfo bandwidthHzInfo() noexcept;
ParamInfo gainInfo() noexcept;
ParamInfo rippleInfo() noexcept;

namespace Design
{

/** Low shelf of up to MaxOrder poles. Parameters: Fs, Order, Fc, Gain, Ripple. */
template <int MaxOrder>
class LowShelf : public FilterDesignBase
{
    static_assert(MaxOrder >= 1 && MaxOrder <= 2 * Cascade::maxStages, "order out of the cascade's reach");

public:
    Kind getKind() const override { return Kind::lowShelf; }
    const char* getName() const override { return "Chebyshev I Low Shelf"; }
    int getNumParams() const override { return 5; }

    ParamInfo getParamInfo(int index) const override
    {
        switch (index)
        {
            case 0:
                return sampleRateInfo();
            case 1:
                return orderInfo(MaxOrder);
            case 2:
                return frequencyInfo();
            case 3:
                return gainInfo();
            case 4:
                return rippleInfo();
            default:
                throwInvalidParamInfo();
        }
    }

    void design(const Params& p) noexcept override
    {
        designLowShelf(cascade, p[0], clampOrder(p[1], MaxOrder), p[2], p[3], p[4]);
    }
};

/** High shelf of up to MaxOrder poles. Parameters: Fs, Order, Fc, Gain, Ripple. */
template <int MaxOrder>
class HighShelf : public LowShelf<MaxOrder>
{
public:
    Kind getKind() const override { return Kind::highShelf; }
    const char* getName() const override { return "Chebyshev I High Shelf"; }

    void design(const Params& p) noexcept override
    {
        designHighShelf(this->cascade, p[0], clampOrder(p[1], MaxOrder), p[2], p[3], p[4]);
    }
};

/** Band shelf built from a low-pass prototype of up to MaxOrder poles.
    Parameters: Fs, Order, Fc, BW (Hz), Gain, Ripple. */
template <int MaxOrder>
class BandShelf : public FilterDesignBase
{
    static_assert(MaxOrder >= 1 && MaxOrder <= Cascade::maxStages, "order out of the cascade's reach");

public:
    Kind getKind() const override { return Kind::bandShelf; }
    const char* getName() const override { return "Chebyshev I Band Shelf"; }
    int getNumParams() const override { return 6; }

    ParamInfo getParamInfo(int index) const override
    {
        switch (index)
        {
            case 0:
                return sampleRateInfo();
            case 1:
                return orderInfo(MaxOrder);
            case 2:
                return frequencyInfo();
            case 3:
                return bandwidthHzInfo();
            case 4:
                return gainInfo();
            case 5:
                return rippleInfo();
            default:
                throwInvalidParamInfo();
        }
    }

    void design(const Params& p) noexcept override
    {
        designBandShelf(cascade, p[0], clampOrder(p[1], MaxOrder), p[2], p[3], p[4], p[5]);
    }
};

} // namespace Design
} // namespace ChebyshevI
} // namespace Dsp
