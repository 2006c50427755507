#pragma once

#include <cstdint>
#include <memory>

// The instrument's recordings as read from the data files: records of strings
// and frets, each fret holding the sample slots of its recording sets.

constexpr int kNumStrings = 7;
constexpr int kNumFrets = 25;
constexpr int kSlotsPerFret = 84;
constexpr int kStoredSlotsPerFret = 30;
constexpr int kLabelBytes = 100;
constexpr int kTextFieldBytes = 1024;

/** The 30 slots of a fret that the data files carry, in file order. */
extern const int kStoredSlots[kStoredSlotsPerFret];

/** First slot of each of the five pickup blocks. */
extern const int kPickupBlockStart[5];

struct SampleSlot
{
    int64_t offset = 0;       // in samples, within the string's sample data
    int64_t length = 0;       // in samples
    int64_t loadedLength = 0; // samples available in `samples`
    char label[kLabelBytes] = {};
    std::shared_ptr<float[]> samples; // absent until loaded; may share one block with the other slots of its file
};

struct FretEntry
{
    SampleSlot slots[kSlotsPerFret];
    int64_t x = 0, y = 0; // neck-display coordinates
    int64_t stringNumberUnused = 0;
    int64_t stringNumber = 0;
    int64_t fretNumber = 0;
};

struct InstrumentRecord
{
    char name[kTextFieldBytes] = {};
    char path[kTextFieldBytes] = {};
    int32_t value = 0;
    FretEntry frets[kNumStrings][kNumFrets];
};

/** Process-wide instrument data, shared by every sound in the process. */
struct InstrumentData
{
    std::unique_ptr<InstrumentRecord[]> records;
    int32_t count = 0;
    bool indexLoaded = false;

    /** Frees every record and clears the loaded flag. */
    void clear() noexcept
    {
        records.reset();
        count = 0;
        indexLoaded = false;
    }
};

/** The neck-display coordinates of a position; 0, 0 for positions the display does not show. */
void getNeckDisplayPosition(int stringNumber, int fret, int64_t& x, int64_t& y) noexcept;

/** The one instance of the process. */
InstrumentData& getInstrumentData() noexcept;
