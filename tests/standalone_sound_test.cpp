// A note from a MIDI input through the holder's device callback to the output.

#include "processor/ConsentMarkers.h"
#include "standalone/ZorvidStandalonePluginHolder.h"

#include "support/FakeAudioDevice.h"
#include "support/ShellFixture.h"

#include <gtest/gtest.h>

using shell_test::ShellFixture;

// A MIDI note-on is fed to the holder's player, then 80 blocks are pulled through the holder's
// device callback, with the holder first started on a fake two-output device. Sound must reach
// both channels when the consent marker exists in the default folder, and nothing at all when the
// marker is deleted.
TEST(StandaloneSound, MidiInputNotePlaysOnceConsentIsGiven)
{
    const struct
    {
        bool consent;
        const char* why;
    } cases[] = {
        { true, "consent recorded: the note sounds" },
        { false, "no consent: no note sounds" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ShellFixture f;
        if (! c.consent)
            juce::File(f.defaultFolder).getChildFile(ConsentMarkers::kAccepted).deleteFile();
        ZorvidStandalonePluginHolder holder(nullptr);
        holder.deviceManager.closeAudioDevice(); // only the fake device drives the holder

        FakeAudioDevice device;
        juce::BigInteger outputs;
        outputs.setRange(0, 2, true);
        // An empty error string means the open succeeded.
        ASSERT_EQ(device.open({}, outputs, 44100.0, 512), juce::String());
        holder.audioDeviceAboutToStart(&device);

        auto note = juce::MidiMessage::noteOn(1, 40, (juce::uint8) 100);
        // The timestamp is in seconds, taken from the hi-res millisecond counter.
        note.setTimeStamp(juce::Time::getMillisecondCounterHiRes() * 0.001);
        holder.player.handleIncomingMidiMessage(nullptr, note);

        juce::AudioBuffer<float> out(2, 512);
        float peak[2] = {};
        // 80 blocks of 512 frames are 40,960 frames, about 0.93 s at 44,100 Hz, for the note to
        // show.
        for (int block = 0; block < 80; ++block)
        {
            out.clear();
            holder.audioDeviceIOCallbackWithContext(nullptr, 0, out.getArrayOfWritePointers(), 2, 512, {});
            for (int ch = 0; ch < 2; ++ch)
                peak[ch] = std::max(peak[ch], out.getMagnitude(ch, 0, 512));
        }
        holder.audioDeviceStopped();

        // Sound must exceed 1e-3 on each channel; silence must be exactly zero.
        for (int ch = 0; ch < 2; ++ch)
            if (c.consent)
                EXPECT_GT(peak[ch], 1.0e-3f) << "channel " << ch;
            else
                EXPECT_EQ(peak[ch], 0.0f) << "channel " << ch;
    }
}
