// The voice's render loop: fetch and mix the recordings, interpolate, follow the level,
// and add into the output. Everything that can only change between calls (parameters,
// bend, the chosen slots) is worked out once per call in prepareBlock. Within a call the
// loop renders runs: stretches over which no slot runs out, no fade or glide is under way
// and no meter window closes, so that a run's recordings can be mixed in one vectorised
// pass and its samples need no checks. Only the samples at such events are rendered one
// at a time. Both give exactly the results of rendering every sample on its own.

#include "engine/PitchTables.h"
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "engine/ZorvidVoice.h"

#include <algorithm>
#include <cmath>

namespace
{
/** One recording set as the loop reads it: the three signals and how far all three can be read. */
struct SetReader
{
    const float* di = nullptr;
    const float* mic = nullptr;
    const float* ambient = nullptr;
    int64_t readableLength = 0; // 0 when a slot or its samples are missing

    bool canRead(int64_t lastPosition) const noexcept { return lastPosition < readableLength; }
};

int64_t readableLength(const SampleSlot* slot) noexcept
{
    if (slot == nullptr || slot->samples == nullptr)
        return 0;
    return std::max<int64_t>(0, std::min(slot->length, slot->loadedLength));
}

SetReader makeReader(const SlotSet& set) noexcept
{
    SetReader r;
    const auto di = readableLength(set.di);
    const auto mic = readableLength(set.micDirect);
    const auto ambient = readableLength(set.micAmbient);
    if (di > 0 && mic > 0 && ambient > 0)
    {
        r.di = set.di->samples.get();
        r.mic = set.micDirect->samples.get();
        r.ambient = set.micAmbient->samples.get();
        r.readableLength = std::min({ di, mic, ambient });
    }
    return r;
}

int64_t loadedLength(const SampleSlot* slot) noexcept
{
    return slot != nullptr ? slot->loadedLength : 0;
}

constexpr int kMainLight = 1, kMainHeavy = 2, kModLight = 4, kModHeavy = 8;
constexpr double kMuteBoost = 1.4;
constexpr double kModulationScale = 0.6;
constexpr double kVolumeStep = 0.0001 * 100.0;
constexpr double kVolumeTolerance = 0.00001;
constexpr double kAttackStep = 0.005;
constexpr double kClickStep = 0.000005;
constexpr double kClickThreshold = 0.00001;
constexpr double kSilentLevel = 0.0001;
constexpr int kPeakWindow = 1000;

int transpositionFor(int64_t note) noexcept
{
    if (note > 76)
        return (int) (std::min<int64_t>(note, 100) - 76);
    if (note < 40)
        return (int) -(40 - std::max<int64_t>(note, 16));
    return 0;
}
} // namespace

namespace
{
/** What the loop reads and how fast it moves through it. */
struct ReadSetup
{
    SetReader main, heavy, modulation, modulationHeavy;
    int64_t endLimit = 0;
    double step = 1.0;
};
} // namespace

struct ZorvidVoice::BlockSetup : ReadSetup
{
    bool modulated = false; // the modulation recordings take part
    double targetVolume = 0.0;
};

