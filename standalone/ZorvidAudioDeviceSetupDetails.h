#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** What a settings panel needs to know about the selector that built it. */
struct ZorvidAudioDeviceSetupDetails
{
    juce::AudioDeviceManager* manager;
    int minNumInputChannels, maxNumInputChannels;
    int minNumOutputChannels, maxNumOutputChannels;
    bool useStereoPairs;
};
