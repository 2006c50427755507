#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

/** The MIDI inputs of the system as the shell lists and switches them: JUCE's inputs, switched
    in a device manager, or what a test installed. */
class MidiInputDevices
{
public:
    using Factory = std::function<std::unique_ptr<MidiInputDevices>(juce::AudioDeviceManager&)>;

    virtual ~MidiInputDevices() = default;

    /** The inputs present now. */
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableDevices() = 0;
    /** Whether the device manager receives from this input. */
    virtual bool isEnabled(const juce::String& identifier) = 0;
    /** Starts or stops receiving from this input. */
    virtual void setEnabled(const juce::String& identifier, bool enabled) = 0;

    /** Enables each input that a stored device setup lists (found by identifier, else by name)
        and that is present but not yet enabled. */
    void enableStored(const juce::XmlElement& setup);
    /** Adds to a device setup about to be stored the enabled inputs it does not list yet. */
    void addEnabledTo(juce::XmlElement& setup);

    /** The inputs of this system for a device manager, or what a test installed with setFactory. */
    static std::unique_ptr<MidiInputDevices> create(juce::AudioDeviceManager& deviceManager);
    /** Replaces what create() makes (null restores the system's inputs). */
    static void setFactory(Factory factory);
};
