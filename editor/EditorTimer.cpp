/*
 * Keeps the editor's controls in step with the processor and answers the on-screen keyboard and
 * the neck display. makeFollowedParameters looks up, once, the parameter objects that
 * timerCallback reads on every tick. The tick copies synthesiser atomics and parameter values into
 * the controls without change notifications, so those copies never come back as user edits. Combo
 * boxes are moved through followInBox, which leaves alone a box whose user choice has not yet
 * reached its handler. Key presses go straight to the synthesiser, and key and dot queries go to
 * NoteLookup.
 */
#include "editor/TamselAudioProcessorEditor.h"

#include "editor/EditorLayout.h"
#include "editor/EditorParameters.h"
#include "editor/MeterScale.h"
#include "editor/NoteLookup.h"
#include "editor/VelocityCurves.h"
#include "engine/ZorvidVoice.h"
#include "processor/TamselAudioProcessor.h"

// Reads sliderBindings, so it can only run once those bindings have been built.
TamselAudioProcessorEditor::FollowedParameters TamselAudioProcessorEditor::makeFollowedParameters()
{
    auto find = [this](const juce::String& id) { return EditorParameters::find(processor, id); };
    FollowedParameters f {};
    f.bendSize = find("bendSize");
    f.modSizeMin = find("modSizeMin");
    f.modSizeMax = find("modSizeMax");
    f.muteNotes = find("muteNotes");
    f.highPerformaceMode = find("highPerformaceMode");
    f.style = find("style");
    for (int k = 0; k < kVelocitySliders; ++k)
        f.velocity[k] = find("velocity" + juce::String(k));
    // The bend-size and velocity sliders are skipped because the tick follows them through their
    // own fields, bendSize and velocity[k].
    for (const auto& binding : sliderBindings)
        if (binding.slider != &bendSizeSlider && ! binding.parameterId.startsWith("velocity"))
            f.sliders.push_back({ binding.slider, find(binding.parameterId) });
    // Style is left out here and is followed on its own at the end of the tick. comboBoxFor knows
    // each of these four IDs, so no entry holds a null box.
    for (const char* id : { "picking", "bendType", "polyphony", "sustainType" })
        f.comboBoxes.push_back({ comboBoxFor(id), find(id) });
    return f;
}

void TamselAudioProcessorEditor::timerCallback()
{
    auto& synth = processor.synthesiser;
    using EditorParameters::valueOf;

    pitchBendDisplay.setValue(synth.wheelPosition.load(), juce::sendNotificationAsync);
    const double modulation = synth.modulation.load();
    modWheelDisplay.setValue(modulation, juce::sendNotificationAsync);
    muteIndicator.setToggleState(synth.notesMuted.load(), juce::dontSendNotification);
    // At modulation 0 the indicator sits at the layout's x, and each unit of modulation adds
    // pickTravel pixels; the cast truncates the result.
    pickIndicator.setTopLeftPosition((int) (modulation * EditorLayout::pickTravel + EditorLayout::pickIndicator.x),
                                     pickIndicator.getY());

    bendSizeSlider.setValue(valueOf(followed.bendSize), juce::dontSendNotification);
    showHarmonicRange(valueOf(followed.modSizeMin), valueOf(followed.modSizeMax));
    muteToggle.setToggleState(valueOf(followed.muteNotes) != 0, juce::dontSendNotification);
    for (int k = 0; k < kVelocitySliders; ++k)
        velocitySliders[k].setValue(valueOf(followed.velocity[k]), juce::dontSendNotification);

    // The per-voice scan for velocity highlights runs only while the high-performance parameter is
    // 0.
    if (valueOf(followed.highPerformaceMode) == 0)
        updateVelocityHighlight();

    for (const auto& s : followed.sliders)
        s.control->setValue(valueOf(s.parameter), juce::dontSendNotification);
    for (const auto& c : followed.comboBoxes)
        followInBox(*c.control, valueOf(c.parameter));

    keyboard.repaintChangedKeys();
    neckDisplay.repaintChangedDots();

    // The meter is repainted only when setPercent reports true, not on every tick.
    if (outputMeter.setPercent(MeterScale::percentForEnergy(synth.outputEnergy.load())))
        outputMeter.repaint();

    demoButton.setToggleState(processor.demoPlaying.load(), juce::dontSendNotification);
    // Program indices start at 0 while the preset box's item IDs start at 1 (see setUpComboBoxes),
    // hence the + 1. The velocity curve index is shifted the same way.
    followInBox(presetSelector, processor.getCurrentProgram() + 1);
    followInBox(velocityCurveSelector, processor.velocityCurveIndex.load() + 1);
    followInBox(styleBox, valueOf(followed.style));
}

