#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The instrument's 78 integer parameters, in creation order (the JUCE parameter index).
namespace Param
{
// Grouped as the parameter table groups them.
// clang-format off
enum Index : int
{
    polyphony, bendSize, modSizeMin, modSizeMax, highPerformaceMode, muteNotes,
    velocity0, velocity1, velocity2, velocity3, velocity4, velocity5, velocity6, velocity7, velocity8, velocity9,
    gain, attack, release, detune, damping, di_mix, mic_mix, mic2_mix,
    neck1, neck2, neck3, neck4, neck5,
    volume, bendLast, modLast, fineTune, picking, bendType, sustainType, style,
    delayWet, delayTime, delayType, flangerWet, flangerLeft, flangerRight, flangerTime, flangerType,
    strumming, compWet, compThresh,
    cc_polyphony, cc_volume, cc_release, cc_detune, cc_fineTune, cc_bendSize, cc_modSizeMin, cc_modSizeMax,
    cc_muteNotes, cc_bendLast, cc_gain, cc_bendType, cc_picking, cc_attack, cc_style, cc_di_mix, cc_mic_mix,
    cc_mic2_mix, cc_flangerWet, cc_flangerLeft, cc_flangerRight, cc_flangerTime, cc_flangerType, cc_delayWet,
    cc_strumming, cc_delayTime, cc_delayType, cc_compWet, cc_compThresh, cc_damping,
    count
};
// clang-format on
static_assert(count == 78, "the instrument has 78 parameters");
static_assert(cc_polyphony == 48, "the controller assignments start at index 48");
} // namespace Param

/** The engine's references to the processor's parameters, read through their current values. */
class ParameterRefs
{
public:
    /** The current integer value of a parameter. */
    int get(Param::Index index) const noexcept { return refs[(size_t) index]->get(); }
    juce::AudioParameterInt& operator[](Param::Index index) const noexcept { return *refs[(size_t) index]; }

    void set(Param::Index index, juce::AudioParameterInt* parameter) noexcept { refs[(size_t) index] = parameter; }
    bool isComplete() const noexcept
    {
        for (auto* p : refs)
            if (p == nullptr)
                return false;
        return true;
    }

private:
    std::array<juce::AudioParameterInt*, Param::count> refs {};
};
