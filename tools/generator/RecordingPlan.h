#pragma once

#include "PluckedString.h"

#include "engine/InstrumentData.h"

#include <array>
#include <cstdint>
#include <string>

// Which recording goes into which slot, how long each is and where it lies in its
// string's sample file.

/** The ten recording sets of a position, in the order their slots are stored (three each). */
enum class Material
{
    fingerDown,        // set 1 (slots 0-2): the low pair, down-stroke
    fingerUp,          // set 2 (3-5)
    pickDown,          // set 3 (6-8): the high pair, down-stroke
    pickUp,            // set 4 (9-11)
    muteLight,         // 12, 13, 15: light palm mute
    harmonic,          // 20-22: the harmonics that the modulation wheel fades in
    neckPickup,        // 23-25: set 2 heard by the second pickup
    muteHeavy,         // 32, 33, 35: heavy palm mute
    harmonicMuteLight, // 48, 49, 51
    harmonicMuteHeavy, // 64, 65, 67
    count
};
constexpr int kMaterialCount = static_cast<int>(Material::count);
static_assert(kMaterialCount * 3 == kStoredSlotsPerFret, "every stored slot belongs to one set");

/** The generator's settings. */
struct GeneratorSettings
{
    double lengthSeconds = 0.6; // the plain recordings of a playable position
    int frets = kNumFrets;      // frets 0 .. frets - 1 are written on every string
    bool tiny = false;          // test fixture: two frets, recordings of a few thousand samples
    double sampleRate = 96000.0;
};

struct SlotPlan
{
    int64_t offset = 0; // 0: no data
    int64_t length = 0;
};

/** The whole layout: every stored slot of every string and fret. */
struct RecordingPlan
{
    SlotPlan slots[kNumStrings][kNumFrets][kStoredSlotsPerFret];
    int64_t samplesPerString[kNumStrings] = {}; // floats in each sample file, padding included

    /** Lays out the slots for the settings. */
    static RecordingPlan make(const GeneratorSettings& settings);
    int64_t totalSamples() const noexcept;
};

/** The MIDI note of a string and fret (open strings B1 .. E4, string 6 the lowest). */
int noteOf(int stringNumber, int fret) noexcept;
/** The string's pitch at a fret, in Hz. */
double frequencyOf(int stringNumber, int fret) noexcept;
/** How a set is played. */
PluckStyle styleOf(Material material) noexcept;
/** A readable label for a stored slot, at most 99 characters. */
std::string labelOf(int stringNumber, int fret, int storedIndex);
/** True when some neck setting maps a note the voices play (40 to 76) to this position. */
bool isPlayablePosition(int stringNumber, int fret) noexcept;
