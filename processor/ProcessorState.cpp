/*
 * Saves and restores the plugin state as a flat run of 32-bit integers: the parameters in
 * blobOrder, then the current program. Restoring reads the same order, turns each missing value
 * into 0, clamps the program, and rebuilds the note map and DSP values under the render lock
 * before updating the editor's live display.
 */
#include "processor/TamselAudioProcessor.h"

#include <cstring>

namespace
{
// The 77 stored parameters in blob order; the program index follows them.
// `cc_strumming` is not stored.
constexpr Param::Index blobOrder[] = {
    Param::bendSize,       Param::modSizeMin,      Param::modSizeMax,     Param::highPerformaceMode,
    Param::muteNotes,      Param::velocity0,       Param::velocity1,      Param::velocity2,
    Param::velocity3,      Param::velocity4,       Param::velocity5,      Param::velocity6,
    Param::velocity7,      Param::velocity8,       Param::velocity9,      Param::gain,
    Param::attack,         Param::release,         Param::detune,         Param::damping,
    Param::neck1,          Param::neck2,           Param::neck3,          Param::neck4,
    Param::neck5,          Param::volume,          Param::bendLast,       Param::modLast,
    Param::fineTune,       Param::picking,         Param::bendType,       Param::polyphony,
    Param::sustainType,    Param::style,           Param::delayWet,       Param::delayTime,
    Param::delayType,      Param::flangerWet,      Param::flangerLeft,    Param::flangerRight,
    Param::flangerTime,    Param::flangerType,     Param::strumming,      Param::compWet,
    Param::compThresh,     Param::cc_polyphony,    Param::cc_volume,      Param::cc_release,
    Param::cc_detune,      Param::cc_fineTune,     Param::cc_bendSize,    Param::cc_modSizeMin,
    Param::cc_modSizeMax,  Param::cc_muteNotes,    Param::cc_bendLast,    Param::cc_gain,
    Param::cc_bendType,    Param::cc_picking,      Param::cc_attack,      Param::cc_style,
    Param::cc_di_mix,      Param::cc_mic_mix,      Param::cc_mic2_mix,    Param::cc_flangerWet,
    Param::cc_flangerLeft, Param::cc_flangerRight, Param::cc_flangerTime, Param::cc_flangerType,
    Param::cc_delayWet,    Param::cc_delayTime,    Param::cc_delayType,   Param::cc_compWet,
    Param::cc_compThresh,  Param::cc_damping,      Param::di_mix,         Param::mic_mix,
    Param::mic2_mix,
};
// Ties the order list to kStateInts, so a parameter added to one but not the other stops the build
// instead of shifting every later value in saved states.
static_assert(sizeof(blobOrder) / sizeof(blobOrder[0]) == TamselAudioProcessor::kStateInts - 1,
              "the blob holds 77 parameters and the program");
} // namespace

void TamselAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    updateDspParameters();

    juce::MemoryOutputStream out(destData, true);
    // Each value goes out as the four bytes of an int32_t in the machine's own byte order, with no
    // header or size field.
    auto writeNative = [&out](int32_t v) { out.write(&v, sizeof(v)); };

    for (auto index : blobOrder)
        writeNative(synthesiser.parameters.get(index));
    writeNative(currentProgram.load());
    out.flush();
}

void TamselAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // A null pointer or a size of zero or less becomes an empty stream, so every read below yields
    // 0.
    const size_t size = (data != nullptr && sizeInBytes > 0) ? (size_t) sizeInBytes : 0;
    juce::MemoryInputStream in(data, size, false);

    auto readNative = [&in]()
    {
        int32_t v = 0;
        // A short blob gives 0 for each missing value instead of stopping. Example: a 40-byte blob
        // fills the first 10 parameters in blobOrder, and the rest and the program become 0.
        if (in.read(&v, sizeof(v)) < (int) sizeof(v))
            v = 0;
        return v;
    };

    int32_t program = 0;
    {
        // Every change runs the parameter listener at once; the render lock first keeps
        // the lock order of the audio thread.
        const juce::ScopedLock renderScope(synthesiser.renderLock);

        for (auto index : blobOrder)
            setIntParameter(index, readNative());
        // Only the programs that exist: the editor and the state written back rely on it.
        program = juce::jlimit<int32_t>(0, kCustomProgram, readNative());

        // A restored custom program leaves lastFactoryProgram as it was.
        currentProgram = program;
        if (program != kCustomProgram)
            lastFactoryProgram = program;

        // Rebuilt from the restored values while no block can run.
        if (sound != nullptr)
            sound->buildNoteMap();
        updateDspParameters();
    }

    // The live displays follow the mode just restored, not the one it replaced.
    const bool animate = synthesiser.parameters.get(Param::highPerformaceMode) == 0;
    // Taken after the render scope closes; the editor pointer is used only under the editor lock.
    const juce::ScopedLock editorScope(editorLock);
    if (editorAccess != nullptr)
        editorAccess->setLiveDisplay(animate);
}
