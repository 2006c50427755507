/*
 * Turns MIDI messages into what the demo player sends, all on channel 1, and builds a demo phrase
 * from a file's first track by keeping only those events at their original time stamps.
 */
#include "DemoPhrase.h"

#include "engine/MidiPlayer.h"

bool toDemoEvent(const juce::MidiMessage& m, juce::MidiMessage& out)
{
    if (! MidiPlayer::isDemoEvent(m))
        return false;
    if (m.isNoteOn())
        out = juce::MidiMessage::noteOn(1, m.getNoteNumber(), m.getVelocity());
    else if (m.isNoteOff())
        out = juce::MidiMessage::noteOff(1, m.getNoteNumber(), m.getVelocity());
    else if (m.isPitchWheel())
        out = juce::MidiMessage::pitchWheel(1, m.getPitchWheelValue());
    else if (m.getControllerNumber() == 64)
        out = juce::MidiMessage::controllerEvent(1, 64, m.getControllerValue() > 63 ? 127 : 0);
    else
        out = juce::MidiMessage::controllerEvent(1, m.getControllerNumber(), m.getControllerValue());
    return true;
}

bool readDemoPhrase(const juce::File& file, juce::MidiMessageSequence& sequence)
{
    juce::MidiMessageSequence track;
    if (! MidiPlayer::readFirstTrack(file, track))
        return false;
    sequence.clear();
    for (auto* e : track)
    {
        juce::MidiMessage out;
        if (toDemoEvent(e->message, out))
            sequence.addEvent(out, e->message.getTimeStamp());
    }
    sequence.sort();
    // A file that reads but holds no demo event still gives false.
    return sequence.getNumEvents() > 0;
}
