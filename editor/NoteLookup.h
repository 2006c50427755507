#pragma once

#include "editor/controls/DotsNotifications.h"

class TamselAudioProcessor;

/** The on-screen keyboard's and the neck display's questions about a note, answered from the
    sound's note table. The table is read under the synthesiser lock, which the note-map
    rebuild holds for its whole rewrite, so a lookup never sees a half-built map. */
namespace NoteLookup
{
/** The note-table entry a MIDI note uses: 5 below note 40, 41 above note 100. */
constexpr int entryIndexFor(int midiNote) noexcept
{
    return midiNote < 40 ? 5 : (midiNote > 100 ? 41 : midiNote - 35);
}

/** False when there is no sound or the note is not mapped (sounding is then left alone);
    otherwise writes whether the note sounds and returns true. */
bool getSoundingState(TamselAudioProcessor& processor, int midiNote, bool& sounding);

/** The neck-display position of the note's fret; 0 when there is none. */
int getDotX(TamselAudioProcessor& processor, int midiNote);
int getDotY(TamselAudioProcessor& processor, int midiNote);

/** The neck-display dots of `count` notes from firstNote on, all read under one hold of the
    synthesiser lock. */
void getDots(TamselAudioProcessor& processor, int firstNote, int count,
             IzorvidJUCEDotsControl_Notifications::NoteDot* dots);
} // namespace NoteLookup
