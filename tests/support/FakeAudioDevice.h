/*
 * Provides an output-only audio device and the device type that creates it, so the application's
 * device handling can run with no hardware. The type lists one output name, "Fake Out", and no
 * inputs, and it creates a device only for that name. The device records what open is given and
 * keeps the callback passed to start. It notifies that callback on start and stop, and isPlaying
 * is true exactly while a callback is held. Nothing here ever calls the audio callback itself.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** An output-only device type with one device of three output channels that never runs by
    itself: a test drives its callback. */
class FakeAudioDevice : public juce::AudioIODevice
{
public:
    FakeAudioDevice() : juce::AudioIODevice("Fake Out", "Fake") {}

    juce::StringArray getOutputChannelNames() override { return { "Fake Output 1", "Fake Output 2", "Fake Output 3" }; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 256, 512 }; }
    int getDefaultBufferSize() override { return 512; }
    /* Input channels are ignored. A non-positive rate or buffer size falls back to 44100 and 512,
       so open(..., 0, 0) reports 44100 Hz and 512 samples. */
    juce::String open(const juce::BigInteger&, const juce::BigInteger& outputChannels, double rate,
                      int bufferSize) override
    {
        active = outputChannels;
        sampleRate = rate > 0 ? rate : 44100.0;
        blockSize = bufferSize > 0 ? bufferSize : 512;
        isOpenFlag = true;
        return {};
    }
    void close() override { isOpenFlag = false; }
    bool isOpen() override { return isOpenFlag; }
    void start(juce::AudioIODeviceCallback* cb) override
    {
        callback = cb;
        if (callback != nullptr)
            callback->audioDeviceAboutToStart(this);
    }
    /* The callback is told it stopped before it is cleared; stop without a prior start does
       nothing. */
    void stop() override
    {
        if (callback != nullptr)
            callback->audioDeviceStopped();
        callback = nullptr;
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return active; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    juce::AudioIODeviceCallback* callback = nullptr;
    juce::BigInteger active;
    double sampleRate = 44100.0;
    int blockSize = 512;
    bool isOpenFlag = false;
};

class FakeAudioDeviceType : public juce::AudioIODeviceType
{
public:
    FakeAudioDeviceType() : juce::AudioIODeviceType("Fake") {}
    void scanForDevices() override {}
    juce::StringArray getDeviceNames(bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray() : juce::StringArray("Fake Out");
    }
    int getDefaultDeviceIndex(bool) const override { return 0; }
    /* Any non-null device asked about as an output is index 0; inputs or null give -1. */
    int getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const override
    {
        return device != nullptr && ! asInput ? 0 : -1;
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    /* Any other output name yields null. */
    juce::AudioIODevice* createDevice(const juce::String& outputName, const juce::String&) override
    {
        return outputName == "Fake Out" ? new FakeAudioDevice() : nullptr;
    }
};
