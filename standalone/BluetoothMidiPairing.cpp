/*
 * Makes the Bluetooth MIDI pairing object: create returns what an installed factory builds, else a
 * wrapper that forwards to JUCE's pairing dialogue.
 */
#include "standalone/BluetoothMidiPairing.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace
{
class JuceBluetoothMidiPairing : public BluetoothMidiPairing
{
public:
    bool isAvailable() override { return juce::BluetoothMidiDevicePairingDialogue::isAvailable(); }
    bool open() override { return juce::BluetoothMidiDevicePairingDialogue::open(); }
};

std::function<std::unique_ptr<BluetoothMidiPairing>()>& factory()
{
    // A function-local static, so it exists on first use, empty until setFactory; an empty
    // function sends create to JUCE's dialogue.
    static std::function<std::unique_ptr<BluetoothMidiPairing>()> f;
    return f;
}
} // namespace

std::unique_ptr<BluetoothMidiPairing> BluetoothMidiPairing::create()
{
    if (factory())
        return factory()();
    return std::make_unique<JuceBluetoothMidiPairing>();
}

void BluetoothMidiPairing::setFactory(std::function<std::unique_ptr<BluetoothMidiPairing>()> f)
{
    factory() = std::move(f);
}
