#include "BenchmarkPhrase.h"

juce::MidiMessageSequence makeStrummedChords(double seconds)
{
    // Open-position shapes, low string first; each note lies on its own string of the
    // default note map (string 5 from note 40, string 4 from 45, ... string 0 from 64).
    static const int chords[][6] = {
        { 40, 47, 52, 56, 59, 64 }, // E
        { 43, 47, 50, 55, 59, 67 }, // G
        { 41, 48, 53, 57, 60, 65 }, // F
        { 42, 49, 54, 57, 61, 66 }, // F#m-ish
    };
    constexpr double chordSpacing = 0.25;
    constexpr double noteLength = 1.0;
    constexpr double strumStep = 0.008; // the pick crosses the strings

    juce::MidiMessageSequence seq;
    int chord = 0;
    for (double t = 0.0; t + noteLength <= seconds; t += chordSpacing, ++chord)
    {
        const auto& notes = chords[chord % 4];
        for (int s = 0; s < 6; ++s)
        {
            const double on = t + s * strumStep;
            auto noteOn = juce::MidiMessage::noteOn(1, notes[s], (juce::uint8)(96 + 4 * s));
            noteOn.setTimeStamp(on);
            auto noteOff = juce::MidiMessage::noteOff(1, notes[s]);
            noteOff.setTimeStamp(on + noteLength);
            seq.addEvent(noteOn);
            seq.addEvent(noteOff);
        }
    }
    seq.updateMatchedPairs();
    return seq;
}
