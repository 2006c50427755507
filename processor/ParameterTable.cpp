/*
 * Lists every plug-in parameter once, with its id, display name, a flag named
 * hiddenFromAutomation, its range and its default, and builds the JUCE parameters from that list.
 * An entry's position in the table is its Param::Index, so the order here must follow that
 * enumeration. findParameterIndex maps an id back to that position. OwnedParameterSet creates one
 * parameter per entry, owns it and registers its pointer in refs under the same index.
 */
#include "processor/ParameterTable.h"

// Entries are positional: "polyphony" is index 0, with range 1 to 64 and default 30. More entries
// than Param::count do not compile, and inserting one shifts every later index.
const std::array<ParameterSpec, Param::count> parameterSpecs { {
    { "polyphony", "Polyphony", false, 1, 64, 30 },
    { "bendSize", "Bend Size", false, 1, 12, 1 },
    { "modSizeMin", "Mod Size Min", false, 0, 100, 0 },
    { "modSizeMax", "Mod Size Max", false, 0, 100, 0 },
    { "highPerformaceMode", "High Performace Mode", true, 0, 1, 0 },
    { "muteNotes", "Mute Notes", false, 0, 1, 0 },
    { "velocity0", "Velocity Map 0", true, 0, 100, 12 },
    { "velocity1", "Velocity Map 1", true, 0, 100, 14 },
    { "velocity2", "Velocity Map 2", true, 0, 100, 18 },
    { "velocity3", "Velocity Map 3", true, 0, 100, 22 },
    { "velocity4", "Velocity Map 4", true, 0, 100, 32 },
    { "velocity5", "Velocity Map 5", true, 0, 100, 64 },
    { "velocity6", "Velocity Map 6", true, 0, 100, 80 },
    { "velocity7", "Velocity Map 7", true, 0, 100, 88 },
    { "velocity8", "Velocity Map 8", true, 0, 100, 90 },
    { "velocity9", "Velocity Map 9", true, 0, 100, 100 },
    { "gain", "Gain", false, 0, 100, 50 },
    { "attack", "Note Attack", false, 0, 100, 11 },
    { "release", "Note Release", false, 0, 100, 25 },
    { "detune", "Detune", false, 0, 100, 1 },
    { "damping", "Damping", false, 0, 100, 75 },
    { "di_mix", "DI Mix", false, 0, 100, 40 },
    { "mic_mix", "MIC Direct Mix", false, 0, 100, 100 },
    { "mic2_mix", "MIC Ambient Mix", false, 0, 100, 35 },
    { "neck1", "Neck 1", true, 0, 8, 0 },
    { "neck2", "Neck 2", true, 0, 8, 0 },
    { "neck3", "Neck 3", true, 0, 8, 0 },
    { "neck4", "Neck 4", true, 0, 8, 0 },
    { "neck5", "Neck 5", true, 0, 8, 0 },
    { "volume", "Volume", false, 0, 100, 50 },
    { "bendLast", "Bend Last", false, 1, 5, 1 },
    { "modLast", "Mod Last", false, 1, 5, 5 },
    { "fineTune", "Fine Tune", false, -50, 50, 0 },
    { "picking", "Picking", false, 1, 4, 1 },
    { "bendType", "Bend Type", false, 1, 2, 2 },
    { "sustainType", "Sustain Type", true, 1, 2, 1 },
    { "style", "Playing Style", false, 1, 3, 1 },
    { "delayWet", "Delay Wet", false, 0, 100, 20 },
    { "delayTime", "Delay Time", false, 0, 100, 45 },
    { "delayType", "Delay Type", false, 0, 100, 0 },
    { "flangerWet", "Flanger Wet", false, 0, 100, 0 },
    { "flangerLeft", "Flanger Left", false, 0, 100, 38 },
    { "flangerRight", "Flanger Right", false, 0, 100, 60 },
    { "flangerTime", "Flanger Time", false, 0, 100, 0 },
    { "flangerType", "Flanger Type", false, 0, 100, 0 },
    { "strumming", "Strumming Offset", false, 0, 50, 0 },
    { "compWet", "Compressor Wet", false, 0, 13, 0 },
    { "compThresh", "Compressor Thresh", false, -60, 12, 0 },
    { "cc_polyphony", "MIDI CC: Polyphony", true, 0, 200, 0 },
    { "cc_volume", "MIDI CC: Volume", true, 0, 200, 16 },
    { "cc_release", "MIDI CC: Release", true, 0, 200, 14 },
    { "cc_detune", "MIDI CC: Detune", true, 0, 200, 15 },
    { "cc_fineTune", "MIDI CC: Fine Tune", true, 0, 200, 26 },
    { "cc_bendSize", "MIDI CC: Bend Size", true, 0, 200, 19 },
    { "cc_modSizeMin", "MIDI CC: Min Harmonic", true, 0, 200, 17 },
    { "cc_modSizeMax", "MIDI CC: Max Harmonic", true, 0, 200, 18 },
    { "cc_muteNotes", "MIDI CC: Mute Notes", true, 0, 200, 0 },
    { "cc_bendLast", "MIDI CC: Bend Last", true, 0, 200, 0 },
    { "cc_gain", "MIDI CC: Gain", true, 0, 200, 25 },
    { "cc_bendType", "MIDI CC: Bend Type", true, 0, 200, 0 },
    { "cc_picking", "MIDI CC: Picking", true, 0, 200, 0 },
    { "cc_attack", "MIDI CC: Attack", true, 0, 200, 0 },
    { "cc_style", "MIDI CC: Style", true, 0, 200, 22 },
    { "cc_di_mix", "MIDI CC: DI", true, 0, 200, 27 },
    { "cc_mic_mix", "MIDI CC: MIC", true, 0, 200, 28 },
    { "cc_mic2_mix", "MIDI CC: MIC Ambient", true, 0, 200, 29 },
    { "cc_flangerWet", "MIDI CC: Flanger Wet", true, 0, 200, 20 },
    { "cc_flangerLeft", "MIDI CC: Flanger L", true, 0, 200, 0 },
    { "cc_flangerRight", "MIDI CC: Flanger R", true, 0, 200, 0 },
    { "cc_flangerTime", "MIDI CC: Flanger TM", true, 0, 200, 0 },
    { "cc_flangerType", "MIDI CC: Flanger TP", true, 0, 200, 0 },
    { "cc_delayWet", "MIDI CC: Delay Wet", true, 0, 200, 21 },
    { "cc_strumming", "MIDI CC: Strumming", true, 0, 200, 23 },
    { "cc_delayTime", "MIDI CC: Delay TM", true, 0, 200, 0 },
    { "cc_delayType", "MIDI CC: Delay TP", true, 0, 200, 0 },
    { "cc_compWet", "MIDI CC: Comp Wet", true, 0, 200, 0 },
    { "cc_compThresh", "MIDI CC: Comp Thresh", true, 0, 200, 0 },
    { "cc_damping", "MIDI CC: Damping", true, 0, 200, 24 },
} };

