#pragma once

#include "engine/Parameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

class TamselProcessorCallbacks;

/** JUCE's synthesiser with the instrument's note handling. Two recursive locks, always
    taken in this order: renderLock (held by the processor for a whole block), then JUCE's lock. */
class TamselSynthesiser : public juce::Synthesiser
{
public:
    TamselSynthesiser();
    ~TamselSynthesiser() override;

    /** Releases every voice (each decays with its release) and resets wheel, bend and modulation. */
    void resetVoices();

    juce::CriticalSection renderLock;

    TamselProcessorCallbacks* callbacks = nullptr;
    ParameterRefs parameters;

    double wheelPosition = 0.5;
    double bendAmount = 0.0;
    double modulation = 0.0;
    bool sustainHold = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TamselSynthesiser)
};
