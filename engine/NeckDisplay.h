#pragma once

/** Where the neck display shows the fret entries: the coordinates the loader gives each
    entry, and what the editor's neck artwork is drawn to match. */
namespace NeckDisplay
{
constexpr int kFretPositions = 21;
/** The x of each fret's dots, fret 0 (open strings) first. */
constexpr int kFretX[kFretPositions] = { 152, 197, 240, 281, 320, 356, 391, 424, 455, 484, 512,
                                         539, 564, 588, 610, 630, 649, 667, 684, 697, 700 };
/** String s (0 to 5) has the y kStringY + kStringSpacing * s. */
constexpr int kStringY = 292;
constexpr int kStringSpacing = 10;
} // namespace NeckDisplay
