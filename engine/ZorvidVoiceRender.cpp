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
    auto& entry = sound->getNoteTable().entries[entryIndex];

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
        setup.main = makeReader(entry.muteSets[0]);
        setup.heavy = makeReader(entry.muteSets[1]);
        setup.endLimit = std::max(loadedLength(entry.muteSets[0].di), loadedLength(entry.muteSets[1].di));
    }
    else
    {
        setup.main = makeReader(entry.layers[0]);
        setup.endLimit = loadedLength(entry.layers[0].di);
        for (int i = 1; i < 4; ++i)
            setup.endLimit = std::min(setup.endLimit, loadedLength(entry.layers[i].di));
    }
    if (setup.endLimit > 300)
        setup.endLimit -= 200;

    // With no modulation amount the blend gives the main signal exactly, so the
    // modulation recordings need not be read at all.
    setup.modulation = makeReader(entry.modulationSets[0]);
    setup.modulated = modulationAmount > 0.0 && setup.modulation.readableLength > 0;
    if (muteMode)
        setup.modulationHeavy = makeReader(entry.modulationSets[1]);
    return true;
}

template <typename SampleType>
void ZorvidVoice::renderSamples(SampleType* left, SampleType* right, int numSamples) noexcept
{
    BlockSetup s;
    if (! prepareBlock(s))
        return;

    int i = 0;
    if (startDelay > 0)
    {
        const auto wait = (int) std::min<int64_t>(startDelay, numSamples);
        startDelay -= wait;
        i = wait;
        left += wait;
        if (right != nullptr)
            right += wait;
    }

    const double dw = diWeight, mw = micWeight, aw = ambientWeight;
    const double lightShare = dampingComplement, heavyShare = dampingFraction;
    const bool mute = muteMode;
    const double step = s.step;
    const double targetVolume = s.targetVolume;
    double volumeGain = currentVolume / 100.0;

    auto mix = [dw, mw, aw](const SetReader& r, int64_t at, double& l, double& rr) noexcept {
        const double common = r.di[at] * dw + r.mic[at] * mw;
        const double ambient = r.ambient[at] * aw;
        l = common - ambient;
        rr = common + ambient;
    };

    auto fetch = [&](int j, int mask) noexcept {
        const int64_t at = position[j];
        double l = 0.0, r = 0.0;
        if (mask & kMainLight)
            mix(s.main, at, l, r);
        if (mute)
        {
            double hl = 0.0, hr = 0.0;
            if (mask & kMainHeavy)
                mix(s.heavy, at, hl, hr);
            l = (l * lightShare + hl * heavyShare) * kMuteBoost;
            r = (r * lightShare + hr * heavyShare) * kMuteBoost;
        }
        mainLeft[j] = l;
        mainRight[j] = r;
        diAtPosition[j] = (mask & kMainLight) ? (double) s.main.di[at] : 0.0;
        if (mask & kModLight)
        {
            double ml, mr;
            mix(s.modulation, at, ml, mr);
            if (mask & kModHeavy)
            {
                double hl, hr;
                mix(s.modulationHeavy, at, hl, hr);
                ml = (ml * lightShare + hl * heavyShare) * kMuteBoost;
                mr = (mr * lightShare + hr * heavyShare) * kMuteBoost;
            }
            modLeft[j] = ml;
            modRight[j] = mr;
        }
    };

    // The cached samples belong to the slots of the previous call, which may since have changed.
    cachedAt = -1;
    int cachedMask = -1;
    double energy = 0.0;

    for (; i < numSamples; ++i)
    {
        int mask = 0;
        if (! recordingEnded)
        {
            const int64_t last = position[3];
            if (last >= s.endLimit)
            {
                position[0] = s.endLimit;
                recordingEnded = true;
                release();
                std::fill(std::begin(mainLeft), std::end(mainLeft), 0.0);
                std::fill(std::begin(mainRight), std::end(mainRight), 0.0);
                std::fill(std::begin(diAtPosition), std::end(diAtPosition), 0.0);
                cachedAt = -1;
            }
            else
            {
                if (s.main.canRead(last)) mask |= kMainLight;
                if (mute && s.heavy.canRead(last)) mask |= kMainHeavy;
                if (s.modulated && s.modulation.canRead(last))
                {
                    mask |= kModLight;
                    if (mute && s.modulationHeavy.canRead(last))
                        mask |= kModHeavy;
                }

                const int64_t at = position[0];
                if (at != cachedAt || mask != cachedMask)
                {
                    const bool consecutive = position[3] == at + 3;
                    if (consecutive && at == cachedAt + 1 && mask == cachedMask)
                    {
                        for (int j = 0; j < 3; ++j)
                        {
                            mainLeft[j] = mainLeft[j + 1];
                            mainRight[j] = mainRight[j + 1];
                            diAtPosition[j] = diAtPosition[j + 1];
                            modLeft[j] = modLeft[j + 1];
                            modRight[j] = modRight[j + 1];
                        }
                        fetch(3, mask);
                    }
                    else
                    {
                        for (int j = 0; j < 4; ++j)
                            fetch(j, mask);
                    }
                    // Positions that are not yet consecutive (the note's first sample) are never shifted.
                    cachedAt = consecutive ? at : -1;
                    cachedMask = mask;
                }
            }
        }

        // Catmull-Rom between the second and third cached sample.
        const double t = fraction;
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double c0 = -0.5 * t3 + t2 - 0.5 * t;
        const double c1 = 1.5 * t3 - 2.5 * t2 + 1.0;
        const double c2 = -1.5 * t3 + 2.0 * t2 + 0.5 * t;
        const double c3 = 0.5 * t3 - 0.5 * t2;
        double valueLeft = c0 * mainLeft[0] + c1 * mainLeft[1] + c2 * mainLeft[2] + c3 * mainLeft[3];
        double valueRight = c0 * mainRight[0] + c1 * mainRight[1] + c2 * mainRight[2] + c3 * mainRight[3];
        if (mask & kModLight)
        {
            const double modL = c0 * modLeft[0] + c1 * modLeft[1] + c2 * modLeft[2] + c3 * modLeft[3];
            const double modR = c0 * modRight[0] + c1 * modRight[1] + c2 * modRight[2] + c3 * modRight[3];
            valueLeft = modulationAmount * kModulationScale * modL + modulationComplement * valueLeft;
            valueRight = modulationAmount * kModulationScale * modR + modulationComplement * valueRight;
        }

        if (! recordingEnded)
        {
            fraction += step;
            const auto advance = (int64_t) fraction;
            fraction -= (double) advance;
            position[0] += advance;
            position[1] = position[0] + 1;
            position[2] = position[0] + 2;
            position[3] = position[0] + 3;
        }

        if (std::abs(currentVolume - targetVolume) > kVolumeTolerance)
        {
            currentVolume += currentVolume < targetVolume ? kVolumeStep : -kVolumeStep;
            volumeGain = currentVolume / 100.0;
        }

        const double gain = level * volumeGain * velocityCurveFactor;
        double outLeft = valueLeft * gain;
        double outRight = valueRight * gain;
        if (attackRamp < 1.0)
        {
            outLeft *= attackRamp;
            outRight *= attackRamp;
            attackRamp += kAttackStep;
            if (attackRamp > 0.3)
                attackRamp += kAttackStep;
        }

        level *= releaseFactor;

        windowPeak = std::max(windowPeak, std::abs(diAtPosition[0]));
        if (++windowCount >= kPeakWindow)
        {
            recentPeak.store(windowPeak, std::memory_order_relaxed);
            windowPeak = 0.0;
            windowCount = 0;
        }
        blockPeak = std::max(blockPeak, std::max(std::abs(outLeft), std::abs(outRight)));
        energy += blockPeak;

        // A signal that stops dead would click: glide the last value down to zero instead.
        if (outLeft == 0.0 && std::abs(lastOutput) > kClickThreshold)
        {
            lastOutput += lastOutput > 0.0 ? -kClickStep : kClickStep;
            outLeft = outRight = lastOutput;
        }
        else
        {
            lastOutput = outLeft;
        }

        *left++ += (SampleType) outLeft;
        if (right != nullptr)
            *right++ += (SampleType) outRight;
        ++renderedSamples;
    }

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
