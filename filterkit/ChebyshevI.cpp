#include "filterkit/ChebyshevI.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace Dsp
{
namespace ChebyshevI
{

namespace
{
using Complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;
constexpr int maxPrototypePairs = Cascade::maxStages;

/** Below this the shelf is treated as flat: the design is a pass-through. */
constexpr double flatGainDb = 1.0e-4;
constexpr double minRippleDb = 1.0e-3;
constexpr double maxRippleDb = 12.0;
constexpr double maxGainDb = 60.0;

double dbToAmplitude(double db) noexcept
{
    return std::pow(10.0, db / 20.0);
}

/** Analog low-shelf prototype with its band edge at 1 rad/s: the asked gain below, unity
    above, as H(s) = prod (s - zero) / prod (s - pole). Each conjugate pair is stored once,
    by its upper-half-plane member; an odd order adds one real pole and zero. */
struct AnalogShelf
{
    Complex poles[maxPrototypePairs];
    Complex zeros[maxPrototypePairs];
    int numPairs = 0;
    bool hasRealRoot = false;
    double realPole = 0.0;
    double realZero = 0.0;
};

/** |H(jw)|^2 = (A + e^2 T_n(w)^2) / (1 + e^2 T_n(w)^2): poles are the Chebyshev poles of
    ripple factor e, zeros those of e / sqrt(A). T_n(0) is 0 for odd n and +-1 for even n,
    so A and e are chosen per parity to make the DC gain exactly the asked one. */
AnalogShelf analogLowShelf(int order, double gainDb, double rippleDb) noexcept
{
    const auto magnitudeDb = std::abs(gainDb);
    const auto sign = gainDb > 0.0 ? 1.0 : -1.0;
    const auto gain = dbToAmplitude(gainDb);
    const bool odd = (order % 2) != 0;

    double ripple = std::min(std::max(rippleDb, minRippleDb), maxRippleDb);
    double bandAmplitude = gain; // the response where T_n = 0
    double epsilonSquared = 0.0;

    if (odd)
    {
        // The band swings between the gain (at DC) and the edge gain, which must stay on the gain's side of 0 dB.
        ripple = std::min(ripple, 0.9 * magnitudeDb);
        const auto edge = dbToAmplitude(gainDb - sign * ripple);
        epsilonSquared = (gain * gain - edge * edge) / (edge * edge - 1.0);
    }
    else
    {
        // DC sits where T_n^2 = 1, so the other extreme of the band lies beyond the gain.
        bandAmplitude = dbToAmplitude(gainDb + sign * ripple);
        epsilonSquared = (bandAmplitude * bandAmplitude - gain * gain) / (gain * gain - 1.0);
    }

    const auto epsilon = std::sqrt(epsilonSquared);
    const auto poleSpread = std::asinh(1.0 / epsilon) / order;
    const auto zeroSpread = std::asinh(bandAmplitude / epsilon) / order;

    AnalogShelf shelf;
    shelf.numPairs = order / 2;
    for (int k = 0; k < shelf.numPairs; ++k)
    {
        const auto theta = pi * (2 * k + 1) / (2.0 * order);
        shelf.poles[k] = Complex(-std::sinh(poleSpread) * std::sin(theta), std::cosh(poleSpread) * std::cos(theta));
        shelf.zeros[k] = Complex(-std::sinh(zeroSpread) * std::sin(theta), std::cosh(zeroSpread) * std::cos(theta));
    }
    shelf.hasRealRoot = odd;
    shelf.realPole = -std::sinh(poleSpread);
    shelf.realZero = -std::sinh(zeroSpread);
    return shelf;
}

/** The bilinear transform s = (1 - 1/z) / (1 + 1/z) of one root; analog frequencies are
    prewarped by the callers, so w = tan(pi f / fs). */
Complex toDigital(Complex analogRoot) noexcept
{
    return (1.0 + analogRoot) / (1.0 - analogRoot);
}

/** False when the shelf is flat or the values are unusable; the cascade is then a pass-through. */
bool usable(Cascade& out, double sampleRate, double gainDb) noexcept
{
    if (! (sampleRate > 0.0) || ! std::isfinite(sampleRate) || ! std::isfinite(gainDb) || std::abs(gainDb) < flatGainDb)
    {
        out.setIdentity();
        return false;
    }
    return true;
}

double limitFrequency(double frequency, double sampleRate) noexcept
{
    if (! std::isfinite(frequency))
        frequency = 0.25 * sampleRate;
    return std::min(std::max(frequency, 1.0e-6 * sampleRate), 0.49 * sampleRate);
}

double limitGain(double gainDb) noexcept
{
    return std::min(std::max(gainDb, -maxGainDb), maxGainDb);
}

double limitRipple(double rippleDb) noexcept
{
    return std::isfinite(rippleDb) ? rippleDb : 1.0;
}

/** Shared by the low and the high shelf: mapRoot takes a prototype root to the prewarped
    analog root of the wanted response, and reference is where that response is exactly 1. */
template <typename MapRoot>
void designShelf(Cascade& out, double sampleRate, int order, double cutoffHz, double gainDb, double rippleDb,
                 double reference, MapRoot mapRoot) noexcept
{
    if (! usable(out, sampleRate, gainDb))
        return;

    const auto warped = std::tan(pi * limitFrequency(cutoffHz, sampleRate) / sampleRate);
    const auto shelf = analogLowShelf(order, limitGain(gainDb), limitRipple(rippleDb));

    out.numStages = 0;
    for (int k = 0; k < shelf.numPairs; ++k)
    {
        const auto zero = toDigital(mapRoot(shelf.zeros[k], warped));
        const auto pole = toDigital(mapRoot(shelf.poles[k], warped));
        auto section = Biquad::fromRoots(zero, std::conj(zero), pole, std::conj(pole));
        section.normaliseAt(reference);
        out.stages[out.numStages++] = section;
    }
    if (shelf.hasRealRoot)
    {
        const auto zero = toDigital(mapRoot(Complex(shelf.realZero), warped)).real();
        const auto pole = toDigital(mapRoot(Complex(shelf.realPole), warped)).real();
        auto section = Biquad::fromRealRoots(zero, pole);
        section.normaliseAt(reference);
        out.stages[out.numStages++] = section;
    }
}

/** The two roots of s^2 - root * bandwidth * s + centre^2, the band-pass image of a prototype root. */
void bandImages(Complex root, double bandwidth, double centre, Complex& first, Complex& second) noexcept
{
    const auto b = root * bandwidth;
    const auto d = std::sqrt(b * b - 4.0 * centre * centre);
    first = 0.5 * (b + d);
    second = 0.5 * (b - d);
}
} // namespace

void designLowShelf(Cascade& out, double sampleRate, int order, double cutoffHz, double gainDb,
                    double rippleDb) noexcept
{
    // Each prototype root scales with the band edge; unity at s = infinity, i.e. at Nyquist.
    designShelf(out, sampleRate, std::min(order, 2 * maxPrototypePairs), cutoffHz, gainDb, rippleDb, -1.0,
                [](Complex root, double warped) { return root * warped; });
}

void designHighShelf(Cascade& out, double sampleRate, int order, double cutoffHz, double gainDb,
                     double rippleDb) noexcept
{
    // s -> w / s swaps the bands; the prototype's unity at infinity moves to DC.
    designShelf(out, sampleRate, std::min(order, 2 * maxPrototypePairs), cutoffHz, gainDb, rippleDb, 1.0,
                [](Complex root, double warped) { return warped / root; });
}

void designBandShelf(Cascade& out, double sampleRate, int order, double centreHz, double bandwidthHz, double gainDb,
                     double rippleDb) noexcept
{
    if (! usable(out, sampleRate, gainDb))
        return;

    order = std::min(order, Cascade::maxStages);
    const auto centreFrequency = limitFrequency(centreHz, sampleRate);
    const auto halfWidth =
        0.5 * (std::isfinite(bandwidthHz) ? std::max(bandwidthHz, 1.0e-6 * sampleRate) : 0.1 * sampleRate);
    const auto lowEdge = std::max(centreFrequency - halfWidth, 0.0);
    const auto highEdge = std::min(centreFrequency + halfWidth, 0.49 * sampleRate);
    const auto centre = std::tan(pi * centreFrequency / sampleRate);
    const auto bandwidth = std::max(std::tan(pi * highEdge / sampleRate) - std::tan(pi * lowEdge / sampleRate), 1.0e-9);

    const auto shelf = analogLowShelf(order, limitGain(gainDb), limitRipple(rippleDb));

    // s -> (s^2 + centre^2) / (bandwidth s): each prototype root becomes two; the prototype's
    // unity at infinity lands on DC (and Nyquist), so every section is normalised at DC.
    out.numStages = 0;
    for (int k = 0; k < shelf.numPairs; ++k)
    {
        Complex pole1, pole2, zero1, zero2;
        bandImages(shelf.poles[k], bandwidth, centre, pole1, pole2);
        bandImages(shelf.zeros[k], bandwidth, centre, zero1, zero2);

        for (const auto& [zero, pole] : { std::pair { zero1, pole1 }, std::pair { zero2, pole2 } })
        {
            const auto z = toDigital(zero);
            const auto p = toDigital(pole);
            auto section = Biquad::fromRoots(z, std::conj(z), p, std::conj(p));
            section.normaliseAt(1.0);
            out.stages[out.numStages++] = section;
        }
    }
    if (shelf.hasRealRoot)
    {
        // A real prototype root gives a real quadratic: its two images are real or conjugate.
        Complex pole1, pole2, zero1, zero2;
        bandImages(Complex(shelf.realPole), bandwidth, centre, pole1, pole2);
        bandImages(Complex(shelf.realZero), bandwidth, centre, zero1, zero2);
        auto section = Biquad::fromRoots(toDigital(zero1), toDigital(zero2), toDigital(pole1), toDigital(pole2));
        section.normaliseAt(1.0);
        out.stages[out.numStages++] = section;
    }
}

ParamInfo sampleRateInfo() noexcept
{
    return { idSampleRate, "Fs", "Sample Rate", 1.0, 1.0e7, 44100.0 };
}
ParamInfo orderInfo(int maxOrder) noexcept
{
    return { idOrder, "Order", "Order", 1.0, (double) maxOrder, 2.0 };
}
ParamInfo frequencyInfo() noexcept
{
    return { idFrequency, "Fc", "Frequency", 1.0e-3, 1.0e6, 1000.0 };
}
ParamInfo bandwidthHzInfo() noexcept
{
    return { idBandwidthHz, "BW", "Bandwidth (Hz)", 1.0e-3, 1.0e6, 100.0 };
}
ParamInfo gainInfo() noexcept
{
    return { idGain, "Gain", "Gain", -maxGainDb, maxGainDb, -6.0 };
}
ParamInfo rippleInfo() noexcept
{
    return { idRippleDb, "Ripple", "Ripple dB", minRippleDb, maxRippleDb, 1.0 };
}

} // namespace ChebyshevI
} // namespace Dsp
