#pragma once

#include "engine/EngineClock.h"
#include "engine/EngineRandom.h"
#include "engine/Parameters.h"
#include "engine/PickingState.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>

class TamselProcessorCallbacks;
class MidiLearnControl;
class ZorvidVoice;

/** JUCE's synthesiser with the instrument's note handling: polyphony cap, octave doubling,
    strum spacing, pitch bend, modulation, the two sustain modes and the controller map.
    Two recursive locks, always taken in this order: renderLock (held by the processor for a
    whole block), then JUCE's lock (every entry point). Its parameters must be set before
    the first note. */
class TamselSynthesiser : public juce::Synthesiser
{
public:
    static constexpr int kControllerSlots = 255;
    static constexpr double kMuteLevelFactors[7] = { 6.5, 7.5, 8.0, 6.0, 5.0, 5.0, 5.0 };
    static constexpr double kNormalLevelFactors[7] = { 5.5, 5.5, 7.0, 5.0, 5.0, 5.0, 5.0 };
    static constexpr double kLevelScale = 0.125;

    TamselSynthesiser();
    ~TamselSynthesiser() override;

    /** Starts the note (and the note an octave up while octave doubling is on). */
    void noteOn(int midiChannel, int midiNoteNumber, float velocity) override;
    /** Releases the note (and its octave double). */
    void noteOff(int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;
    /** Sets the wheel position (0 to 1) and the bend amount in semitones. */
    void handlePitchWheel(int midiChannel, int wheelValue) override;
    /** CC 1: modulation. CC 64: the sustain modes, then like 2 to 119: a MIDI learn while
        learning, else the mapped parameter. 0 and 120 to 127 are ignored. */
    void handleController(int midiChannel, int controllerNumber, int controllerValue) override;
    /** JUCE's sustain logic is not used: controller 64 goes through handleController. */
    void handleSustainPedal(int, bool) override {}
    /** Sets the rate for the voices and keeps its inverse for the release formula. */
    void setCurrentPlaybackSampleRate(double sampleRate) override;

    /** Releases every voice playing the note on the channel (JUCE's pedals not consulted). */
    void releaseNote(int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff);
    /** One note start: polyphony cap, strum delay and JUCE's voice start. */
    void startNoteCore(int midiChannel, int midiNoteNumber, float velocity);
    /** Releases every voice (each decays with its release) and resets wheel, bend and modulation. */
    void resetVoices();

    /** The parameter ID that a controller (0 to 254) drives, or empty. */
    juce::String getControllerParameterId(int controllerNumber) const;
    /** Sets the parameter ID that a controller (0 to 254) drives; under the JUCE lock, which
        the audio thread holds while it reads the table. */
    void setControllerParameterId(int controllerNumber, const juce::String& parameterId);
    /** Empties every entry of the controller table. */
    void clearControllerParameterIds();

    /** Replaces the clock (not owned; null restores the machine's clock). */
    void setClock(EngineClock* clockToUse) noexcept;
    EngineClock& getClock() noexcept { return *clock; }
    /** Replaces the random source of the detune (not owned; null restores the engine's own). */
    void setRandom(RandomSource* randomToUse) noexcept;
    RandomSource& getRandom() noexcept { return *random; }

    /** JUCE's synthesiser lock, which every entry point takes; take renderLock before it. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    /** The voice at an index as the instrument's voice, or null. */
    ZorvidVoice* getZorvidVoice(int index) const;

    /** Entry n: the ID of the parameter that controller n drives, or empty. Read by the audio
        thread under the JUCE lock: write it only under getLock() (or through the setters). */
    juce::String controllerParameterIds[kControllerSlots];

    std::atomic<bool> prepared { true };
    std::atomic<bool> octaveDoubling { false };
    TamselProcessorCallbacks* callbacks = nullptr;
    MidiLearnControl* learnTarget = nullptr;
    ParameterRefs parameters;
    juce::CriticalSection renderLock;

    std::atomic<bool> telemetryAccepted { false };
    std::atomic<bool> fullTelemetry { true };
    std::atomic<bool> telemetryPromptPending { false };
    std::atomic<bool> midiLearnActive { false };

    // Read by voices released from the message thread (on-screen keyboard) while a
    // preparation on another thread may write it.
    std::atomic<double> inverseSampleRate { 1.0 / 96000.0 };
    int64_t ageCounter = 1000;
    PickingState picking;

    double bendAmount = 0.0;
    double bendWheelInEffect = 0.5;
    double bendIntervalInEffect = 1.0;
    double pedalValue = 0.0;

    int64_t polyphonyStamp = 0;
    juce::SynthesiserVoice* lastStartedVoice = nullptr;
    double lastNoteStartMs = 0.0;
    double strumInEffect = 0.0;
    double strumStartMs = 0.0;

    std::atomic<bool> notesMuted { false };
    std::atomic<bool> sustainHold { false };
    std::atomic<double> wheelPosition { 0.5 };
    std::atomic<double> modulation { 0.0 };
    std::atomic<double> outputEnergy { 0.0 };

private:
    void releaseHeldVoices();

    SystemEngineClock systemClock;
    XorShiftEngineRandom ownRandom;
    EngineClock* clock = &systemClock;
    RandomSource* random = &ownRandom;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TamselSynthesiser)
};
