/*
 * Answers per-note questions by reading the sound's note table under the synthesiser lock.
 * withMappedEntry does the null-sound check, the lock and the mapped-entry check for the
 * single-note queries. getDots repeats those steps once for a whole run of notes.
 */
#include "editor/NoteLookup.h"

#include "processor/TamselAudioProcessor.h"

namespace NoteLookup
{
namespace
{
/** Runs the reader on the note's entry under the synthesiser lock, when the note is mapped. */
template <typename Reader>
bool withMappedEntry(TamselAudioProcessor& processor, int midiNote, Reader&& reader)
{
    auto* sound = processor.sound;
    if (sound == nullptr)
        return false;

    const juce::ScopedLock synthScope(processor.synthesiser.getLock());
    const auto& entry = sound->getNoteTable().entries[entryIndexFor(midiNote)];
    if (entry.fretEntry == nullptr)
        return false;
    reader(entry);
    return true;
}
} // namespace

bool getSoundingState(TamselAudioProcessor& processor, int midiNote, bool& sounding)
{
    return withMappedEntry(processor, midiNote,
                           [&](const NoteMapEntry& entry)
                           { sounding = entry.sounding.load(std::memory_order_relaxed) != 0; });
}

int getDotX(TamselAudioProcessor& processor, int midiNote)
{
    int x = 0;
    // x stays 0 when the reader does not run, which is how an unmapped note reports no position.
    withMappedEntry(processor, midiNote, [&](const NoteMapEntry& entry) { x = (int) entry.fretEntry->x; });
    return x;
}

int getDotY(TamselAudioProcessor& processor, int midiNote)
{
    int y = 0;
    withMappedEntry(processor, midiNote, [&](const NoteMapEntry& entry) { y = (int) entry.fretEntry->y; });
    return y;
}

void getDots(TamselAudioProcessor& processor, int firstNote, int count,
             IzorvidJUCEDotsControl_Notifications::NoteDot* dots)
{
    // Every dot is cleared first, so with no sound or an unmapped note the caller still gets
    // zeroed dots.
    for (int i = 0; i < count; ++i)
        dots[i] = {};
    auto* sound = processor.sound;
    if (sound == nullptr)
        return;

    const juce::ScopedLock synthScope(processor.synthesiser.getLock());
    const auto& table = sound->getNoteTable();
    for (int i = 0; i < count; ++i)
    {
        const auto& entry = table.entries[entryIndexFor(firstNote + i)];
        if (entry.fretEntry == nullptr)
            continue;
        auto& dot = dots[i];
        dot.mapped = true;
        dot.sounding = entry.sounding.load(std::memory_order_relaxed) != 0;
        dot.x = (int) entry.fretEntry->x;
        // A mapped dot whose x is 0 reports y as 0 as well, so it reads as position (0, 0) while
        // mapped and sounding stay set.
        dot.y = dot.x != 0 ? (int) entry.fretEntry->y : 0;
    }
}
} // namespace NoteLookup
