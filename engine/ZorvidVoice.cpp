/*
 * Starts, stops and releases one voice's note. startNote maps the MIDI note to a note-map entry,
 * checks that the entry is playable before changing any state, and then fixes from the current
 * parameters everything the render loop reads: the mix weights, modulation amount, level, start
 * offset, pick direction and recording sets. The chosen sets are kept in the voice and also copied
 * into the shared entry. stopNote and release only set the per-sample decay factor. endVoice
 * clears the entry's sounding flag and frees the voice.
 */
#include "engine/ZorvidVoice.h"

#include "engine/EngineClock.h"
#include "engine/EngineRandom.h"
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Notes outside 40 to 76 use the nearest edge entry: note 30 plays note 40's entry and note 90
// plays note 76's, and the render loop transposes them.
constexpr int kFirstOpenNote = 40; // notes 40 to 76 have entries of their own
constexpr int kLastOpenNote = 76;

// Slot numbers of the recording sets within a fret entry (DI, MIC direct, MIC ambient).
constexpr int kLowPairSlot = 0;  // sets 1 and 2
constexpr int kHighPairSlot = 6; // sets 3 and 4
// Each triple gives slot numbers in the order slotSet uses them: DI, MIC direct, MIC ambient.
constexpr int kMuteSetA[3] = { 12, 13, 15 };
constexpr int kMuteSetB[3] = { 32, 33, 35 };
constexpr int kModulationSet[3] = { 20, 21, 22 };
constexpr int kModulationMuteSetA[3] = { 48, 49, 51 };
constexpr int kModulationMuteSetB[3] = { 64, 65, 67 };

// The returned pointers point into `fret` and are valid only while that fret entry lives.
SlotSet slotSet(FretEntry& fret, const int (&slots)[3]) noexcept
{
    return { &fret.slots[slots[0]], &fret.slots[slots[1]], &fret.slots[slots[2]] };
}

SlotSet consecutiveSet(FretEntry& fret, int firstSlot) noexcept
{
    return { &fret.slots[firstSlot], &fret.slots[firstSlot + 1], &fret.slots[firstSlot + 2] };
}

int entryIndexForNote(int note) noexcept
{
    if (note < kFirstOpenNote)
        return kFirstOpenNote - kFirstMappedNote;
    if (note <= kLastOpenNote)
        return note - kFirstMappedNote;
    return kLastOpenNote - kFirstMappedNote;
}

// How far into the recording a note with this raw velocity may start, scaled by `attack`:
// soft notes skip more of the pick's attack.
double attackSkipSamples(int rawVelocity) noexcept
{
    // Example: raw velocity 50 gives 22000; with attack at 50 the note starts 11000 samples in,
    // and a muted note starts 2200 samples in.
    if (rawVelocity < 10)
        return 70000.0;
    if (rawVelocity < 20)
        return 45000.0;
    if (rawVelocity < 40)
        return 35000.0;
    if (rawVelocity < 55)
        return 22000.0;
    if (rawVelocity < 70)
        return 10000.0;
    if (rawVelocity < 95)
        return 5000.0;
    if (rawVelocity < 108)
        return 2500.0;
    return 200.0;
}

bool hasOwnEntry(int64_t note) noexcept
{
    return note >= kFirstOpenNote && note <= kLastOpenNote;
}
} // namespace

ZorvidVoice::ZorvidVoice(TamselSynthesiser* synthesiser) : synth(synthesiser)
{
}

ZorvidVoice::~ZorvidVoice() = default;

bool ZorvidVoice::canPlaySound(juce::SynthesiserSound* s)
{
    return dynamic_cast<ZorvidSound*>(s) != nullptr;
}

void ZorvidVoice::endVoice() noexcept
{
    // Only notes with an entry of their own set the sounding flag, so only they clear it.
    if (sound != nullptr && hasOwnEntry(note))
        sound->getNoteTable().entries[entryIndex].sounding.store(0, std::memory_order_relaxed);
    clearCurrentNote();
    active.store(false, std::memory_order_relaxed);
}

