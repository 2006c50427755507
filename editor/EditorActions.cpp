/*
 * Holds the bodies of the editor's control handlers. Parameter writes go through EditorParameters,
 * so an unchanged value notifies no one. Most handlers end by switching to the last program, the
 * custom one. The demo path stops any running phrase, reads the current factory program's MIDI
 * file under the synthesiser lock, and only then starts the player thread.
 */
#include "editor/EditorActions.h"

#include "editor/EditorParameters.h"
#include "editor/VelocityCurves.h"
#include "processor/TamselAudioProcessor.h"

void EditorActions::sliderMoved(const juce::String& parameterId, double sliderValue, FollowUp followUp)
{
    // An unknown ID sets nothing, but the follow-up still runs.
    if (auto* p = EditorParameters::find(processor, parameterId))
        EditorParameters::setIfChanged(processor, *p, EditorParameters::truncated(sliderValue));
    runFollowUp(followUp);
}

void EditorActions::harmonicRangeMoved(double lower, double upper)
{
    auto& parameters = processor.synthesiser.parameters;
    // The two thumbs are written separately, so moving one thumb notifies only its own parameter.
    EditorParameters::setIfChanged(processor, parameters[Param::modSizeMin], EditorParameters::truncated(lower));
    EditorParameters::setIfChanged(processor, parameters[Param::modSizeMax], EditorParameters::truncated(upper));
    makeCustomProgramCurrent();
}

void EditorActions::sliderDragStarted(const juce::String& parameterId)
{
    EditorParameters::beginGesture(processor, parameterId);
}

void EditorActions::sliderDragEnded(const juce::String& parameterId)
{
    EditorParameters::endGesture(processor, parameterId);
}

void EditorActions::comboBoxChanged(const juce::String& parameterId, int selectedId, bool switchesToCustomProgram)
{
    EditorParameters::setParameterValueById(processor, parameterId, selectedId);
    if (switchesToCustomProgram)
        makeCustomProgramCurrent();
}

void EditorActions::presetChosen(int selectedId)
{
    // Choosing a factory program stops a playing demo inside setCurrentProgram; it joins the
    // demo thread, so no lock may be held here.
    processor.setCurrentProgram(selectedId - 1);
}

void EditorActions::velocityCurveChosen(int selectedId)
{
    // IDs outside the built-in range write no curve values but still store the index; ID 0 stores
    // -1.
    if (selectedId >= 1 && selectedId <= VelocityCurves::kBuiltInCurves)
    {
        const auto& curve = VelocityCurves::kCurves[selectedId - 1];
        for (int k = 0; k < VelocityCurves::kPoints; ++k)
            EditorParameters::setIfChanged(
                processor, processor.synthesiser.parameters[(Param::Index)(Param::velocity0 + k)], curve[k]);
    }
    processor.velocityCurveIndex = selectedId - 1;
}

void EditorActions::muteToggled(bool on)
{
    EditorParameters::setParameterValueById(processor, "muteNotes", on ? 1 : 0);
}

void EditorActions::stopDemo()
{
    // Cooperative: the demo thread may be waiting for a synthesiser lock, and killing it
    // there would leave the lock held for good.
    processor.stopDemoAndSilence();
}

bool EditorActions::startDemo()
{
    // The mute state is saved before stopDemo, which restores the mute state.
    processor.midiPlayer.savedNotesMuted = processor.synthesiser.notesMuted.load();
    stopDemo();

    // Each failure returns before demoPlaying is set, so the flag stays false.
    if (! loadDemoPhrase())
        return false;
    if (! processor.midiPlayer.startThread(juce::Thread::Priority::highest))
        return false;
    processor.demoPlaying = true;
    return true;
}

bool EditorActions::loadDemoPhrase()
{
    // Rendering waits while the phrase is read, so no block plays half a sequence.
    const juce::ScopedLock synthScope(processor.synthesiser.getLock());

    auto* sound = processor.sound;
    if (sound == nullptr)
        return false;

    const auto fileName = demoFileName(processor.lastFactoryProgram.load());
    // Also stores the default samples folder in the sound when it has none yet.
    if (! sound->sampleFileExists(fileName.toRawUTF8()))
        return false;

    const juce::File file(sound->getSamplesDirectory() + fileName);
    juce::MidiMessageSequence phrase;
    if (! MidiPlayer::readFirstTrack(file, phrase))
        return false;
    // The previous sequence moves into the local and is destroyed while the lock is still held.
    processor.midiPlayer.sequence.swapWith(phrase);
    return true;
}

juce::String EditorActions::demoFileName(int factoryProgram)
{
    // Out-of-range values fall back to program 0; for example, 12 gives "preset-00.mid".
    const int program =
        factoryProgram >= 0 && factoryProgram < TamselAudioProcessor::kFactoryPrograms ? factoryProgram : 0;
    return juce::String::formatted("preset-%02d.mid", program);
}

void EditorActions::runFollowUp(FollowUp followUp)
{
    switch (followUp)
    {
        // Only none skips switching to the custom program.
        case FollowUp::none:
            return;
        case FollowUp::effects:
            processor.updateDspParameters();
            break;
        case FollowUp::noteMap:
            if (processor.sound != nullptr)
                processor.sound->buildNoteMap();
            break;
        case FollowUp::customProgram:
            break;
    }
    makeCustomProgramCurrent();
}

void EditorActions::makeCustomProgramCurrent()
{
    // The last program index is the custom program.
    processor.setCurrentProgram(processor.getNumPrograms() - 1);
}
