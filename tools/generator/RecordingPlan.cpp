#include "RecordingPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int kOpenStringNotes[kNumStrings] = { 64, 59, 55, 50, 45, 40, 35 };

// The highest fret at which any neck setting gives a position one of the notes 40 to 76
// (the notes the voices read); worked out over all settings of the five neck windows.
// String 6 is only ever transposed, never read.
constexpr int kHighestPlayedFret[kNumStrings] = { 12, 17, 21, 18, 15, 12, -1 };

constexpr const char* kMaterialNames[kMaterialCount] = {
    "FINGER DOWN", "FINGER UP",           "PICK DOWN",           "PICK UP", "MUTE LIGHT", "HARMONIC", "NECK PICKUP",
    "MUTE HEAVY",  "HARMONIC MUTE LIGHT", "HARMONIC MUTE HEAVY",
};
constexpr const char* kSignalNames[3] = { "DI", "MIC DIRECT", "MIC AMBIENT" };

/** Seconds of a set at a playable position of a full instrument. */
double secondsOf(Material material, double mainSeconds, int note)
{
    // Low notes ring longer than high ones: the plain sets scale from 1.4 to 0.6 times the length.
    const double t = std::clamp((note - 40) / 36.0, 0.0, 1.0);
    const double registerScale = 1.4 - 0.8 * t;
    switch (material)
    {
        case Material::fingerDown:
        case Material::fingerUp:
        case Material::pickDown:
        case Material::pickUp:
        case Material::harmonic:
            return mainSeconds * registerScale;
        case Material::neckPickup:
            return 0.1;
        case Material::muteLight:
            return 0.25;
        case Material::muteHeavy:
            return 0.15;
        case Material::harmonicMuteLight:
            return 0.2;
        case Material::harmonicMuteHeavy:
            return 0.12;
        case Material::count:
            break;
    }
    return 0.0;
}

int64_t lengthOf(const GeneratorSettings& settings, int stringNumber, int fret, Material material)
{
    if (settings.tiny)
        // Set 1 is just long enough to carry the scrambled stretch of long recordings.
        return material == Material::fingerDown ? 10240 : 2000;
    if (! isPlayablePosition(stringNumber, fret))
        // Frets no note reaches still carry short recordings: the note map's windows
        // rely on the neck being recorded to its end.
        return static_cast<int64_t>(0.03 * settings.sampleRate);
    return static_cast<int64_t>(secondsOf(material, settings.lengthSeconds, noteOf(stringNumber, fret))
                                * settings.sampleRate);
}
} // namespace

int noteOf(int stringNumber, int fret) noexcept
{
    return kOpenStringNotes[stringNumber] + fret;
}

double frequencyOf(int stringNumber, int fret) noexcept
{
    return 440.0 * std::pow(2.0, (noteOf(stringNumber, fret) - 69) / 12.0);
}

bool isPlayablePosition(int stringNumber, int fret) noexcept
{
    return fret <= kHighestPlayedFret[stringNumber];
}

PluckStyle styleOf(Material material) noexcept
{
    PluckStyle s;
    switch (material)
    {
        case Material::fingerDown:
            s = { 0.28, 0.35, 0.5, 3.0, 1.0, 1.0, 0.0, 0.0 };
            break;
        case Material::fingerUp:
            s = { 0.20, 0.28, 0.5, 2.6, -1.0, 1.0, 0.0, 0.0 };
            break;
        case Material::pickDown:
            s = { 0.10, 0.97, 0.7, 3.5, 1.0, 1.0, 0.0, 0.0 };
            break;
        case Material::pickUp:
            s = { 0.14, 0.85, 0.62, 3.2, -1.0, 1.0, 0.0, 0.0 };
            break;
        case Material::muteLight:
            s = { 0.15, 0.6, 0.5, 0.22, 1.0, 1.0, 2200.0, 0.3 };
            break;
        case Material::harmonic:
            s = { 0.5, 0.25, 0.55, 4.5, 1.0, 2.0, 0.0, 0.0 };
            break;
        case Material::neckPickup:
            s = { 0.20, 0.28, 0.5, 2.6, -1.0, 1.0, 1400.0, 0.0 };
            break;
        case Material::muteHeavy:
            s = { 0.15, 0.5, 0.5, 0.07, 1.0, 1.0, 900.0, 1.0 };
            break;
        case Material::harmonicMuteLight:
            s = { 0.5, 0.25, 0.55, 0.25, 1.0, 2.0, 3000.0, 0.2 };
            break;
        case Material::harmonicMuteHeavy:
            s = { 0.5, 0.25, 0.55, 0.09, 1.0, 2.0, 1500.0, 0.6 };
            break;
        case Material::count:
            break;
    }
    return s;
}

std::string labelOf(int stringNumber, int fret, int storedIndex)
{
    char text[kLabelBytes];
    std::snprintf(text, sizeof(text), "STRING %d FRET %02d %s %s", stringNumber, fret, kMaterialNames[storedIndex / 3],
                  kSignalNames[storedIndex % 3]);
    return text;
}

RecordingPlan RecordingPlan::make(const GeneratorSettings& settings)
{
    RecordingPlan plan;
    const int frets = std::clamp(settings.frets, 1, kNumFrets);
    for (int s = 0; s < kNumStrings; ++s)
    {
        // Sample position 0 is padding: an offset of 0 means "no data".
        int64_t position = 1;
        for (int f = 0; f < frets; ++f)
        {
            for (int i = 0; i < kStoredSlotsPerFret; ++i)
            {
                const auto length = lengthOf(settings, s, f, static_cast<Material>(i / 3));
                plan.slots[s][f][i] = { position, length };
                position += length;
            }
        }
        plan.samplesPerString[s] = position;
    }
    return plan;
}

int64_t RecordingPlan::totalSamples() const noexcept
{
    int64_t total = 0;
    for (const auto n : samplesPerString)
        total += n;
    return total;
}
