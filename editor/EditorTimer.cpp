#include "editor/TamselAudioProcessorEditor.h"

#include "editor/EditorLayout.h"
#include "editor/EditorParameters.h"
#include "editor/MeterScale.h"
#include "editor/NoteLookup.h"
#include "editor/VelocityCurves.h"
#include "engine/ZorvidVoice.h"
#include "processor/TamselAudioProcessor.h"

void TamselAudioProcessorEditor::timerCallback()
{
    auto& synth = processor.synthesiser;
    auto value = [this](const juce::String& id) { return EditorParameters::valueOf(processor, id); };

    pitchBendDisplay.setValue(synth.wheelPosition.load(), juce::sendNotificationAsync);
    const double modulation = synth.modulation.load();
    modWheelDisplay.setValue(modulation, juce::sendNotificationAsync);
    muteIndicator.setToggleState(synth.notesMuted.load(), juce::dontSendNotification);
    pickIndicator.setTopLeftPosition((int) (modulation * EditorLayout::pickTravel + EditorLayout::pickIndicator.x),
                                     pickIndicator.getY());

    bendSizeSlider.setValue(value("bendSize"), juce::dontSendNotification);
    harmonicRangeSlider.setMinValue(value("modSizeMin"), juce::dontSendNotification, false);
    harmonicRangeSlider.setMaxValue(value("modSizeMax"), juce::dontSendNotification, false);
    muteToggle.setToggleState(value("muteNotes") != 0, juce::dontSendNotification);
    for (int k = 0; k < kVelocitySliders; ++k)
        velocitySliders[k].setValue(value("velocity" + juce::String(k)), juce::dontSendNotification);

    if (value("highPerformaceMode") == 0)
        updateVelocityHighlight();

    for (const auto& binding : sliderBindings)
        if (binding.slider != &bendSizeSlider && ! binding.parameterId.startsWith("velocity"))
            binding.slider->setValue(value(binding.parameterId), juce::dontSendNotification);
    for (const char* id : { "picking", "bendType", "polyphony", "sustainType" })
        comboBoxFor(id)->setSelectedId(value(id), juce::dontSendNotification);

    keyboard.repaint();
    neckDisplay.repaint();

    outputMeter.setPercent(MeterScale::percentForEnergy(synth.outputEnergy.load()));
    outputMeter.repaint();

    demoButton.setToggleState(processor.demoPlaying.load(), juce::dontSendNotification);
    presetSelector.setSelectedId(processor.getCurrentProgram() + 1, juce::dontSendNotification);
    velocityCurveSelector.setSelectedId(processor.velocityCurveIndex.load() + 1, juce::dontSendNotification);
    styleBox.setSelectedId(value("style"), juce::dontSendNotification);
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