void TamselAudioProcessorEditor::showHarmonicRange(int lower, int upper)
{
    // A thumb set without nudging stops at the other one: a lower limit above the upper
    // thumb would stay at the upper thumb, so then the upper thumb moves first.
    if (lower > harmonicRangeSlider.getMaxValue())
    {
        // For example, thumbs at 10 and 20 asked for 30 to 40: the maximum goes to 40 first, so
        // the minimum can then reach 30. Asked for 5 to 8, the else branch lowers the minimum to 5
        // before the maximum drops to 8.
        harmonicRangeSlider.setMaxValue(upper, juce::dontSendNotification, false);
        harmonicRangeSlider.setMinValue(lower, juce::dontSendNotification, false);
    }
    else
    {
        harmonicRangeSlider.setMinValue(lower, juce::dontSendNotification, false);
        harmonicRangeSlider.setMaxValue(upper, juce::dontSendNotification, false);
    }
}

void TamselAudioProcessorEditor::updateVelocityHighlight()
{
    // Each slider's colour is set once a tick: a changed slider colour rebuilds its text box.
    bool lit[kVelocitySliders] = {};
    auto& synth = processor.synthesiser;
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        // getZorvidVoice takes the synthesiser lock for the fetch only.
        auto* voice = synth.getZorvidVoice(i);
        if (voice == nullptr || ! voice->isActive())
            continue;
        // The band indexes lit without a range check, so bandOf must return 0 to kVelocitySliders
        // - 1.
        const int band = VelocityCurves::bandOf(voice->getRawVelocity());
        lit[band] = true;
    }
    for (size_t k = 0; k < std::size(lit); ++k)
        velocitySliders[k].setColour(juce::Slider::thumbColourId, juce::Colour(lit[k] ? 0xffffffffu : 0x00000000u));
}

// ---- Keyboard and neck display ------------------------------------------------------

void TamselAudioProcessorEditor::keyboardNoteOn(int midiChannel, int midiNoteNumber, float velocity)
{
    processor.synthesiser.noteOn(midiChannel, midiNoteNumber, velocity);
}

void TamselAudioProcessorEditor::keyboardNoteOff(int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    auto& synth = processor.synthesiser;
    // With octave doubling on, the note 12 semitones up is released too; for example, key 52 also
    // releases 64.
    synth.releaseNote(midiChannel, midiNoteNumber, velocity, allowTailOff);
    if (synth.octaveDoubling.load())
        synth.releaseNote(midiChannel, midiNoteNumber + 12, velocity, allowTailOff);
}

bool TamselAudioProcessorEditor::getKeyState(int midiNoteNumber, bool& sounding)
{
    return NoteLookup::getSoundingState(processor, midiNoteNumber, sounding);
}

bool TamselAudioProcessorEditor::getDotState(int midiNoteNumber, bool& sounding)
{
    return NoteLookup::getSoundingState(processor, midiNoteNumber, sounding);
}

int TamselAudioProcessorEditor::getNoteDotX(int midiNoteNumber)
{
    return NoteLookup::getDotX(processor, midiNoteNumber);
}

int TamselAudioProcessorEditor::getNoteDotY(int midiNoteNumber)
{
    return NoteLookup::getDotY(processor, midiNoteNumber);
}

void TamselAudioProcessorEditor::getDots(int firstNote, int count, NoteDot* dots)
{
    NoteLookup::getDots(processor, firstNote, count, dots);
}
