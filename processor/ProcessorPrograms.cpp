/*
 * Provides the factory programs, whose values come from a table with one row per parameter and one
 * column per program, plus a custom entry that changes nothing. setCurrentProgram walks
 * programSteps, taking each value from the step's table row for the chosen column or from its
 * constant. applyStartValues walks the same steps with each startValue. Both write under the
 * render lock and then push the effect values to the DSP through updateDspParameters.
 */
#include "processor/TamselAudioProcessor.h"

// The last entry names the custom program, for which setCurrentProgram writes no parameter values.
const char* const TamselAudioProcessor::presetNames[TamselAudioProcessor::kNumPrograms] = {
    "[00] STRUMMING",      "[01] JAZZ",         "[02] AMBIENT",    "[03] THE BASS RANGE", "[04] ARPEGIOS",
    "[05] ACOUSTIC DREAM", "[06] DELAYED",      "[07] PROGGY WET", "[08] LOW END",        "[09] THE UNPRECISE",
    "[10] BRIGHT PICK",    "[11] AMBIENT PICK", "[12] EVER GREEN", "<CUSTOM PRESET>",
};

// One row per parameter, one column per factory program.
const int32_t TamselAudioProcessor::presetParameterTable[kPresetRows * kFactoryPrograms] = {
    100, 100, 70,  100, 100, 100, 76,  80,  100, 90,  50,  78,  100, // volume
    0,   100, 30,  9,   34,  30,  25,  40,  7,   30,  0,   15,  14,  // attack
    22,  78,  66,  22,  81,  66,  78,  22,  78,  66,  78,  22,  78,  // release
    4,   0,   0,   0,   0,   0,   4,   0,   2,   0,   0,   0,   0,   // detune
    1,   2,   2,   12,  2,   1,   2,   1,   2,   2,   2,   2,   2,   // bendSize
    1,   5,   5,   5,   5,   5,   1,   5,   1,   5,   5,   5,   1,   // bendLast
    0,   0,   0,   7,   0,   0,   1,   0,   8,   3,   2,   2,   0,   // neck1
    0,   0,   0,   7,   0,   0,   1,   0,   0,   3,   3,   2,   0,   // neck2
    0,   0,   0,   7,   0,   0,   1,   0,   0,   3,   2,   2,   0,   // neck3
    0,   0,   0,   7,   0,   0,   1,   0,   0,   3,   4,   2,   0,   // neck4
    0,   0,   0,   7,   0,   0,   1,   0,   8,   3,   4,   2,   0,   // neck5
    1,   1,   1,   1,   1,   1,   2,   1,   1,   1,   2,   2,   1,   // style
    100, 75,  75,  75,  75,  75,  75,  75,  75,  75,  75,  75,  75,  // damping
    7,   9,   21,  22,  0,   7,   24,  7,   21,  20,  24,  48,  15,  // delayWet
    10,  10,  42,  95,  45,  10,  10,  10,  72,  42,  50,  95,  15,  // delayTime
    0,   0,   50,  64,  0,   0,   0,   0,   0,   50,  68,  64,  0,   // delayType
    2,   4,   53,  53,  26,  41,  4,   2,   4,   53,  70,  30,  5,   // flangerWet
    40,  40,  66,  22,  38,  40,  40,  40,  40,  66,  40,  40,  40,  // flangerLeft
    52,  52,  39,  52,  60,  52,  52,  52,  52,  39,  52,  52,  52,  // flangerRight
    13,  13,  13,  28,  0,   11,  13,  13,  13,  13,  5,   81,  13,  // flangerTime
    0,   0,   0,   31,  0,   0,   0,   0,   0,   0,   100, 31,  0,   // flangerType
    0,   30,  69,  100, 30,  14,  100, 30,  30,  72,  70,  100, 0,   // di_mix
    92,  100, 100, 100, 100, 92,  100, 100, 100, 100, 100, 90,  100, // mic_mix
    45,  64,  100, 42,  61,  74,  62,  45,  45,  90,  67,  80,  25,  // mic2_mix
};