void ZorvidVoice::startNote(int midiNoteNumber, float velocity, juce::SynthesiserSound* s, int)
{
    // Every refusal leaves the voice idle and tells JUCE it is free, so that a refused note
    // neither blocks a voice nor counts against the polyphony.
    auto refuse = [this]
    {
        if (isActive())
            endVoice();
        else
            clearCurrentNote();
    };

    auto* newSound = dynamic_cast<ZorvidSound*>(s);
    if (newSound == nullptr)
        return refuse();
    // The sound is stored before the readiness checks, so a voice refused here still ends through
    // endVoice with the sound in place.
    sound = newSound;

    if (synth == nullptr || ! synth->prepared.load() || ! synth->telemetryAccepted.load())
        return refuse();
    // Before any playback rate is known the pitch step would be infinite.
    if (getSampleRate() <= 0.0)
        return refuse();

    // An out-of-range block number is reset on the shared sound, not just for this note.
    if (sound->pickupBlock < 1 || sound->pickupBlock > 5)
        sound->pickupBlock = 1;
    if (sound->secondBlockSelector < 1 || sound->secondBlockSelector > 5)
        sound->secondBlockSelector = 1;

    // The playable test comes before anything changes, so that a refused note does not
    // disturb a decaying note or the age order of the others.
    const int newEntryIndex = entryIndexForNote(midiNoteNumber);
    const auto instrument = sound->instrument;
    if (instrument < 0 || instrument >= kMaxInstruments || newEntryIndex >= sound->entryCounts[instrument])
        return refuse();
    auto& entry = sound->getNoteTable().entries[newEntryIndex];
    auto* fret = entry.fretEntry;
    // A note is refused unless slot 3 + 20 × (pickupBlock − 1) has a positive offset; block 1
    // checks slot 3 and block 5 checks slot 83.
    if (fret == nullptr || fret->slots[3 + 20 * (sound->pickupBlock - 1)].offset <= 0)
        return refuse();

    // A voice taking over from a note still playing clears the old entry's flag before entryIndex
    // is overwritten.
    if (isActive() && hasOwnEntry(note))
        sound->getNoteTable().entries[entryIndex].sounding.store(0, std::memory_order_relaxed);

    const auto& p = synth->parameters;

    auto& age = synth->ageCounter;
    // The counter restarts at 1000 instead of overflowing.
    age = age == std::numeric_limits<int64_t>::max() ? 1000 : age + 1;
    ageStamp = age;

    // Rounded, so that MIDI velocity v (which arrives as v / 127) is raw velocity v again.
    rawVelocity.store(juce::jlimit(0, 127, (int) std::lround(127.0 * (double) velocity)), std::memory_order_relaxed);
    const int raw = getRawVelocity();
    note = midiNoteNumber;
    entryIndex = newEntryIndex;

    diWeight = p.get(Param::di_mix) / 100.0;
    micWeight = p.get(Param::mic_mix) / 100.0;
    ambientWeight = p.get(Param::mic2_mix) / 100.0;
    currentVolume = p.get(Param::volume);
    modulationMin = p.get(Param::modSizeMin) / 100.0;
    modulationMax = p.get(Param::modSizeMax) / 100.0;
    // The synthesiser's modulation value is clamped to this note's range, and the complement is
    // kept so the render blends amount × modulated + complement × main.
    double amount = synth->modulation.load(std::memory_order_relaxed);
    if (amount > modulationMax)
        amount = modulationMax;
    else if (amount < modulationMin)
        amount = modulationMin;
    modulationAmount = amount;
    modulationComplement = 1.0 - amount;

    held = false;
    active.store(true, std::memory_order_relaxed);
    fraction = 0.0;
    lastOutput = 0.0;
    const int detune = p.get(Param::detune);
    // Example: with detune 6 the fixed part is −2, and the random part adds the whole part of the
    // random value × 5.
    detuneOffset =
        detune == 0 ? 0 : (int) (-detune / 3.0) + (int) (synth->getRandom().nextUnit() * (detune / 1.5 + 1.0));

    velocityCurveFactor = 1.0;
    if (hasOwnEntry(note))
        entry.sounding.store(1, std::memory_order_relaxed);

    // The raw velocity picks one of ten curve parameters: raw 64 gives index 4, raw 127 gives
    // index 9.
    velocityCurveIndex = raw * 9 / 127;
    const double curvePoint = p.get((Param::Index)(Param::velocity0 + velocityCurveIndex)) / 100.0;
    // A curve point below 0.5 also scales the gain: 0.25 gives 0.5. With raw 64, curvedVelocity is
    // then 31.75 + 64, truncated to 95.
    if (curvePoint < 0.5)
        velocityCurveFactor = std::max(2.0 * curvePoint, 0.0);
    curvedVelocity = juce::jlimit(1, 127, (int) (curvePoint * 127.0 + raw));

    style = p.get(Param::style);

    const int stringNumber = (int) juce::jlimit<int64_t>(0, kNumStrings - 1, fret->stringNumber);
    const double gain = p.get(Param::gain) / 100.0;
    // Example: curvedVelocity 127 and gain 50 give 2.0 before the string's level factor.
    double newLevel = curvedVelocity / 127.0 * (gain * 4.0);
    muteMode = synth->notesMuted.load();
    if (muteMode)
    {
        newLevel = gain * TamselSynthesiser::kMuteLevelFactors[stringNumber] * curvedVelocity / 127.0;
    }
    else
    {
        double factor = TamselSynthesiser::kNormalLevelFactors[stringNumber];
        if (style == 1 && stringNumber >= 2)
            factor -= 2.0;
        newLevel *= factor;
    }
    level = newLevel * TamselSynthesiser::kLevelScale;
    releaseFactor = 1.0;

    const double attack = p.get(Param::attack) / 100.0;
    int64_t offset = 0;
    // Raw velocity 115 or more, or an attack of 0, always starts at the first sample.
    if (attack > 0.0 && raw < 115)
    {
        double skip = attack * attackSkipSamples(raw);
        if (muteMode)
            skip /= 5.0;
        offset = (int64_t) skip;
    }
    const int damping = p.get(Param::damping);
    if (muteMode && damping <= 49)
        level *= 1.5;
    // Only a note that skips part of its attack fades in, from 0, by the render loop's ramp.
    attackRamp = offset > 0 ? 0.0 : 1.0;
    // Equal read positions tell the render loop that the note has not taken its first step.
    for (auto& i : position)
        i = offset;

    upStroke = choosePickDirection();
    if (muteMode && upStroke != 0.0)
    {
        level *= 0.5;
        detuneOffset += 7;
    }

    // chooseSets must run before chooseMuteSets, which copies layers[0] for light damping.
    chooseSets(*fret, style);

    // In the render the heavy set gets this share and the light set the rest. Damping 100 gives
    // 1.0, 49 also gives 1.0, 50 gives 0 and 75 gives 25/49.
    dampingFraction = damping == 100 ? 1.0 : (damping % 50) / 49.0;
    dampingComplement = 1.0 - dampingFraction;
    attackValue = p.get(Param::attack);
    releaseValue = p.get(Param::release);

    if (muteMode)
        chooseMuteSets(*fret, damping);
    // The shared entry is written only after every choice is made, so it shows the final sets.
    publishSets(entry);

    recordingEnded = false;
    blockPeak = 0.0;
    windowPeak = 0.0;
    windowCount = 0;
}

