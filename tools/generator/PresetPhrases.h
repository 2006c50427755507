#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The demo phrases of the 13 factory programs: short loops written for this instrument,
// each in the character of its program's name.

constexpr int kPresetPhraseCount = 13;

/** The factory program names, "[00] STRUMMING" to "[12] EVER GREEN". */
extern const char* const kPresetProgramNames[kPresetPhraseCount];

/** The phrase of factory program n as a one-track MIDI file. */
juce::MidiFile makePresetPhrase(int programNumber);
