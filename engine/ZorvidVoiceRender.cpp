// The voice's render loop: fetch and mix the recordings, interpolate, follow the level,
// and add into the output. Everything that can only change between calls (parameters,
// bend, the chosen slots) is worked out once per call in prepareBlock, so that the loop
// itself is arithmetic on cached values.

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

struct ZorvidVoice::BlockSetup
{
    SetReader main, heavy, modulation, modulationHeavy;
    bool modulated = false;     // the modulation recordings take part
    int64_t endLimit = 0;
    double step = 1.0;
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

    template <bool modulated>
    void shift(int by) noexcept
    {
        for (int j = 0; j + by < 4; ++j)
        {
            mainLeft[j] = mainLeft[j + by];
            mainRight[j] = mainRight[j + by];
            if constexpr (modulated)
            {
                modLeft[j] = modLeft[j + by];
                modRight[j] = modRight[j + by];
            }
            di[j] = di[j + by];
        }
    }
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
[[gnu::always_inline]] inline void fetch(Window& w, int j, int64_t at, int mask, const Mixer& m,
                                         const SetReader& main, const SetReader& heavy,
                                         const SetReader& mod, const SetReader& modHeavy) noexcept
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
    const Mixer mixer { diWeight, micWeight, ambientWeight, dampingComplement, dampingFraction };
    const double step = s.step;
    const double targetVolume = s.targetVolume;
    const double curveFactor = velocityCurveFactor;
    const double modAmount = modulationAmount * kModulationScale;
    const double modComplement = modulationComplement;

    // The voice's state lives in locals for the loop: the output stores could otherwise
    // alias it and force reloads every sample.
    int64_t i0 = position[0];
    bool joined = position[3] == i0 + 3; // all four equal until the note's first step
    double frac = fraction;
    double lvl = level;
    double release = releaseFactor;
    double volume = currentVolume;
    double volumeGain = volume / 100.0;
    double ramp = attackRamp;
    double last = lastOutput;
    double peak = blockPeak;
    double window = windowPeak;
    int windowFill = windowCount;
    bool ended = recordingEnded;
    double energy = 0.0;

    // The window belongs to the slots of this call, which may differ from the last call's.
    Window w;
    int64_t cachedAt = -1;
    int cachedMask = -1;

    for (int i = 0; i < numSamples; ++i)
    {
        int mask = 0;
        if (! ended)
        {
            const int64_t i3 = joined ? i0 + 3 : i0;
            if (i3 >= s.endLimit)
            {
                i0 = s.endLimit;
                ended = true;
                release = releaseFactorFor(releaseValue);
                w = Window();
            }
            else
            {
                if (s.main.canRead(i3)) mask |= kMainLight;
                if (mute && s.heavy.canRead(i3)) mask |= kMainHeavy;
                if (modulated && s.modulation.canRead(i3))
                {
                    mask |= kModLight;
                    if (mute && s.modulationHeavy.canRead(i3))
                        mask |= kModHeavy;
                }

                if (i0 != cachedAt || mask != cachedMask)
                {
                    const int64_t delta = i0 - cachedAt;
                    int from = 0;
                    if (cachedAt >= 0 && mask == cachedMask && delta > 0 && delta < 4)
                    {
                        w.shift<modulated>((int) delta);
                        from = 4 - (int) delta;
                    }
                    for (int j = from; j < 4; ++j)
                        fetch<mute, modulated>(w, j, joined ? i0 + j : i0, mask, mixer,
                                               s.main, s.heavy, s.modulation, s.modulationHeavy);
                    // Positions that are not yet consecutive are never shifted.
                    cachedAt = joined ? i0 : -1;
                    cachedMask = mask;
                }
            }
        }

        // Catmull-Rom between the second and third sample of the window.
        const double t = frac;
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double c0 = -0.5 * t3 + t2 - 0.5 * t;
        const double c1 = 1.5 * t3 - 2.5 * t2 + 1.0;
        const double c2 = -1.5 * t3 + 2.0 * t2 + 0.5 * t;
        const double c3 = 0.5 * t3 - 0.5 * t2;
        double valueLeft = c0 * w.mainLeft[0] + c1 * w.mainLeft[1] + c2 * w.mainLeft[2] + c3 * w.mainLeft[3];
        double valueRight = c0 * w.mainRight[0] + c1 * w.mainRight[1] + c2 * w.mainRight[2] + c3 * w.mainRight[3];
        if constexpr (modulated)
        {
            if (mask & kModLight)
            {
                const double modL = c0 * w.modLeft[0] + c1 * w.modLeft[1] + c2 * w.modLeft[2] + c3 * w.modLeft[3];
                const double modR = c0 * w.modRight[0] + c1 * w.modRight[1] + c2 * w.modRight[2] + c3 * w.modRight[3];
                valueLeft = modAmount * modL + modComplement * valueLeft;
                valueRight = modAmount * modR + modComplement * valueRight;
            }
        }

        if (! ended)
        {
            frac += step;
            const auto advance = (int64_t) frac;
            frac -= (double) advance;
            i0 += advance;
            joined = true;
        }

        if (std::abs(volume - targetVolume) > kVolumeTolerance)
        {
            volume += volume < targetVolume ? kVolumeStep : -kVolumeStep;
            volumeGain = volume / 100.0;
        }

        const double gain = lvl * volumeGain * curveFactor;
        double outLeft = valueLeft * gain;
        double outRight = valueRight * gain;
        if (ramp < 1.0)
        {
            outLeft *= ramp;
            outRight *= ramp;
            ramp += kAttackStep;
            if (ramp > 0.3)
                ramp += kAttackStep;
        }

        lvl *= release;

        window = std::max(window, std::abs(w.di[0]));
        if (++windowFill >= kPeakWindow)
        {
            recentPeak.store(window, std::memory_order_relaxed);
            window = 0.0;
            windowFill = 0;
        }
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

        left[i] += (SampleType) outLeft;
        if (right != nullptr)
            right[i] += (SampleType) outRight;
    }

    position[0] = i0;
    for (int j = 1; j < 4; ++j)
        position[j] = joined ? i0 + j : i0;
    fraction = frac;
    level = lvl;
    releaseFactor = release;
    currentVolume = volume;
    attackRamp = ramp;
    lastOutput = last;
    blockPeak = peak;
    windowPeak = window;
    windowCount = windowFill;
    recordingEnded = ended;
    renderedSamples += numSamples;

    if (energy != 0.0)
        synth->outputEnergy.store(synth->outputEnergy.load(std::memory_order_relaxed) + energy, std::memory_order_relaxed);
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
