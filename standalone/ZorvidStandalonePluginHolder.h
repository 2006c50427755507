#pragma once

#include "processor/TamselAudioProcessor.h"
#include "standalone/DialogLookAndFeel.h"
#include "standalone/MidiInputDevices.h"
#include "standalone/SamplesDirectoryListener.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <functional>
#include <memory>

/** Sits between the computer's audio and MIDI devices and the instrument: owns the processor,
    the device manager and the player, keeps the samples directory in step between the sound,
    the settings and the process, and stores devices, input mute and state in the settings.
    Lives on the message thread, except for the device callbacks. */
class ZorvidStandalonePluginHolder : public juce::AudioIODeviceCallback,
                                     public juce::Value::Listener,
                                     public SamplesDirectoryListener
{
public:
    /** Called with the device manager before it opens a device; the device types it adds are
        then the only ones offered (tests use it; the application offers the system's). */
    using DeviceTypesSetup = std::function<void(juce::AudioDeviceManager&)>;

    /** settings (not owned) may be null: then nothing is read or stored. Opens the devices. */
    explicit ZorvidStandalonePluginHolder(juce::PropertySet* settings, const DeviceTypesSetup& addDeviceTypes = {});
    /** Deletes the processor while the devices are still open, then stores the device setup. */
    ~ZorvidStandalonePluginHolder() override;

    // SamplesDirectoryListener
    juce::String getSamplesDirectory() override;
    bool isSamplesDirectoryValid(const juce::String& directory) override;
    bool setSamplesDirectory(juce::String& directory) override;

    /** Creates the processor as the standalone wrapper does. */
    virtual void instantiateProcessor();
    /** Detaches the processor from the player and deletes it. */
    virtual void destroyProcessor();

    /** Stores the processor's state blob under "filterState". */
    void storeProcessorState();
    /** The file last chosen for a state file, or a new one in the documents folder (the home
        folder when there is no documents folder). */
    juce::File getLastStateFile() const;
    /** Remembers a chosen state file under "lastStateFile". */
    void setLastStateFile(const juce::File& chosen);

    /** Opens the Audio/MIDI settings dialog (asynchronously; returns at once). */
    void openDeviceSettingsDialog();
    /** The open settings dialog, or null. */
    juce::DialogWindow* getDeviceSettingsDialog() const { return settingsDialog.getComponent(); }

    /** Accepts only a whole state blob in the settings' base-64 form ("312." and its 416
        characters); anything else leaves `block` empty. */
    static bool decodeFilterState(const juce::String& text, juce::MemoryBlock& block);

    // AudioIODeviceCallback
    void audioDeviceIOCallbackWithContext(const float* const* inputChannelData, int numInputChannels,
                                          float* const* outputChannelData, int numOutputChannels, int numSamples,
                                          const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    // Value::Listener (shouldMuteInput)
    void valueChanged(juce::Value& value) override;

    class SettingsComponent;

    DialogLookAndFeel dialogLookAndFeel;
    juce::PropertySet* settings = nullptr;
    std::unique_ptr<TamselAudioProcessor> processor;
    juce::AudioDeviceManager deviceManager;
    juce::AudioProcessorPlayer player;
    bool processorHasPotentialFeedbackLoop = true;
    std::atomic<bool> muteInput { true };
    juce::Value shouldMuteInput;
    juce::AudioBuffer<float> emptyBuffer;
    juce::String samplesDirectory;

private:
    /** setup: the stored "audioSetup" element, or null when there is none. */
    void initialiseAudioAndState(bool enableAudioInput, const juce::XmlElement* setup);
    void storeDeviceSetup();
    /** The folder to write back at exit: the stored one while it was only unusable at start. */
    juce::String samplesDirectoryToStore();

    juce::Component::SafePointer<juce::DialogWindow> settingsDialog;
    std::unique_ptr<MidiInputDevices> midiInputs;
    // The folder named by the settings at start, and whether the user has chosen since.
    juce::String storedSamplesDirectory;
    bool userChoseSamplesDirectory = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidStandalonePluginHolder)
};
