/*
 * Synthesises one recording set for a note. renderSet seeds a repeatable noise source and renders
 * the string as a delay loop with a two-tap filter. It passes the string through a bank of filters
 * for the close microphone, then through delayed taps and a feedback comb for the room microphone.
 * levelAndFade scales each of the three signals to its own peak and fades its end. The biquads
 * keep their filter state between calls, so each one is used on one signal, in sample order.
 */
#include "PluckedString.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr double kPi = 3.14159265358979323846;

/** A small repeatable noise source. */
struct Noise
{
    uint32_t state;
    double next() noexcept
    {
        // Keeps 24 bits after the shift; dividing by 2^23 gives 0 to just under 2, so the result
        // lies in [-1, 1).
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

/** RBJ biquad. */
struct Biquad
{
    // The coefficients are already divided by a0, and z1 and z2 hold the filter state; the
    // defaults pass the input through unchanged.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;

    // b0 = alpha / a0 gives a gain of one at hz, and a larger q narrows the band.
    static Biquad bandPass(double hz, double q, double rate)
    {
        const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        Biquad f;
        f.b0 = alpha / a0;
        f.b1 = 0;
        f.b2 = -alpha / a0;
        f.a1 = -2 * std::cos(w) / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    static Biquad lowPass(double hz, double q, double rate)
    {
        const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        Biquad f;
        f.b0 = (1 - c) / 2 / a0;
        f.b1 = (1 - c) / a0;
        f.b2 = (1 - c) / 2 / a0;
        f.a1 = -2 * c / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    // Transposed direct form II: z1 and z2 carry the partial sums to the next two samples.
    double process(double x) noexcept
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

/** The string itself: a delay loop whose length sets the pitch and whose filter sets the tone. */
std::vector<double> renderString(double frequency, const PluckStyle& style, int64_t length, Noise& noise, double rate)
{
    std::vector<double> out(static_cast<size_t>(length), 0.0);
    const double period = rate / frequency;
    const double a = std::clamp(style.loopBrightness, 0.5, 0.95); // two-tap loop filter a, 1 - a
    // Higher notes decay faster by the square root: with 3 s at 110 Hz, a 440 Hz note gets 1.5 s.
    const double t60 = style.decaySeconds * std::sqrt(110.0 / frequency);
    // The signal passes the loop once per period, so after frequency * t60 passes the gain is
    // 10^-3 (-60 dB). For example, 110 Hz with t60 = 3 s gives 330 passes of 0.9793 each.
    const double loopGain = std::pow(10.0, -3.0 / (frequency * t60));
    // The loop filter delays by (1 - a) samples at low frequencies: read that much sooner.
    const double readDelay = period - (1.0 - a);

    // A power of two at least period + 8 lets indices wrap with the mask. At 48 kHz a 110 Hz note
    // has a period of 436.4, which needs at least 444 and gives 512.
    size_t size = 1;
    while (size < static_cast<size_t>(period) + 8)
        size <<= 1;
    const size_t mask = size - 1;
    std::vector<double> line(size, 0.0);

    // Excitation: one period of noise, smoothed for a finger and left sharp for a pick, with
    // the comb notch of the pluck position; its sign follows the stroke direction.
    const auto burst = static_cast<int64_t>(std::lround(period));
    std::vector<double> excitation(static_cast<size_t>(burst), 0.0);
    // smooth lies in [0, 0.98]. A brightness of 1 passes the raw noise; a lower brightness turns
    // the smoothing into a stronger one-pole low-pass.
    const double smooth = 1.0 - std::clamp(style.excitationBrightness, 0.02, 1.0);
    double state = 0.0;
    for (auto& e : excitation)
    {
        state = smooth * state + (1.0 - smooth) * noise.next();
        e = state;
    }
    // Subtracting a copy delayed by pluckPosition of a period, at least one sample, cuts comb
    // notches. A period of 436 at position 0.2 gives a delay of 87.
    const auto notch = std::max<int64_t>(1, std::lround(style.pluckPosition * period));
    std::vector<double> plucked(excitation.size(), 0.0);
    for (int64_t n = 0; n < burst; ++n)
        plucked[static_cast<size_t>(n)] = style.direction
            * (excitation[static_cast<size_t>(n)] - (n >= notch ? excitation[static_cast<size_t>(n - notch)] : 0.0));

    const auto whole = static_cast<int64_t>(readDelay);
    const double frac = readDelay - static_cast<double>(whole);
    for (int64_t n = 0; n < length; ++n)
    {
        // For early n, n - back is negative and wraps in size_t; the power-of-two mask still gives
        // a valid slot, which reads zero until it is written.
        const auto at = [&](int64_t back) { return line[static_cast<size_t>(n - back) & mask]; };
        // Linear interpolation between whole and whole + 1 gives d1; d2 is the sample one step
        // older. Weighting them by a and 1 - a is the two-tap loop filter.
        const double d1 = (1.0 - frac) * at(whole) + frac * at(whole + 1);
        const double d2 = (1.0 - frac) * at(whole + 1) + frac * at(whole + 2);
        double y = loopGain * (a * d1 + (1.0 - a) * d2);
        // The plucked burst is added only over its first period and enters the loop when it is
        // written into the line.
        if (n < burst)
            y += plucked[static_cast<size_t>(n)];
        line[static_cast<size_t>(n) & mask] = y;
        out[static_cast<size_t>(n)] = y;
    }

    if (style.thump > 0.0)
    {
        // A muted pluck knocks the body: a short decaying low tone under the string.
        const double knockHz = 95.0;
        // exp(-45 t) falls to 1/e in about 22 ms, so the knock is gone long before the string.
        for (int64_t n = 0; n < length; ++n)
        {
            const double t = static_cast<double>(n) / rate;
            out[static_cast<size_t>(n)] += style.thump * 0.6 * std::exp(-t * 45.0) * std::sin(2 * kPi * knockHz * t);
        }
    }

    if (style.outputLowpassHz > 0.0)
    {
        auto lp = Biquad::lowPass(style.outputLowpassHz, 0.707, rate);
        for (auto& s : out)
            s = lp.process(s);
    }
    return out;
}

/** The close microphone hears the body's resonances and less of the string's top end. */
std::vector<double> bodyMicrophone(const std::vector<double>& string, double rate)
{
    // Each filter keeps its own state, so all four are fed every sample, in order.
    auto air = Biquad::bandPass(105.0, 4.0, rate);
    auto top = Biquad::bandPass(215.0, 5.0, rate);
    auto presence = Biquad::bandPass(2400.0, 1.5, rate);
    auto soft = Biquad::lowPass(5000.0, 0.707, rate);
    std::vector<double> out(string.size());
    for (size_t n = 0; n < string.size(); ++n)
    {
        const double x = string[n];
        out[n] = 0.6 * soft.process(x) + 1.6 * air.process(x) + 1.1 * top.process(x) + 0.5 * presence.process(x);
    }
    return out;
}

/** The room microphone: early reflections and a short diffuse tail, darker than the source. */
std::vector<double> roomMicrophone(const std::vector<double>& source, double rate)
{
    struct Tap
    {
        double ms, gain;
    };
    static constexpr Tap taps[] = { { 9.7, 0.7 }, { 15.3, -0.55 }, { 23.9, 0.45 }, { 31.1, -0.4 }, { 42.7, 0.3 } };
    // At 48 kHz this is 2270 samples. Each pass through the comb is scaled by 0.45, about 7 dB
    // quieter.
    const auto combDelay = static_cast<size_t>(47.3e-3 * rate);
    std::vector<double> out(source.size());
    std::vector<double> comb(source.size(), 0.0);
    auto dark = Biquad::lowPass(3500.0, 0.707, rate);
    size_t delays[std::size(taps)];
    for (size_t t = 0; t < std::size(taps); ++t)
        delays[t] = static_cast<size_t>(taps[t].ms * 1e-3 * rate);
    for (size_t n = 0; n < source.size(); ++n)
    {
        // The direct sound enters at 0.3, and a tap adds nothing until n reaches its delay.
        double early = 0.3 * source[n];
        for (size_t t = 0; t < std::size(taps); ++t)
            if (n >= delays[t])
                early += taps[t].gain * source[n - delays[t]];
        comb[n] = early + (n >= combDelay ? 0.45 * comb[n - combDelay] : 0.0);
        out[n] = dark.process(comb[n]);
    }
    return out;
}

std::vector<float> levelAndFade(const std::vector<double>& signal, double peak)
{
    double largest = 0.0;
    for (const double s : signal)
        largest = std::max(largest, std::abs(s));
    // A silent signal gets a gain of 0 and stays all zeros, with no division by zero.
    const double gain = largest > 0.0 ? peak / largest : 0.0;
    const size_t length = signal.size();
    // The fade covers the last tenth, at least one sample. For a length of 1000 the fade is 100
    // samples: n = 900 keeps the full gain, and n = 999 is scaled by about 0.00025.
    const size_t fade = std::max<size_t>(1, length / 10);
    std::vector<float> out(length);
    for (size_t n = 0; n < length; ++n)
    {
        double g = gain;
        if (n + fade >= length)
        {
            const double t = static_cast<double>(length - n) / static_cast<double>(fade); // 1 .. 0
            g *= 0.5 - 0.5 * std::cos(kPi * std::clamp(t, 0.0, 1.0));
        }
        out[n] = static_cast<float>(signal[n] * g);
    }
    return out;
}
} // namespace

SetSignals renderSet(double frequency, const PluckStyle& style, int64_t length, uint32_t seed, double sampleRate)
{
    // The noise state comes from the seed alone, so the same arguments give the same samples.
    Noise noise { seed * 2654435761u + 12345u };
    // frequencyFactor is applied here, and the rendered length is at least one sample.
    const auto string =
        renderString(frequency * style.frequencyFactor, style, std::max<int64_t>(length, 1), noise, sampleRate);
    const auto mic = bodyMicrophone(string, sampleRate);
    const auto room = roomMicrophone(mic, sampleRate);

    // Levelled so that the loudest demo phrase, strummed chords through the loudest factory
    // program's effects, still peaks below full scale.
    SetSignals set;
    set.di = levelAndFade(string, 0.15);
    set.micDirect = levelAndFade(mic, 0.15);
    set.micAmbient = levelAndFade(room, 0.12);
    // The resize changes nothing when length is at least 1; a length of 0 or below leaves all
    // three signals empty.
    for (auto* v : { &set.di, &set.micDirect, &set.micAmbient })
        v->resize(static_cast<size_t>(std::max<int64_t>(length, 0)));
    return set;
}
