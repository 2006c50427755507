#include "engine/TamselSynthesiser.h"

TamselSynthesiser::TamselSynthesiser()
{
    setMinimumRenderingSubdivisionSize(32, false);
    setNoteStealingEnabled(true);
}

TamselSynthesiser::~TamselSynthesiser() = default;

void TamselSynthesiser::resetVoices()
{
    const juce::ScopedLock sl(lock);
    sustainHold = false;
    for (auto* voice : voices)
        voice->stopNote(1.0f, false);
    wheelPosition = 0.5;
    bendAmount = 0.0;
    modulation = 0.0;
}
