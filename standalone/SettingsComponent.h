#pragma once

#include "standalone/ZorvidAudioDeviceSelectorComponent.h"
#include "standalone/ZorvidStandalonePluginHolder.h"

/** The Audio/MIDI settings dialog's content: the device selector, and the input-mute row for
    processors that could feed their output back into their input. */
class ZorvidStandalonePluginHolder::SettingsComponent : public juce::Component
{
public:
    SettingsComponent(ZorvidStandalonePluginHolder& owner, int maxAudioInputChannels, int maxAudioOutputChannels);

    void paint(juce::Graphics& g) override;
    void resized() override;

    ZorvidStandalonePluginHolder& owner;
    ZorvidAudioDeviceSelectorComponent deviceSelector;
    juce::Label shouldMuteLabel;
    juce::ToggleButton shouldMuteButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SettingsComponent)
};