int ZorvidVoice::choosePickDirection() noexcept
{
    // The entry's fretEntry has already been checked to be non-null in startNote.
    const int64_t stringNumber = sound->getNoteTable().entries[entryIndex].fretEntry->stringNumber;
    return synth->picking.choose(synth->parameters.get(Param::picking), stringNumber,
                                 synth->getClock().pickMilliseconds(), curvedVelocity);
}

void ZorvidVoice::chooseSets(FretEntry& fret, int playingStyle) noexcept
{
    // The high pair is used for style 1, or for style 3 on strings 0 to 2, and only when slot 6
    // has samples. An up stroke moves three slots on: style 1 on an up stroke reads slots 9, 10
    // and 11.
    const bool highPair =
        (playingStyle == 1 || (playingStyle == 3 && fret.stringNumber <= 2)) && fret.slots[kHighPairSlot].length > 0;
    const int first = (highPair ? kHighPairSlot : kLowPairSlot) + (upStroke != 0.0 ? 3 : 0);
    const auto chosen = consecutiveSet(fret, first);
    for (auto& layer : sets.layers)
        layer = chosen;
    sets.modulationSets[0] = slotSet(fret, kModulationSet);
    // An unmuted note clears the mute sets and the second modulation set, so a note that started
    // muted leaves none of its sets behind.
    sets.modulationSets[1] = {};
    sets.muteSets[0] = {};
    sets.muteSets[1] = {};
}

