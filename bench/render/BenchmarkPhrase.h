#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The benchmark's playing: six-note chords strummed across strings 5 to 0, one chord
    every 250 ms, each note held 1 s. Time stamps in seconds. */
juce::MidiMessageSequence makeStrummedChords(double seconds);