// A linear, exact, case-sensitive search that returns the first matching position; "gain" gives
// 16, and an unknown id gives -1.
int findParameterIndex(const juce::String& parameterId) noexcept
{
    for (size_t i = 0; i < parameterSpecs.size(); ++i)
        if (parameterId == parameterSpecs[i].id)
            return (int) i;
    return -1;
}

// Uses version 1, the same as the plain branch of createParameter, so both kinds of parameter
// carry identical ids.
AudioParameterIntAuto::AudioParameterIntAuto(const juce::String& parameterId, const juce::String& name, int minimum,
                                             int maximum, int defaultValue)
    : juce::AudioParameterInt(juce::ParameterID { parameterId, 1 }, name, minimum, maximum, defaultValue)
{
}

// The flag only picks the class; id, name, range and default pass unchanged, and the caller takes
// ownership.
std::unique_ptr<juce::AudioParameterInt> createParameter(const ParameterSpec& spec)
{
    if (spec.hiddenFromAutomation)
        return std::make_unique<AudioParameterIntAuto>(spec.id, spec.name, spec.minimum, spec.maximum,
                                                       spec.defaultValue);
    return std::make_unique<juce::AudioParameterInt>(juce::ParameterID { spec.id, 1 }, spec.name, spec.minimum,
                                                     spec.maximum, spec.defaultValue);
}

// parameters keeps ownership; refs receives raw pointers into it under the same index, so they
// stay valid as long as this set holds them.
OwnedParameterSet::OwnedParameterSet()
{
    for (size_t i = 0; i < parameterSpecs.size(); ++i)
    {
        parameters[i] = createParameter(parameterSpecs[i]);
        refs.set((Param::Index) i, parameters[i].get());
    }
}

// index must be below Param::count, since it is not checked. Assigning an int goes through
// AudioParameterInt's assignment, which notifies the host only when the value changes.
void OwnedParameterSet::setValue(Param::Index index, int value)
{
    *parameters[(size_t) index] = value;
}