namespace
{
// A program or the start values set these parameters in this order: each step takes
// its value from a table row (fromRow >= 0) or is the constant.
struct ProgramStep
{
    Param::Index parameter;
    int fromRow;
    int constant;
    // The value applyStartValues writes, whatever program is chosen. Example: for attack, program
    // 2 reads row 1, column 2, giving 30, while the start value is 11.
    int startValue;
};

// Steps with fromRow -1 give every program the same value, such as polyphony 30 and modSizeMax
// 100. Start values equal table column 0 except for attack (11 against 0) and damping (75 against
// 100).
constexpr ProgramStep programSteps[] = {
    { Param::polyphony, -1, 30, 30 },   { Param::volume, 0, 0, 100 },      { Param::strumming, -1, 0, 0 },
    { Param::attack, 1, 0, 11 },        { Param::release, 2, 0, 22 },      { Param::detune, 3, 0, 4 },
    { Param::bendSize, 4, 0, 1 },       { Param::modSizeMin, -1, 0, 0 },   { Param::modSizeMax, -1, 100, 100 },
    { Param::bendLast, 5, 0, 1 },       { Param::modLast, -1, 5, 5 },      { Param::neck1, 6, 0, 0 },
    { Param::neck2, 7, 0, 0 },          { Param::neck3, 8, 0, 0 },         { Param::neck4, 9, 0, 0 },
    { Param::neck5, 10, 0, 0 },         { Param::style, 11, 0, 1 },        { Param::damping, 12, 0, 75 },
    { Param::picking, -1, 1, 1 },       { Param::delayWet, 13, 0, 7 },     { Param::delayTime, 14, 0, 10 },
    { Param::delayType, 15, 0, 0 },     { Param::flangerWet, 16, 0, 2 },   { Param::flangerLeft, 17, 0, 40 },
    { Param::flangerRight, 18, 0, 52 }, { Param::flangerTime, 19, 0, 13 }, { Param::flangerType, 20, 0, 0 },
    { Param::compWet, -1, 0, 0 },       { Param::compThresh, -1, 0, 0 },   { Param::di_mix, 21, 0, 0 },
    { Param::mic_mix, 22, 0, 92 },      { Param::mic2_mix, 23, 0, 45 },
};
} // namespace

int TamselAudioProcessor::getNumPrograms()
{
    return kNumPrograms;
}

int TamselAudioProcessor::getCurrentProgram()
{
    // Read with load(), without the render lock that setCurrentProgram holds when it writes the
    // value.
    return currentProgram.load();
}

const juce::String TamselAudioProcessor::getProgramName(int index)
{
    if (index < 0 || index >= kNumPrograms)
        return presetNames[kCustomProgram];
    return presetNames[index];
}

void TamselAudioProcessor::changeProgramName(int, const juce::String&)
{
}

void TamselAudioProcessor::setCurrentProgram(int index)
{
    // Out-of-range indices are clamped, not rejected: -1 selects program 0 and anything above the
    // custom index selects the custom program.
    const int program = juce::jlimit(0, kCustomProgram, index);

    // A factory program stops the demo and silences the voices before its values change; the
    // custom program leaves playback alone.
    if (program != kCustomProgram)
        stopDemoAndSilence();

    {
        // Parameter listeners run while JUCE holds the parameter's own lock; holding the
        // render lock first keeps the order the audio thread uses.
        const juce::ScopedLock renderScope(synthesiser.renderLock);

        // Example: program 3 writes volume from row 0, column 3, giving 100, and bendSize from row
        // 4, column 3, giving 12.
        if (program != kCustomProgram)
            for (const auto& step : programSteps)
                setIntParameter(step.parameter,
                                step.fromRow >= 0 ? presetParameterTable[step.fromRow * kFactoryPrograms + program]
                                                  : step.constant);

        // Runs for the custom program too, so choosing it still pushes the current effect values
        // to the chains.
        updateDspParameters();

        // Without a sound both steps are skipped, and lastFactoryProgram keeps its earlier value.
        if (program != kCustomProgram && sound != nullptr)
        {
            sound->buildNoteMap();
            lastFactoryProgram = program;
        }
        currentProgram = program;
    }
}

void TamselAudioProcessor::stopDemoAndSilence()
{
    midiPlayer.stopPlaying();
    synthesiser.allNotesOff(0, true);
    demoPlaying = false;
    synthesiser.resetVoices();
    // With muteNotes on, the mute state the player saved is restored; otherwise notes are unmuted.
    synthesiser.notesMuted =
        synthesiser.parameters.get(Param::muteNotes) != 0 ? midiPlayer.savedNotesMuted.load() : false;
}

void TamselAudioProcessor::applyStartValues()
{
    const juce::ScopedLock renderScope(synthesiser.renderLock);
    for (const auto& step : programSteps)
        setIntParameter(step.parameter, step.startValue);
    updateDspParameters();
}

void TamselAudioProcessor::setIntParameter(Param::Index index, int value)
{
    // The single write path used by programs, start values and restored state.
    synthesiser.parameters[index] = value;
}
