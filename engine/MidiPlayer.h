#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <atomic>

class TamselSynthesiser;

/** The demo player: the "MIDI Thread", which plays its sequence (time stamps in seconds)
    into the synthesiser in a loop. Its waits hold no lock, and it is only ever stopped
    cooperatively: stopPlaying asks it to finish, wakes its wait and joins it. */
class MidiPlayer : public juce::Thread
{
public:
    explicit MidiPlayer(TamselSynthesiser& synthesiser);
    ~MidiPlayer() override;

    /** Asks the thread to finish, wakes it and waits until it has; never kills it.
        Call without holding the synthesiser's locks, which the thread may be waiting for. */
    void stopPlaying();

    /** The synthesiser call that the demo makes for a message, if any: note on and off,
        the sustain pedal as 0 or 127, modulation and the pitch wheel. */
    static bool isDemoEvent(const juce::MidiMessage& message) noexcept;
    /** Sends one demo event to the synthesiser on MIDI channel 1 (render lock, then JUCE's lock). */
    static void playEvent(TamselSynthesiser& synthesiser, const juce::MidiMessage& message);
    /** Reads track 0 of a standard MIDI file with time stamps in seconds; false when the file
        does not open, does not parse or has no track. */
    static bool readFirstTrack(const juce::File& file, juce::MidiMessageSequence& sequence);

    /** The wait in milliseconds between two time stamps in seconds: never negative, and
        the longest int wait for any gap beyond it. */
    static int waitMillisecondsBetween(double fromSeconds, double toSeconds) noexcept;

    /** The pause after a pass through a phrase that never waited. */
    static constexpr int kPauseAfterTimelessPassMs = 100;

    juce::MidiFile midiFile;
    juce::MidiMessageSequence sequence;
    std::atomic<bool> savedNotesMuted { false }; // written by the controller path on the audio thread too

private:
    void run() override;

    TamselSynthesiser& synth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiPlayer)
};
