#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

/** The MIDI inputs of the system as the shell lists, switches, restores and stores them: JUCE's
    inputs, switched in a device manager, or what a test installed. Every object made for one
    device manager shares the user's choice of inputs: the plug-in holder restores and stores it,
    the settings dialog's list changes it. */
class MidiInputDevices
{
public:
    using Factory = std::function<std::unique_ptr<MidiInputDevices>(juce::AudioDeviceManager&)>;

    virtual ~MidiInputDevices() = default;

    /** The inputs present now. */
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableDevices() = 0;
    /** The inputs the device manager receives from, each under the name and identifier it had
        when it was opened: an input unplugged since stays open, and another device may hold its
        identifier now. */
    virtual juce::Array<juce::MidiDeviceInfo> getOpenInputs() = 0;
    /** Opens and starts whatever input is present at this identifier, or closes the input open
        there (JUCE's setMidiInputDeviceEnabled: nothing changes where one is open already). */
    virtual void setOpen(const juce::String& identifier, bool open) = 0;

    /** Brings the device manager up from a stored device setup, or with its default devices when
        there is none (JUCE's AudioDeviceManager::initialise, selecting the default device when
        the stored one fails). JUCE opens the inputs the setup lists here: each by its identifier
        alone, else the first input of its name. */
    virtual void initialiseDeviceManager(int numInputChannels, int numOutputChannels,
                                         const juce::XmlElement* setup) = 0;
    /** The device manager's setup to store, or null when it has none (JUCE's createStateXml). */
    virtual std::unique_ptr<juce::XmlElement> createDeviceManagerState() = 0;

    /** Whether the device manager receives from this present input: an input is open under its
        name and identifier. */
    bool isEnabled(const juce::MidiDeviceInfo& input);
    /** Switches a present input on or off as the user ticks or unticks it, and makes that the
        user's choice: an untick always leaves it, a tick joins it only when the input is on
        afterwards. Nothing happens to an input that is not present. */
    void setEnabled(const juce::MidiDeviceInfo& input, bool enabled);

    /** Called once the device manager is up: a stored device setup's list becomes the user's
        choice, and exactly the present inputs it chooses are switched on. A chosen input is the
        present input of its name and identifier, else the first present input of its name that
        no other chosen input took. */
    void restore(const juce::XmlElement& setup);
    /** Lists in a device setup about to be stored the user's choice: each input under the
        identifier it had when last seen. An input leaves it only when the user unticks it, not
        when it is absent or unplugged. */
    void store(juce::XmlElement& setup);

    /** The inputs of this system for a device manager, or what a test installed with setFactory. */
    static std::unique_ptr<MidiInputDevices> create(juce::AudioDeviceManager& deviceManager);
    /** Replaces what create() makes (null restores the system's inputs). */
    static void setFactory(Factory factory);

private:
    struct Choice;
    static std::shared_ptr<Choice> choiceFor(const juce::AudioDeviceManager& deviceManager);

    /** Switches a present input on or off, whatever the user chose. */
    void switchInput(const juce::MidiDeviceInfo& input, bool on);

    std::shared_ptr<Choice> choice;
};
