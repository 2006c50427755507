/*
 * Holds the fixed slot tables, gives each string and fret its neck-display coordinates, and keeps
 * the one process-wide InstrumentData, built on first call.
 */
#include "engine/InstrumentData.h"

#include "engine/NeckDisplay.h"

const int kStoredSlots[kStoredSlotsPerFret] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 20, 21, 22, 23, 24, 25, 32, 33, 35, 48, 49, 51, 64, 65, 67,
};

const int kPickupBlockStart[5] = { 0, 20, 36, 52, 68 };

void getNeckDisplayPosition(int stringNumber, int fret, int64_t& x, int64_t& y) noexcept
{
    x = 0;
    y = 0;
    // String 6 and frets 21 to 24 lie outside the display and keep 0, 0.
    if (stringNumber < 0 || stringNumber > 5 || fret < 0 || fret >= NeckDisplay::kFretPositions)
        return;
    x = NeckDisplay::kFretX[fret];
    y = NeckDisplay::kStringY + NeckDisplay::kStringSpacing * stringNumber;
}

InstrumentData& getInstrumentData() noexcept
{
    static InstrumentData data;
    return data;
}
