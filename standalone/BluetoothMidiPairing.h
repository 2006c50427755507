#pragma once

#include <functional>
#include <memory>

/** The system's Bluetooth MIDI pairing window, where the platform has one. */
class BluetoothMidiPairing
{
public:
    virtual ~BluetoothMidiPairing() = default;

    /** Whether this platform can pair Bluetooth MIDI devices at all. */
    virtual bool isAvailable() = 0;
    /** Opens the pairing window; paired devices then appear as MIDI inputs. */
    virtual bool open() = 0;

    /** JUCE's pairing dialogue, or what a test installed with setFactory. */
    static std::unique_ptr<BluetoothMidiPairing> create();
    /** Replaces what create() makes (null restores JUCE's). */
    static void setFactory(std::function<std::unique_ptr<BluetoothMidiPairing>()> factory);
};
