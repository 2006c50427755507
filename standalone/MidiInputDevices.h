#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

/** The MIDI inputs of the system as the shell lists, switches, restores and stores them: JUCE's
    inputs, switched in a device manager, or what a test installed. */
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

    /** Brings the device manager up from a stored device setup, or with its default devices when
        there is none (JUCE's AudioDeviceManager::initialise, selecting the default device when
        the stored one fails). JUCE switches on the inputs the setup lists here: each by its
        identifier alone, else the first input of its name. */
    virtual void initialiseDeviceManager(int numInputChannels, int numOutputChannels,
                                         const juce::XmlElement* setup) = 0;
    /** The device manager's setup to store, or null when it has none (JUCE's createStateXml).
        JUCE lists there the enabled inputs and every input of the setup it loaded that is not
        present under that name and identifier. */
    virtual std::unique_ptr<juce::XmlElement> createDeviceManagerState() = 0;

    /** Called once the device manager is up: switches on exactly the inputs that a stored
        device setup's list chooses, and switches off any other. A stored input is the present
        input of its name and identifier, else the first present input of its name that no other
        stored input took. */
    void restore(const juce::XmlElement& setup);
    /** Lists in a device setup about to be stored the inputs enabled now, under their present
        identifiers, those enabled that were unplugged since, and the inputs of the stored list
        that are not present now. */
    void store(juce::XmlElement& setup);

    /** The inputs of this system for a device manager, or what a test installed with setFactory. */
    static std::unique_ptr<MidiInputDevices> create(juce::AudioDeviceManager& deviceManager);
    /** Replaces what create() makes (null restores the system's inputs). */
    static void setFactory(Factory factory);

private:
    // The list that restore read, without repeats.
    juce::Array<juce::MidiDeviceInfo> storedInputs;
};