bool ZorvidVoice::prepareBlock(BlockSetup& setup) noexcept
{
    if (! isActive() || synth == nullptr || sound == nullptr)
        return false;

    const auto& p = synth->parameters;

    // Pitch: fine tune and detune move the effective output rate.
    const int d = p.get(Param::fineTune) + detuneOffset;
    const double rate = getSampleRate() * (d < 0 ? 1.0 - d / 1680.0 : 1.0 - d / 1780.0);
    const double baseRatio = sound->dataSampleRate / rate;

    const double wheel = synth->wheelPosition.load(std::memory_order_relaxed);
    const int bendType = p.get(Param::bendType);
    const int bendLast = p.get(Param::bendLast);
    int interval = p.get(Param::bendSize);
    if (bendType == 2 && wheel < 0.5)
        interval = 12;
    interval = juce::jlimit(1, PitchTables::kMaxInterval, interval);
    synth->bendIntervalInEffect = interval;
    synth->bendWheelInEffect = wheel;

    double bendPosition = 0.5;
    if (bendLast == 5 || synth->ageCounter - bendLast < ageStamp)
    {
        bendPosition = wheel;
        if (bendType == 1 && interval >= 2)
            bendPosition = std::round(synth->bendAmount) * 0.5 / interval + 0.5;
    }
    // A bend amount left over from a larger bend size must not bend beyond the interval:
    // past it the step could turn negative and read before the recording.
    const double bend = juce::jlimit(-1.0, 1.0, (bendPosition - 0.5) * 2.0);
    const auto& tables = PitchTables::get();
    const int n = transpositionFor(note);
    const double k = bend >= 0.0 ? tables.up(n, interval) : tables.down(n, interval);
    setup.step = baseRatio * (tables.base(n) + bend * k);

    setup.targetVolume = p.get(Param::volume);

    if (muteMode)
    {
        setup.main = makeReader(sets.muteSets[0]);
        setup.heavy = makeReader(sets.muteSets[1]);
        setup.endLimit = std::max(loadedLength(sets.muteSets[0].di), loadedLength(sets.muteSets[1].di));
    }
    else
    {
        setup.main = makeReader(sets.layers[0]);
        setup.endLimit = loadedLength(sets.layers[0].di);
        for (int i = 1; i < 4; ++i)
            setup.endLimit = std::min(setup.endLimit, loadedLength(sets.layers[i].di));
    }
    if (setup.endLimit > 300)
        setup.endLimit -= 200;

    // With no modulation amount the blend gives the main signal exactly, so the
    // modulation recordings need not be read at all.
    setup.modulation = makeReader(sets.modulationSets[0]);
    setup.modulated = modulationAmount > 0.0 && setup.modulation.readableLength > 0;
    if (muteMode)
        setup.modulationHeavy = makeReader(sets.modulationSets[1]);
    return true;
}

namespace
{
/** The mixed samples at the four read positions, and the raw DI at each for the meter. */
struct Window
{
    double mainLeft[4] = {}, mainRight[4] = {};
    double modLeft[4] = {}, modRight[4] = {};
    double di[4] = {};
};

struct Mixer
{
    double diWeight, micWeight, ambientWeight, lightShare, heavyShare;

    /** left = DI + MIC - ambient, right = DI + MIC + ambient, each by its weight. */
    [[gnu::always_inline]] inline void mix(const SetReader& r, int64_t at, double& l, double& rr) const noexcept
    {
        const double common = r.di[at] * diWeight + r.mic[at] * micWeight;
        const double ambient = r.ambient[at] * ambientWeight;
        l = common - ambient;
        rr = common + ambient;
    }

    /** A muted note blends its light and heavy sets by the damping, boosted by 1.4. */
    [[gnu::always_inline]] inline void blend(double& l, double& r, double hl, double hr) const noexcept
    {
        l = (l * lightShare + hl * heavyShare) * kMuteBoost;
        r = (r * lightShare + hr * heavyShare) * kMuteBoost;
    }
};

template <bool mute, bool modulated>
[[gnu::always_inline]] inline void fetch(Window& w, int j, int64_t at, int mask, const Mixer& m, const SetReader& main,
                                         const SetReader& heavy, const SetReader& mod,
                                         const SetReader& modHeavy) noexcept
{
    double l = 0.0, r = 0.0;
    if (mask & kMainLight)
        m.mix(main, at, l, r);
    if constexpr (mute)
    {
        double hl = 0.0, hr = 0.0;
        if (mask & kMainHeavy)
            m.mix(heavy, at, hl, hr);
        m.blend(l, r, hl, hr);
    }
    w.mainLeft[j] = l;
    w.mainRight[j] = r;
    w.di[j] = (mask & kMainLight) ? (double) main.di[at] : 0.0;
    if constexpr (modulated)
    {
        if (mask & kModLight)
        {
            double ml, mr;
            m.mix(mod, at, ml, mr);
            if constexpr (mute)
            {
                if (mask & kModHeavy)
                {
                    double hl, hr;
                    m.mix(modHeavy, at, hl, hr);
                    m.blend(ml, mr, hl, hr);
                }
            }
            w.modLeft[j] = ml;
            w.modRight[j] = mr;
        }
    }
}

/** Catmull-Rom weights for a position between the second and third sample of a window. */
struct Interpolator
{
    double c0, c1, c2, c3;

    explicit Interpolator(double t) noexcept
    {
        const double t2 = t * t;
        const double t3 = t2 * t;
        c0 = -0.5 * t3 + t2 - 0.5 * t;
        c1 = 1.5 * t3 - 2.5 * t2 + 1.0;
        c2 = -1.5 * t3 + 2.0 * t2 + 0.5 * t;
        c3 = 0.5 * t3 - 0.5 * t2;
    }

