#pragma once

#include "standalone/ZorvidAudioDeviceSetupDetails.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Builds the device, channel, rate and buffer-size rows of one device type, filled from the
    device manager and kept up to date with it. Laid out inside a ZorvidAudioDeviceSelectorComponent. */
std::unique_ptr<juce::Component> createZorvidAudioDeviceSettingsPanel(juce::AudioIODeviceType& type,
                                                                      const ZorvidAudioDeviceSetupDetails& details,
                                                                      bool hideAdvancedOptionsWithButton);
