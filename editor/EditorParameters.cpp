/*
 * Finds parameters by a linear scan of the processor's list and wraps writes in change gestures.
 * setIfChanged compares integer values first, so controls can call it freely on every move.
 * beginGesture and endGesture bracket slider drags, while setParameterValueById brackets a single
 * write.
 */
#include "editor/EditorParameters.h"

#include "processor/TamselAudioProcessor.h"

namespace EditorParameters
{
juce::AudioParameterInt* find(juce::AudioProcessor& processor, const juce::String& parameterId)
{
    // The first matching ID decides the result: if that parameter is not an int parameter, this
    // returns null, even when a later one would match.
    for (auto* p : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*>(p))
            if (withId->paramID == parameterId)
                return dynamic_cast<juce::AudioParameterInt*>(p);
    return nullptr;
}

int valueOf(juce::AudioProcessor& processor, const juce::String& parameterId)
{
    if (auto* p = find(processor, parameterId))
        return p->get();
    return 0;
}

void setIfChanged(TamselAudioProcessor&, juce::AudioParameterInt& parameter, int value)
{
    if (value == parameter.get())
        return;

    // The processor's parameter listener never waits for a lock, so this needs none of its
    // own (a block writing a mapped controller holds the synthesiser's locks meanwhile).
    parameter.setValueNotifyingHost(parameter.convertTo0to1((float) value));
}

void setParameterValueById(TamselAudioProcessor& processor, const juce::String& parameterId, int value)
{
    auto* p = find(processor, parameterId);
    if (p == nullptr)
        return;
    // The gesture is sent to the host even when the value is unchanged and nothing is written.
    p->beginChangeGesture();
    setIfChanged(processor, *p, value);
    p->endChangeGesture();
}

void beginGesture(juce::AudioProcessor& processor, const juce::String& parameterId)
{
    if (auto* p = find(processor, parameterId))
        p->beginChangeGesture();
}

void endGesture(juce::AudioProcessor& processor, const juce::String& parameterId)
{
    if (auto* p = find(processor, parameterId))
        p->endChangeGesture();
}
} // namespace EditorParameters