    double operator()(const double* w) const noexcept { return c0 * w[0] + c1 * w[1] + c2 * w[2] + c3 * w[3]; }
};

/** Follows the peak, then adds the sample into the output. */
template <typename SampleType>
[[gnu::always_inline]] inline void emit(double outLeft, double outRight, double& peak, double& energy, double& last,
                                        SampleType& left, SampleType& right) noexcept
{
    peak = std::max(peak, std::max(std::abs(outLeft), std::abs(outRight)));
    energy += peak;

    // A signal that stops dead would click: glide the last value down to zero instead.
    if (outLeft == 0.0 && std::abs(last) > kClickThreshold)
    {
        last += last > 0.0 ? -kClickStep : kClickStep;
        outLeft = outRight = last;
    }
    else
    {
        last = outLeft;
    }
    left += (SampleType) outLeft;
    right += (SampleType) outRight;
}

/** Which sets can be read at a window whose last sample is i3. */
template <bool mute, bool modulated>
[[gnu::always_inline]] inline int readableMask(const ReadSetup& s, int64_t i3) noexcept
{
    int mask = 0;
    if (s.main.canRead(i3))
        mask |= kMainLight;
    if (mute && s.heavy.canRead(i3))
        mask |= kMainHeavy;
    if (modulated && s.modulation.canRead(i3))
    {
        mask |= kModLight;
        if (mute && s.modulationHeavy.canRead(i3))
            mask |= kModHeavy;
    }
    return mask;
}

/** The loop's running state between samples. */
struct LoopState
{
    int64_t i0 = 0;
    bool joined = true;
    double frac = 0.0;
    double lvl = 0.0;
    double release = 1.0;
    double volume = 0.0;
    double volumeGain = 0.0;
    double ramp = 1.0;
    double last = 0.0;
    double peak = 0.0;
    double window = 0.0;
    int windowFill = 0;
    bool ended = false;
    double energy = 0.0;
};

/** What stays fixed over a call. */
struct RunConstants
{
    Mixer mixer;
    double step, curveFactor, modAmount, modComplement;
};

// A run renders up to kRunLength samples over which nothing but the read position, the
// level and the meters change, from the recordings mixed beforehand into kRunSource
// consecutive samples per channel.
constexpr int kRunLength = 256;
constexpr int kRunSource = 640;
constexpr double kMaxRunStep = 64.0;
constexpr float kSilence[kRunSource] = {}; // the meter's input where the DI cannot be read

/** At least how far the read position moves in `steps` steps from `frac` (rounding of the
    additions included, with room to spare). */
inline int64_t spanOf(double frac, double step, int steps) noexcept
{
    return (int64_t) (frac + steps * step + 1.0e-6) + 1;
}

/** How many samples from here can be rendered as one run (0 if the next one cannot), the
    slots' read mask over that run and how far it moves the read position at most. */
template <bool mute, bool modulated>
int runLength(const ReadSetup& s, const LoopState& st, double targetVolume, int remaining, int& mask,
              int64_t& span) noexcept
{
    if (st.ramp < 1.0 || std::abs(st.volume - targetVolume) > kVolumeTolerance)
        return 0;
    if (st.ended)
        return std::min(remaining, kPeakWindow - st.windowFill);
    if (! st.joined || ! (s.step >= 0.0 && s.step <= kMaxRunStep))
        return 0;
    const int64_t i3 = st.i0 + 3;
    if (i3 >= s.endLimit)
        return 0;

    // A set that can be read at i3 can be read up to its length; one that cannot stays
    // silent, since the position never moves back.
    mask = readableMask<mute, modulated>(s, i3);
    int64_t limit = s.endLimit;
    if (mask & kMainLight)
        limit = std::min(limit, s.main.readableLength);
    if (mask & kMainHeavy)
        limit = std::min(limit, s.heavy.readableLength);
    if (mask & kModLight)
        limit = std::min(limit, s.modulation.readableLength);
    if (mask & kModHeavy)
        limit = std::min(limit, s.modulationHeavy.readableLength);

    // The run mixes the samples from i0 to i0 + spanOf(n - 1) + 3, one past the end of its
    // last window at most: they must stay below the limit and fit the mixing buffers.
    const int64_t room = std::min<int64_t>(limit - 2 - i3, kRunSource - 5);
    if (room < 0)
        return 0;
    int n = std::min({ remaining, kRunLength, kPeakWindow - st.windowFill });
    if (s.step > 0.0)
        n = (int) std::min<double>(n, std::floor(((double) room + 1.0 - st.frac) / s.step) + 1.0);
    while (n > 0 && spanOf(st.frac, s.step, n - 1) - 1 > room)
        --n;
    span = n > 0 ? spanOf(st.frac, s.step, n - 1) : 0;
    return n;
}

/** Renders n samples over which the read mask stays the same, no fade or glide is under
    way and the recording does not end: the recordings are mixed for the whole run first,
    then each sample interpolates from the mixed ones. */
template <typename SampleType, bool mute, bool modulated>
void renderRun(const ReadSetup& s, int mask, const RunConstants& k, LoopState& st, SampleType* __restrict left,
               SampleType* __restrict right, int n, int64_t span) noexcept
{
    double mainLeft[kRunSource], mainRight[kRunSource];
    double modLeft[modulated ? kRunSource : 1], modRight[modulated ? kRunSource : 1];
    SampleType unusedRight[kRunLength];

    const int64_t base = st.i0;
    const int count = (int) span + 4;
    const Mixer& m = k.mixer;
    auto mixInto = [&m, base, count](const SetReader& r, double* __restrict l, double* __restrict rr)
    {
        const float* __restrict di = r.di + base;
        const float* __restrict mic = r.mic + base;
        const float* __restrict ambient = r.ambient + base;
        for (int j = 0; j < count; ++j)
        {
            const double common = di[j] * m.diWeight + mic[j] * m.micWeight;
            const double amb = ambient[j] * m.ambientWeight;
            l[j] = common - amb;
            rr[j] = common + amb;
        }
    };
    // A muted note blends in its heavy set (silent where it cannot be read).
    auto blendWith = [&m, base, count](const SetReader* heavy, double* __restrict l, double* __restrict rr)
    {
        for (int j = 0; j < count; ++j)
        {
            double heavyLeft = 0.0, heavyRight = 0.0;
            if (heavy != nullptr)
                m.mix(*heavy, base + j, heavyLeft, heavyRight);
            m.blend(l[j], rr[j], heavyLeft, heavyRight);
        }
    };

    if (mask & kMainLight)
    {
        mixInto(s.main, mainLeft, mainRight);
    }
    else
    {
        std::fill(mainLeft, mainLeft + count, 0.0);
        std::fill(mainRight, mainRight + count, 0.0);
    }
    if constexpr (mute)
        blendWith((mask & kMainHeavy) ? &s.heavy : nullptr, mainLeft, mainRight);
    const bool modHeard = modulated && (mask & kModLight) != 0;
    if constexpr (modulated)
    {
        if (modHeard)
        {
            mixInto(s.modulation, modLeft, modRight);
            if (mute && (mask & kModHeavy))
                blendWith(&s.modulationHeavy, modLeft, modRight);
        }
    }
    const float* __restrict meter = (mask & kMainLight) ? s.main.di + base : kSilence;
    if (right == nullptr)
        right = unusedRight;

    const double step = k.step;
    const int wholeAdvance = (int) step;
    const double wholeStep = wholeAdvance;
    const double gainFactor = st.volumeGain;
    const double curveFactor = k.curveFactor;
    const double release = st.release;
    int at = 0;
    double frac = st.frac;
    double lvl = st.lvl;
    double last = st.last;
    double peak = st.peak;
    double window = st.window;
    double energy = st.energy;

    for (int i = 0; i < n; ++i)
    {
        const Interpolator interpolate(frac);
        double valueLeft = interpolate(mainLeft + at);
        double valueRight = interpolate(mainRight + at);
        if constexpr (modulated)
        {
            if (modHeard)
            {
                valueLeft = k.modAmount * interpolate(modLeft + at) + k.modComplement * valueLeft;
                valueRight = k.modAmount * interpolate(modRight + at) + k.modComplement * valueRight;
            }
        }
        const double meterSample = meter[at];

        // The same as taking the whole part of frac + step and keeping the rest, without the
        // two conversions on the chain from one sample to the next: every subtraction of a
        // whole number here is exact.
        double rest = (frac + step) - wholeStep;
        const bool carry = rest >= 1.0;
        rest -= carry ? 1.0 : 0.0;
        at += wholeAdvance + (carry ? 1 : 0);
        if (rest >= 1.0) // frac + step rounded up to the next whole number
        {
            rest -= 1.0;
            ++at;
        }
        frac = rest;

        const double gain = lvl * gainFactor * curveFactor;
        const double outLeft = valueLeft * gain;
        const double outRight = valueRight * gain;
        lvl *= release;

        window = std::max(window, std::abs(meterSample));
        emit(outLeft, outRight, peak, energy, last, left[i], right[i]);
    }

    st.i0 = base + at;
    st.frac = frac;
    st.lvl = lvl;
    st.last = last;
    st.peak = peak;
    st.window = window;
    st.windowFill += n;
    st.energy = energy;
}
/** Renders n samples after the end of the recording, with no fade or glide under way:
    silence, or the click guard's glide to it, while the level decays. */
template <typename SampleType>
void renderSilentRun(LoopState& st, double curveFactor, SampleType* __restrict left, SampleType* __restrict right,
                     int n) noexcept
{
    const double gainFactor = st.volumeGain;
    const double release = st.release;
    double peak = st.peak;
    double lvl = st.lvl;
    double last = st.last;
    double energy = st.energy;
    SampleType unusedRight = 0;
    for (int i = 0; i < n; ++i)
    {
        // The interpolated value is +0 here.
        const double out = 0.0 * (lvl * gainFactor * curveFactor);
        lvl *= release;
        emit(out, out, peak, energy, last, left[i], right != nullptr ? right[i] : unusedRight);
    }
    st.lvl = lvl;
    st.last = last;
    st.peak = peak;
    st.windowFill += n;
    st.energy = energy;
}
} // namespace

