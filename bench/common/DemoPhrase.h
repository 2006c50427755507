#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

/** The demo player's view of a message, on channel 1 (the sustain pedal as 0 or 127); false for
    a message the demo does not send (other controllers would drive mapped parameters). */
bool toDemoEvent(const juce::MidiMessage& message, juce::MidiMessage& out);

/** Track 0 of a standard MIDI file as the demo player sends it: only its events, each as
    toDemoEvent gives it, time stamps in seconds. False when the file does not read or holds
    no such event. */
bool readDemoPhrase(const juce::File& file, juce::MidiMessageSequence& sequence);
