#include "editor/TamselAudioProcessorEditor.h"
#include "processor/TamselAudioProcessor.h"

// Defined beside the editor so that the processor's own sources need no editor headers.
juce::AudioProcessorEditor* TamselAudioProcessor::createEditor()
{
    return new TamselAudioProcessorEditor(*this);
}
