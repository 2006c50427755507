#pragma once

#include "standalone/SamplesDirectoryListener.h"
#include "standalone/ShellDialogs.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class BluetoothMidiPairing;

/** The device part of the Audio/MIDI settings dialog: device type, the settings panel of that
    type, the MIDI inputs, Bluetooth MIDI pairing, an optional MIDI output and the (hidden)
    samples-directory row. Refreshes itself on every device change and once a second. */
class ZorvidAudioDeviceSelectorComponent : public juce::Component, public juce::ChangeListener, public juce::Timer
{
public:
    /** samplesDirectoryListener may be null: then the samples-directory action does nothing. */
    ZorvidAudioDeviceSelectorComponent(juce::AudioDeviceManager& deviceManager, int minInputChannels,
                                       int maxInputChannels, int minOutputChannels, int maxOutputChannels,
                                       bool showMidiInputOptions, bool showMidiOutputSelector,
                                       bool showChannelsAsStereoPairs, bool hideAdvancedOptionsWithButton,
                                       SamplesDirectoryListener* samplesDirectoryListener);
    ~ZorvidAudioDeviceSelectorComponent() override;

    int getItemHeight() const noexcept { return itemHeight; }

    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    /** Asks for a new samples directory and applies it (the "..." button). */
    void chooseSamplesDirectory();

    class ZorvidMidiInputSelectorComponentListBox;

    juce::AudioDeviceManager& deviceManager;
    SamplesDirectoryListener* samplesDirectoryListener;

    std::unique_ptr<juce::ComboBox> deviceTypeDropDown;
    std::unique_ptr<juce::Label> deviceTypeDropDownLabel;
    std::unique_ptr<juce::Component> audioDeviceSettingsComp;
    juce::String audioDeviceSettingsCompType;
    const int itemHeight = 24;
    const int minOutputChannels, maxOutputChannels, minInputChannels, maxInputChannels;
    const bool showChannelsAsStereoPairs;
    const bool hideAdvancedOptionsWithButton;
    juce::Array<juce::MidiDeviceInfo> currentMidiOutputs;
    std::unique_ptr<ZorvidMidiInputSelectorComponentListBox> midiInputsList;
    std::unique_ptr<juce::ComboBox> midiOutputSelector;
    std::unique_ptr<juce::Label> midiInputsLabel, midiOutputLabel;
    std::unique_ptr<juce::TextButton> bluetoothButton;
    std::unique_ptr<juce::Label> samplesDirectoryLabel;
    std::unique_ptr<juce::TextButton> samplesDirectoryButton;
    std::unique_ptr<juce::TextEditor> samplesDirectoryEditor;
    std::unique_ptr<juce::Label> samplesDirectoryNote;

private:
    void updateDeviceType();
    void updateMidiOutput();
    void updateAllControls();
    void handleBluetoothButton();
    void applyChosenSamplesDirectory(const juce::File& chosenFolder);

    std::unique_ptr<BluetoothMidiPairing> bluetoothPairing;
    std::unique_ptr<ShellDialogs> dialogs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidAudioDeviceSelectorComponent)
};
