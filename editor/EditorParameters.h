#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TamselAudioProcessor;

/** How the editor reaches the processor's integer parameters by ID. Writes keep the
    processor's lock order and change a parameter only when its integer value differs, so an
    unchanged control never notifies anyone. */
namespace EditorParameters
{
/** The first parameter with the ID (exact comparison), or null. */
juce::AudioParameterInt* find(juce::AudioProcessor& processor, const juce::String& parameterId);

/** The parameter's integer value; 0 when no parameter has the ID. */
int valueOf(juce::AudioProcessor& processor, const juce::String& parameterId);

/** The integer value of a parameter found before; 0 for none. */
inline int valueOf(const juce::AudioParameterInt* parameter) noexcept
{
    return parameter != nullptr ? parameter->get() : 0;
}

/** Sets the parameter to v (snapped into its range) and notifies its listeners, only when
    v differs from its integer value. */
void setIfChanged(TamselAudioProcessor& processor, juce::AudioParameterInt& parameter, int value);

/** Finds the parameter, then begin gesture, set (only when changed), end gesture; nothing
    at all when no parameter has the ID. */
void setParameterValueById(TamselAudioProcessor& processor, const juce::String& parameterId, int value);

/** Begins or ends a change gesture on the parameter, when it exists. */
void beginGesture(juce::AudioProcessor& processor, const juce::String& parameterId);
void endGesture(juce::AudioProcessor& processor, const juce::String& parameterId);

/** A control position as a parameter value: truncated toward zero. */
inline int truncated(double controlValue) noexcept
{
    return (int) controlValue;
}
} // namespace EditorParameters