template <typename SampleType>
void ZorvidVoice::renderSamples(SampleType* left, SampleType* right, int numSamples) noexcept
{
    BlockSetup s;
    if (! prepareBlock(s))
        return;

    if (startDelay > 0)
    {
        const auto wait = (int) std::min<int64_t>(startDelay, numSamples);
        startDelay -= wait;
        numSamples -= wait;
        left += wait;
        if (right != nullptr)
            right += wait;
    }
    if (numSamples <= 0)
        return;

    if (muteMode)
    {
        if (s.modulated)
            renderLoop<SampleType, true, true>(s, left, right, numSamples);
        else
            renderLoop<SampleType, true, false>(s, left, right, numSamples);
    }
    else
    {
        if (s.modulated)
            renderLoop<SampleType, false, true>(s, left, right, numSamples);
        else
            renderLoop<SampleType, false, false>(s, left, right, numSamples);
    }
}

template <typename SampleType, bool mute, bool modulated>
void ZorvidVoice::renderLoop(const BlockSetup& s, SampleType* left, SampleType* right, int numSamples) noexcept
{
    const RunConstants k { { diWeight, micWeight, ambientWeight, dampingComplement, dampingFraction },
                           s.step,
                           velocityCurveFactor,
                           modulationAmount * kModulationScale,
                           modulationComplement };
    const double targetVolume = s.targetVolume;

    // The voice's state lives in a local for the loop: the output stores could otherwise
    // alias it and force reloads every sample.
    LoopState st;
    st.i0 = position[0];
    st.joined = position[3] == st.i0 + 3; // all four equal until the note's first step
    st.frac = fraction;
    st.lvl = level;
    st.release = releaseFactor;
    st.volume = currentVolume;
    st.volumeGain = st.volume / 100.0;
    st.ramp = attackRamp;
    st.last = lastOutput;
    st.peak = blockPeak;
    st.window = windowPeak;
    st.windowFill = windowCount;
    st.ended = recordingEnded;

    int i = 0;
    while (i < numSamples)
    {
        int mask = 0;
        int64_t span = 0;
        const int run = runLength<mute, modulated>(s, st, targetVolume, numSamples - i, mask, span);
        if (run > 0)
        {
            if (st.ended)
                renderSilentRun(st, k.curveFactor, left + i, right != nullptr ? right + i : nullptr, run);
            else
                renderRun<SampleType, mute, modulated>(s, mask, k, st, left + i, right != nullptr ? right + i : nullptr,
                                                       run, span);
            i += run;
            if (st.windowFill >= kPeakWindow)
            {
                recentPeak.store(st.window, std::memory_order_relaxed);
                st.window = 0.0;
                st.windowFill = 0;
            }
            continue;
        }

        // One sample at a time wherever something changes from sample to sample: the
        // note's first step, the attack fade, a volume glide, the end of a slot or of the
        // recording, and the silence after it.
        Window w;
        if (! st.ended)
        {
            const int64_t i3 = st.joined ? st.i0 + 3 : st.i0;
            if (i3 >= s.endLimit)
            {
                st.i0 = s.endLimit;
                st.ended = true;
                st.release = releaseFactorFor(releaseValue);
            }
            else
            {
                mask = readableMask<mute, modulated>(s, i3);
                for (int j = 0; j < 4; ++j)
                    fetch<mute, modulated>(w, j, st.joined ? st.i0 + j : st.i0, mask, k.mixer, s.main, s.heavy,
                                           s.modulation, s.modulationHeavy);
            }
        }

        const Interpolator interpolate(st.frac);
        double valueLeft = interpolate(w.mainLeft);
        double valueRight = interpolate(w.mainRight);
        if constexpr (modulated)
        {
            if (mask & kModLight)
            {
                valueLeft = k.modAmount * interpolate(w.modLeft) + k.modComplement * valueLeft;
                valueRight = k.modAmount * interpolate(w.modRight) + k.modComplement * valueRight;
            }
        }

        if (! st.ended)
        {
            st.frac += k.step;
            const auto advance = (int64_t) st.frac;
            st.frac -= (double) advance;
            st.i0 += advance;
            st.joined = true;
        }

        if (std::abs(st.volume - targetVolume) > kVolumeTolerance)
        {
            st.volume += st.volume < targetVolume ? kVolumeStep : -kVolumeStep;
            st.volumeGain = st.volume / 100.0;
        }

        const double gain = st.lvl * st.volumeGain * k.curveFactor;
        double outLeft = valueLeft * gain;
        double outRight = valueRight * gain;
        if (st.ramp < 1.0)
        {
            outLeft *= st.ramp;
            outRight *= st.ramp;
            st.ramp += kAttackStep;
            if (st.ramp > 0.3)
                st.ramp += kAttackStep;
        }

        st.lvl *= st.release;

        st.window = std::max(st.window, std::abs(w.di[0]));
        if (++st.windowFill >= kPeakWindow)
        {
            recentPeak.store(st.window, std::memory_order_relaxed);
            st.window = 0.0;
            st.windowFill = 0;
        }
        SampleType unusedRight = 0;
        emit(outLeft, outRight, st.peak, st.energy, st.last, left[i], right != nullptr ? right[i] : unusedRight);
        ++i;
    }

    position[0] = st.i0;
    for (int j = 1; j < 4; ++j)
        position[j] = st.joined ? st.i0 + j : st.i0;
    fraction = st.frac;
    level = st.lvl;
    releaseFactor = st.release;
    currentVolume = st.volume;
    attackRamp = st.ramp;
    lastOutput = st.last;
    blockPeak = st.peak;
    windowPeak = st.window;
    windowCount = st.windowFill;
    recordingEnded = st.ended;
    renderedSamples += numSamples;

    if (st.energy != 0.0)
        synth->outputEnergy.store(synth->outputEnergy.load(std::memory_order_relaxed) + st.energy,
                                  std::memory_order_relaxed);
}

