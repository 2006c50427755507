#pragma once

#include "engine/InstrumentData.h"

#include <atomic>
#include <cstdint>
#include <mutex>

constexpr int kNoteTableEntries = 128;
constexpr int kFirstMappedNote = 35;
constexpr int kMaxInstruments = 100;

/** One recording set: its DI, MIC direct and MIC ambient slots. */
struct SlotSet
{
    SampleSlot* di = nullptr;
    SampleSlot* micDirect = nullptr;
    SampleSlot* micAmbient = nullptr;
};

/** A MIDI note's position on the neck and the slots its voice chose. */
struct NoteMapEntry
{
    FretEntry* fretEntry = nullptr; // absent when the note is not mapped
    SlotSet layers[4];
    SlotSet muteSets[2];
    SlotSet modulationSets[2];
    std::atomic<uint8_t> sounding { 0 }; // written by voices, read by the editor without a lock
};

/** The map from MIDI notes to neck positions: entry k stands for note k + 35. */
struct NoteTable
{
    NoteMapEntry entries[kNoteTableEntries];
    uint8_t instrumentEnabled[kMaxInstruments] = {};

    /** Clears every sounding flag. */
    void clear() noexcept
    {
        for (auto& e : entries)
            e.sounding.store(0, std::memory_order_relaxed);
    }
};

/** Process-wide record of the sounds' note tables; the instrument data live while one is recorded. */
class NoteTablePool
{
public:
    static constexpr int kCapacity = 200;

    /** Records a table in the first empty entry; false when the pool is full. */
    bool add(NoteTable* table) noexcept;
    /** Removes a table; true when it was recorded. */
    bool remove(NoteTable* table) noexcept;
    /** True when no table is recorded. */
    bool isEmpty() const noexcept;

    static NoteTablePool& instance() noexcept;

private:
    NoteTable* tables[kCapacity] = {};
    mutable std::mutex mutex; // sounds are made and destroyed on more than one thread
};
