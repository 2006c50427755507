/*
 * Adds the instrument's note, wheel and controller handling to juce::Synthesiser. Starts go
 * through startNoteCore, which releases voices stamped older than a threshold derived from
 * ageCounter, spaces starts by the strumming parameter and then calls JUCE's startVoice; releases
 * go through releaseNote. Octave doubling repeats each start and release twelve semitones up.
 * Controller 64 drives the two sustain modes, and the controller table maps 2 to 119 onto
 * parameters.
 */
#include "engine/TamselSynthesiser.h"

#include "engine/PitchTables.h"
#include "engine/ZorvidVoice.h"
#include "engine/TamselProcessorCallbacks.h"

TamselSynthesiser::TamselSynthesiser()
{
    setMinimumRenderingSubdivisionSize(32, false);
    setNoteStealingEnabled(true);
    PitchTables::get(); // built here, not on the audio thread's first note
}

TamselSynthesiser::~TamselSynthesiser() = default;

void TamselSynthesiser::setClock(EngineClock* clockToUse) noexcept
{
    // A null pointer falls back to the built-in clock, so clock is never null and getClock can
    // dereference it.
    clock = clockToUse != nullptr ? clockToUse : &systemClock;
}

void TamselSynthesiser::setRandom(RandomSource* randomToUse) noexcept
{
    random = randomToUse != nullptr ? randomToUse : &ownRandom;
}

ZorvidVoice* TamselSynthesiser::getZorvidVoice(int index) const
{
    return dynamic_cast<ZorvidVoice*>(getVoice(index));
}

void TamselSynthesiser::setCurrentPlaybackSampleRate(double sampleRate)
{
    juce::Synthesiser::setCurrentPlaybackSampleRate(sampleRate);
    // A zero or negative rate leaves the previous inverse in place rather than dividing by zero.
    if (sampleRate > 0.0)
        inverseSampleRate = 1.0 / sampleRate;
}

void TamselSynthesiser::noteOn(int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl(lock);
    startNoteCore(midiChannel, midiNoteNumber, velocity);
    // noteOn holds the lock across both starts, so no other entry point sees the note without its
    // octave double.
    if (octaveDoubling.load())
        startNoteCore(midiChannel, midiNoteNumber + 12, velocity);
}

void TamselSynthesiser::noteOff(int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    releaseNote(midiChannel, midiNoteNumber, velocity, allowTailOff);
    if (octaveDoubling.load())
        releaseNote(midiChannel, midiNoteNumber + 12, velocity, allowTailOff);
}

void TamselSynthesiser::releaseNote(int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    const juce::ScopedLock sl(lock);
    for (auto* sound : sounds)
    {
        if (! sound->appliesToNote(midiNoteNumber) || ! sound->appliesToChannel(midiChannel))
            continue;
        for (auto* voice : voices)
        {
            if (voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel(midiChannel))
            {
                voice->setKeyDown(false);
                voice->stopNote(velocity, allowTailOff);
            }
        }
    }
}

void TamselSynthesiser::startNoteCore(int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl(lock);
    for (auto* sound : sounds)
    {
        if (! sound->appliesToNote(midiNoteNumber) || ! sound->appliesToChannel(midiChannel))
            continue;

        // A retriggered note first tails off any voice already playing this note on this channel,
        // before a new voice is chosen.
        for (auto* voice : voices)
            if (voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel(midiChannel))
                voice->stopNote(1.0f, true);

        const int polyphony = parameters.get(Param::polyphony);
        int sounding = 0;
        for (auto* voice : voices)
            if (auto* zv = dynamic_cast<ZorvidVoice*>(voice))
                if (zv->getCurrentlyPlayingNote() >= 0 && zv->isActive())
                    ++sounding;

        // The newest polyphony - 1 notes keep sounding beside the new one.
        polyphonyStamp = ageCounter - polyphony + 2;
        // Example: ageCounter 1010 and polyphony 4 give a stamp of 1008. Once four voices sound,
        // active voices stamped below 1008 are released, and those stamped 1008 or later keep
        // sounding.
        if (sounding >= polyphony)
            for (auto* voice : voices)
                if (auto* zv = dynamic_cast<ZorvidVoice*>(voice))
                    if (zv->isActive() && zv->getAgeStamp() < polyphonyStamp)
                        zv->release();

        // A null voice skips this sound only; later matching sounds are still tried.
        auto* voice = findFreeVoice(sound, midiChannel, midiNoteNumber, isNoteStealingEnabled());
        if (voice == nullptr)
            continue;

        // Strum spacing: note starts at least `strumming` ms apart, in order of arrival.
        const double now = clock->strumMilliseconds();
        strumInEffect = parameters.get(Param::strumming);
        const double start = strumStartMs + strumInEffect;
        int64_t delay = 0;
        // Example: strumming is 20 ms, the previous start was at 1000 ms and now is 1005 ms. The
        // start is then 1020, so the delay is 15 ms, or 720 samples at 48 kHz, and the next note
        // is measured from 1020.
        if (now < start)
        {
            delay = (int64_t) ((start - now) * getSampleRate() / 1000.0);
            strumStartMs = start;
        }
        else
        {
            // After a gap longer than the spacing, the chain restarts at now with no delay.
            strumStartMs = now;
        }
        lastNoteStartMs = now;

        if (auto* zv = dynamic_cast<ZorvidVoice*>(voice))
            zv->setStartDelay(delay);
        lastStartedVoice = voice;
        startVoice(voice, sound, midiChannel, midiNoteNumber, velocity);
    }
}