void ZorvidVoice::endIfSilent() noexcept
{
    if (! isActive())
        return;
    if (level < kSilentLevel)
        endVoice();
    else if (note >= 40 && note <= 76)
        sound->getNoteTable().entries[entryIndex].sounding.store(1, std::memory_order_relaxed);
}

void ZorvidVoice::renderNextBlock(juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (! isActive() || synth == nullptr || sound == nullptr || numSamples <= 0 || buffer.getNumChannels() < 1)
        return;
    blockPeak = 0.0;
    auto& out = static_cast<stereo_buffers_struct<float>&>(*this);
    out.left = buffer.getWritePointer(0, startSample);
    out.right = buffer.getNumChannels() > 1 ? buffer.getWritePointer(1, startSample) : nullptr;
    renderSamples(out.left, out.right, numSamples);
    endIfSilent();
}

void ZorvidVoice::renderNextBlock(juce::AudioBuffer<double>& buffer, int startSample, int numSamples)
{
    if (! isActive() || synth == nullptr || sound == nullptr || numSamples <= 0 || buffer.getNumChannels() < 1)
        return;
    blockPeak = 0.0;
    auto& out = static_cast<stereo_buffers_struct<double>&>(*this);
    out.left = buffer.getWritePointer(0, startSample);
    out.right = buffer.getNumChannels() > 1 ? buffer.getWritePointer(1, startSample) : nullptr;
    renderSamples(out.left, out.right, numSamples);
    endIfSilent();
}