void ZorvidVoice::chooseMuteSets(FretEntry& fret, int damping) noexcept
{
    // Below 50 the light mute set is the normal layer and the heavy one is set A; from 50 the
    // light set is A and the heavy set is B.
    if (damping < 50)
    {
        sets.muteSets[0] = sets.layers[0];
        sets.muteSets[1] = slotSet(fret, kMuteSetA);
        sets.modulationSets[0] = slotSet(fret, kModulationSet);
        sets.modulationSets[1] = slotSet(fret, kModulationMuteSetA);
    }
    else
    {
        sets.muteSets[0] = slotSet(fret, kMuteSetA);
        sets.muteSets[1] = slotSet(fret, kMuteSetB);
        sets.modulationSets[0] = slotSet(fret, kModulationMuteSetA);
        sets.modulationSets[1] = slotSet(fret, kModulationMuteSetB);
    }
}

void ZorvidVoice::publishSets(NoteMapEntry& entry) const noexcept
{
    std::copy(std::begin(sets.layers), std::end(sets.layers), std::begin(entry.layers));
    std::copy(std::begin(sets.muteSets), std::end(sets.muteSets), std::begin(entry.muteSets));
    std::copy(std::begin(sets.modulationSets), std::end(sets.modulationSets), std::begin(entry.modulationSets));
}

double ZorvidVoice::releaseFactorFor(int releaseAmount) const noexcept
{
    // Higher notes decay faster, and a higher release decays slower, while muted notes ignore the
    // release. Example: unmuted note 60 with release 50 gives x = 2.87 and e^x ≈ 17.6; at 48 kHz
    // the factor ≈ exp(−0.000367) × 0.9999 ≈ 0.99953.
    const double x = muteMode ? (double) (note + 50) * 0.017 + 1.0
                              : (double) (note + 50) * 0.017 + 2.0 - 2.0 * releaseAmount / 100.0;
    return std::exp(-std::exp(x) * synth->inverseSampleRate.load(std::memory_order_relaxed)) * 0.9999;
}

void ZorvidVoice::release() noexcept
{
    // This uses the release value taken at note start, while stopNote reads the parameter as it is
    // now.
    releaseFactor = releaseFactorFor(releaseValue);
}

void ZorvidVoice::stopNote(float, bool)
{
    if (synth == nullptr)
        return;
    // While the sustain hold is on, the note only gets marked as held and its decay factor stays
    // unchanged.
    if (synth->sustainHold.load())
    {
        held = true;
        return;
    }
    releaseFactor = releaseFactorFor(synth->parameters.get(Param::release));
}
