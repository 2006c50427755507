#pragma once

#include <juce_core/juce_core.h>

class TamselAudioProcessor;

/** What the editor's controls do to the processor, apart from the controls themselves: the
    bodies of the slider, combo-box and button handlers. Message thread only. */
class EditorActions
{
public:
    /** What a parameter slider does after setting its value, changed or not. */
    enum class FollowUp
    {
        none,          // fineTune, gain and the velocity map
        customProgram, // most sliders
        effects,       // effect knobs: apply the effect settings, then the custom program
        noteMap        // neck sliders: rebuild the note map, then the custom program
    };

    explicit EditorActions(TamselAudioProcessor& processorToEdit) : processor(processorToEdit) {}

    /** A parameter slider's value handler: the value truncated toward zero, set when it
        differs, then the follow-up. */
    void sliderMoved(const juce::String& parameterId, double sliderValue, FollowUp followUp);
    /** The harmonic-range slider: modSizeMin from the lower thumb, modSizeMax from the upper,
        then the custom program. */
    void harmonicRangeMoved(double lower, double upper);
    void sliderDragStarted(const juce::String& parameterId);
    void sliderDragEnded(const juce::String& parameterId);

    /** A parameter combo box chose an item (0 when none); the item ID is the value. */
    void comboBoxChanged(const juce::String& parameterId, int selectedId, bool switchesToCustomProgram);
    /** The preset selector chose an item: program ID - 1. */
    void presetChosen(int selectedId);
    /** The velocity-curve selector chose an item: a built-in curve's ten values, then its index. */
    void velocityCurveChosen(int selectedId);
    /** The mute toggle after its click. */
    void muteToggled(bool on);

    /** Stops the demo phrase, releases and resets the voices and restores the mute state. */
    void stopDemo();
    /** Stops any demo, then loads the phrase of the last factory program and starts it;
        false (nothing playing) when the phrase could not be loaded or started. */
    bool startDemo();

    /** The demo phrase file name of a factory program: "preset-05.mid" for 5; "preset-00.mid"
        outside 0 to 12. */
    static juce::String demoFileName(int factoryProgram);

private:
    void runFollowUp(FollowUp followUp);
    void makeCustomProgramCurrent();
    bool loadDemoPhrase();

    TamselAudioProcessor& processor;
};
