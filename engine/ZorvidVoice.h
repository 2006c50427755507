#pragma once

#include "engine/NoteTable.h"
#include "engine/StereoBuffers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

class TamselSynthesiser;
class ZorvidSound;

/** One of the synthesiser's voices: plays a note from the recordings of its string and
    fret, with the recording set chosen by playing style and picking direction. All calls
    come under the synthesiser's JUCE lock. */
class ZorvidVoice : public juce::SynthesiserVoice,
                    private stereo_buffers_struct<double>,
                    private stereo_buffers_struct<float>
{
public:
    explicit ZorvidVoice(TamselSynthesiser* synthesiser);
    ~ZorvidVoice() override;

    /** True exactly for the instrument's sound. */
    bool canPlaySound(juce::SynthesiserSound* sound) override;
    /** Starts the note unless the engine is not ready or the note is not playable; a refused
        note leaves the voice idle and free. The wheel argument is not used. */
    void startNote(int midiNoteNumber, float velocity, juce::SynthesiserSound* sound,
                   int currentPitchWheelPosition) override;
    /** Always lets the note decay with its release (held instead while the sustain hold is on). */
    void stopNote(float velocity, bool allowTailOff) override;
    void pitchWheelMoved(int) override {}
    void controllerMoved(int, int) override {}
    /** Adds the note into channels 0 and 1 of the buffer. */
    void renderNextBlock(juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    /** The same in double precision. */
    void renderNextBlock(juce::AudioBuffer<double>& outputBuffer, int startSample, int numSamples) override;

    /** Starts the decay with this voice's own release value. */
    void release() noexcept;
    /** The per-sample decay factor for a release value (0 to 100) of this voice's note. */
    double releaseFactorFor(int releaseValue) const noexcept;

    /** Samples to wait before the next note sounds; set by the synthesiser before the start. */
    void setStartDelay(int64_t samples) noexcept { startDelay = samples; }
    int64_t getStartDelay() const noexcept { return startDelay; }

    // Read by the synthesiser and, without a lock, by the editor's display.
    bool isActive() const noexcept { return active.load(std::memory_order_relaxed); }
    bool isHeld() const noexcept { return held; }
    void setHeld(bool shouldBeHeld) noexcept { held = shouldBeHeld; }
    bool isReleasing() const noexcept { return releaseFactor < 1.0; }
    int64_t getAgeStamp() const noexcept { return ageStamp; }
    int getRawVelocity() const noexcept { return rawVelocity.load(std::memory_order_relaxed); }
    double getRecentPeak() const noexcept { return recentPeak.load(std::memory_order_relaxed); }

    // Note-start results, for tests and the offline renderer.
    double getLevel() const noexcept { return level; }
    int getCurvedVelocity() const noexcept { return curvedVelocity; }
    double getVelocityCurveFactor() const noexcept { return velocityCurveFactor; }
    int64_t getStartOffset() const noexcept { return position[0]; }
    int getDetuneOffset() const noexcept { return detuneOffset; }
    bool isUpStroke() const noexcept { return upStroke != 0.0; }
    bool isMuteMode() const noexcept { return muteMode; }
    int64_t getEntryIndex() const noexcept { return entryIndex; }
    /** Samples this voice has rendered while sounding, over its whole life. */
    int64_t getRenderedSampleCount() const noexcept { return renderedSamples; }

private:
    struct BlockSetup;
    template <typename SampleType>
    void renderSamples(SampleType* left, SampleType* right, int numSamples) noexcept;
    template <typename SampleType, bool mute, bool modulated>
    void renderLoop(const BlockSetup& setup, SampleType* left, SampleType* right, int numSamples) noexcept;
    bool prepareBlock(BlockSetup& setup) noexcept;
    void endIfSilent() noexcept;
    int choosePickDirection() noexcept;
    void chooseSets(FretEntry& fret, int style) noexcept;
    void chooseMuteSets(FretEntry& fret, int damping) noexcept;
    void publishSets(NoteMapEntry& entry) const noexcept;
    void endVoice() noexcept;

    TamselSynthesiser* synth = nullptr;
    ZorvidSound* sound = nullptr;

    int64_t note = 0;
    int64_t entryIndex = 0;
    std::atomic<int> rawVelocity { 0 };
    int curvedVelocity = 1;
    int velocityCurveIndex = 0;
    double velocityCurveFactor = 1.0;

    std::atomic<bool> active { false };
    bool held = false;
    int64_t ageStamp = 0;
    int64_t startDelay = 0;

    double diWeight = 0.0, micWeight = 0.0, ambientWeight = 0.0;
    double modulationAmount = 0.0, modulationComplement = 1.0;
    double modulationMin = 0.0, modulationMax = 0.0;

    /** The recording sets chosen at note start. The render reads this copy, not the note's
        entry: a rebuilt note map clears the entry, and a newer note on the same entry
        rewrites it, while this note must go on sounding as it began. */
    struct ChosenSets
    {
        SlotSet layers[4];
        SlotSet muteSets[2];
        SlotSet modulationSets[2];
    };
    ChosenSets sets;

    int style = 2;
    double upStroke = 0.0;
    bool muteMode = false;
    double dampingFraction = 0.0, dampingComplement = 1.0;
    int attackValue = 0, releaseValue = 0;

    double level = 0.0;
    double releaseFactor = 1.0;
    double attackRamp = 1.0;
    double currentVolume = 0.0;
    int detuneOffset = 0;

    int64_t position[4] = {}; // i0 to i3; all four equal until the first step
    double fraction = 0.0;
    bool recordingEnded = false;

    double blockPeak = 0.0;
    std::atomic<double> recentPeak { 0.0 };
    double windowPeak = 0.0;
    int windowCount = 0;
    double lastOutput = 0.0;
    int64_t renderedSamples = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidVoice)
};
