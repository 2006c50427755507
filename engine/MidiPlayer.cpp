/*
 * Plays a demo MIDI sequence in a loop on its own thread, feeding notes, the sustain pedal,
 * modulation and the pitch wheel to the synthesiser. run walks the sequence, sends each demo event
 * through playEvent under the render lock and waits the gap to the next event's time stamp;
 * stopPlaying signals, wakes and joins the thread. readFirstTrack fills the sequence from a file's
 * first track with time stamps in seconds.
 */
#include "engine/MidiPlayer.h"

#include "engine/TamselSynthesiser.h"

#include <limits>

namespace
{
bool isEndOfTrack(const juce::MidiMessage& m) noexcept
{
    return m.isEndOfTrackMetaEvent();
}
} // namespace

MidiPlayer::MidiPlayer(TamselSynthesiser& synthesiser) : juce::Thread("MIDI Thread"), synth(synthesiser)
{
}

MidiPlayer::~MidiPlayer()
{
    // The thread is joined before the members it reads are destroyed.
    stopPlaying();
}

void MidiPlayer::stopPlaying()
{
    signalThreadShouldExit();
    // Without the wake a wait(-1) in run would never return.
    notify();
    waitForThreadToExit(-1);
}

bool MidiPlayer::isDemoEvent(const juce::MidiMessage& m) noexcept
{
    return m.isNoteOn() || m.isNoteOff() || m.isPitchWheel()
        || (m.isController() && (m.getControllerNumber() == 64 || m.getControllerNumber() == 1));
}

void MidiPlayer::playEvent(TamselSynthesiser& s, const juce::MidiMessage& m)
{
    constexpr int channel = 1;
    // The render lock first: a controller can reach the effect settings, which must not
    // change in the middle of a block.
    const juce::ScopedLock renderLocked(s.renderLock);
    if (m.isNoteOn())
        s.noteOn(channel, m.getNoteNumber(), m.getVelocity() / 127.0f);
    else if (m.isNoteOff())
        s.noteOff(channel, m.getNoteNumber(), m.getVelocity() / 127.0f, true);
    else if (m.isController() && m.getControllerNumber() == 64)
        s.handleController(channel, 64, m.getControllerValue() > 63 ? 127 : 0);
    else if (m.isController() && m.getControllerNumber() == 1)
        s.handleController(channel, 1, m.getControllerValue());
    else if (m.isPitchWheel())
        s.handlePitchWheel(channel, m.getPitchWheelValue());
}

void MidiPlayer::run()
{
    while (! threadShouldExit())
    {
        bool playedAny = false;
        bool waitedAny = false;
        // The exit flag is checked per event, and wait returns early on notify, so a stop ends the
        // pass promptly.
        for (int i = 0; i < sequence.getNumEvents() && ! threadShouldExit(); ++i)
        {
            const auto& message = sequence.getEventPointer(i)->message;
            if (isEndOfTrack(message))
                continue;
            playedAny = true;

            int waitMs = 0;
            // The wait is the gap to the next event, taken after this event plays; the last event,
            // or one followed by end of track, waits nothing.
            if (i + 1 < sequence.getNumEvents())
            {
                const auto& next = sequence.getEventPointer(i + 1)->message;
                if (! isEndOfTrack(next))
                    waitMs = waitMillisecondsBetween(message.getTimeStamp(), next.getTimeStamp());
            }

            if (isDemoEvent(message))
                playEvent(synth, message);

            if (waitMs > 0)
            {
                wait(waitMs);
                waitedAny = true;
            }
        }

        // Nothing to play: sleep until woken or stopped rather than spin. A phrase whose
        // events share one time stamp would otherwise repeat without ever pausing.
        if (! playedAny && ! threadShouldExit())
            wait(-1);
        else if (! waitedAny && ! threadShouldExit())
            wait(kPauseAfterTimelessPassMs);
    }
}

int MidiPlayer::waitMillisecondsBetween(double fromSeconds, double toSeconds) noexcept
{
    // Phrase files are outside input: any gap, however long or odd, must give a valid wait.
    const double ms = (toSeconds - fromSeconds) * 1000.0;
    // The negated test also catches NaN: 1.5 to 1.25 seconds gives -250 ms and so 0.
    if (! (ms > 0.0))
        return 0;
    if (ms >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return (int) ms;
}

bool MidiPlayer::readFirstTrack(const juce::File& file, juce::MidiMessageSequence& sequence)
{
    juce::FileInputStream in(file);
    juce::MidiFile midi;
    if (! in.openedOk() || ! midi.readFrom(in))
        return false;
    // Converted before the track is copied, so the sequence's time stamps are in seconds.
    midi.convertTimestampTicksToSeconds();
    if (midi.getNumTracks() < 1)
        return false;
    sequence = *midi.getTrack(0);
    return true;
}