void TamselSynthesiser::resetVoices()
{
    const juce::ScopedLock sl(lock);
    sustainHold = false;
    for (auto* voice : voices)
    {
        if (auto* zv = dynamic_cast<ZorvidVoice*>(voice))
            zv->setHeld(false);
        voice->stopNote(1.0f, false);
    }
    wheelPosition = 0.5;
    bendAmount = 0.0;
    modulation = 0.0;
}

void TamselSynthesiser::handlePitchWheel(int, int wheelValue)
{
    const juce::ScopedLock sl(lock);
    // Wheel values 0 to 16383 map to 0 to 1. The centre value 8192 gives about 0.50003, so the
    // bend there is nearly but not exactly zero.
    const double w = wheelValue / 16383.0;
    wheelPosition = w;
    // Upward bends, and downward ones under bend type 1, use the bendSize parameter; other
    // downward bends span 12 semitones. Example: wheel 0 under another bend type gives -12
    // semitones.
    const double range = (w >= 0.5 || parameters.get(Param::bendType) == 1) ? parameters.get(Param::bendSize) : 12.0;
    bendAmount = (w - 0.5) * 2.0 * range;
}

void TamselSynthesiser::releaseHeldVoices()
{
    for (auto* voice : voices)
        if (auto* zv = dynamic_cast<ZorvidVoice*>(voice))
            if (zv->isHeld())
            {
                zv->release();
                zv->setHeld(false);
            }
}

void TamselSynthesiser::handleController(int, int controllerNumber, int controllerValue)
{
    const juce::ScopedLock sl(lock);

    if (controllerNumber == 1)
    {
        modulation = controllerValue / 127.0;
        return;
    }

    if (controllerNumber == 64)
    {
        pedalValue = controllerValue / 127.0;
        const bool muteNotesSet = parameters.get(Param::muteNotes) != 0;
        // With muteNotes set, the pedal counts as pressed below 0.3, otherwise above 0.7; values
        // in between count as released.
        const bool pressed = muteNotesSet ? pedalValue < 0.3 : pedalValue > 0.7;
        switch (parameters.get(Param::sustainType))
        {
            case 1:
                sustainHold = false;
                notesMuted = pressed;
                break;
            case 2:
                notesMuted = muteNotesSet;
                sustainHold = pressed;
                if (! pressed)
                    releaseHeldVoices();
                break;
            default:
                break;
        }
    }

    // Only 2 to 119 reach learning or mapping, although the table holds 255 slots.
    if (controllerNumber < 2 || controllerNumber > 119)
        return;

    if (midiLearnActive.load())
    {
        // The learn target is fetched anew on each message. Without callbacks, the controller is
        // still consumed and not mapped.
        learnTarget = callbacks != nullptr ? callbacks->getMidiLearnControl() : nullptr;
        if (learnTarget != nullptr)
            learnTarget->applyLearnedController(controllerNumber, false);
        return;
    }

    const auto& id = controllerParameterIds[controllerNumber];
    // An empty entry leaves the controller unused. Otherwise the raw 0 to 127 value is passed on,
    // and setParameterValue counts it from the parameter's minimum.
    if (id.isNotEmpty() && callbacks != nullptr)
        callbacks->setParameterValue(id, controllerValue);
}

juce::String TamselSynthesiser::getControllerParameterId(int controllerNumber) const
{
    if (controllerNumber < 0 || controllerNumber >= kControllerSlots)
        return {};
    const juce::ScopedLock sl(lock);
    return controllerParameterIds[controllerNumber];
}

void TamselSynthesiser::setControllerParameterId(int controllerNumber, const juce::String& parameterId)
{
    if (controllerNumber < 0 || controllerNumber >= kControllerSlots)
        return;
    const juce::ScopedLock sl(lock);
    controllerParameterIds[controllerNumber] = parameterId;
}

void TamselSynthesiser::clearControllerParameterIds()
{
    const juce::ScopedLock sl(lock);
    for (auto& id : controllerParameterIds)
        id.clear();
}
