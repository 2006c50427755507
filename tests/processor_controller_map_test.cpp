// The controller map, the parameter listener and the by-ID parameter access of the processor.

#include "engine/ZorvidVoice.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using processor_test::ProcessorFixture;

namespace
{
juce::String entry(TamselAudioProcessor& p, int controller)
{
    // Returns the parameter ID mapped to a controller number, or an empty string when that
    // controller is unmapped.
    return p.synthesiser.getControllerParameterId(controller);
}

/** The controllers whose entry holds the target. */
std::vector<int> controllersOf(TamselAudioProcessor& p, const juce::String& target)
{
    // Every one of the kControllers entries is scanned, so a target held by more than one entry
    // would show up. The cases expect exactly one entry, or none.
    std::vector<int> found;
    for (int n = 0; n < TamselAudioProcessor::kControllers; ++n)
        if (entry(p, n) == target)
            found.push_back(n);
    return found;
}
} // namespace

TEST(ProcessorControllerMap, DefaultMap)
{
    struct Case
    {
        int controller;
        const char* target;
    };
    // Seventeen mapped entries: controller 0 and controllers 14 to 29. The count taken first makes
    // sure no other entry holds a target.
    const Case cases[] = {
        { 0, "compThresh" },  { 14, "release" },  { 15, "detune" },     { 16, "volume" },   { 17, "modSizeMin" },
        { 18, "modSizeMax" }, { 19, "bendSize" }, { 20, "flangerWet" }, { 21, "delayWet" }, { 22, "style" },
        { 23, "strumming" },  { 24, "damping" },  { 25, "gain" },       { 26, "fineTune" }, { 27, "di_mix" },
        { 28, "mic_mix" },    { 29, "mic2_mix" },
    };

    ProcessorFixture f;
    int mapped = 0;
    for (int n = 0; n < TamselAudioProcessor::kControllers; ++n)
        mapped += entry(f.p(), n).isNotEmpty() ? 1 : 0;
    EXPECT_EQ(mapped, (int) std::size(cases)) << "every other entry is empty";

    for (const auto& c : cases)
        EXPECT_EQ(entry(f.p(), c.controller), juce::String(c.target)) << "controller " << c.controller;
}

TEST(ProcessorControllerMap, AssignmentParameterAgainstMap)
{
    struct Case
    {
        const char* assignment;
        int value;
        std::vector<int> expectedControllers;
        int expectedValue;
        const char* why;
    };
    // After each assignment, the map must hold the target only at the listed controllers. At 118
    // and 150 the map is left alone, so gain stays on its default controller 25, while the
    // parameter still reads back the value that was set.
    const Case cases[] = {
        { "cc_gain", 40, { 40 }, 40, "moving a target clears its old controller (25)" },
        { "cc_gain", 117, { 117 }, 117, "the highest controller the listener assigns" },
        { "cc_gain", 118, { 25 }, 118, "118 and above change the parameter but not the map" },
        { "cc_gain", 150, { 25 }, 150, "150 changes the parameter but not the map" },
        { "cc_volume", 0, { 0 }, 0, "0 parks the target in entry 0, which no controller reaches" },
        { "cc_polyphony", 30, { 30 }, 30, "a target that had no controller gets one" },
        { "cc_damping", 16, { 16 }, 16, "taking a controller from another target (volume)" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ProcessorFixture f;
        // substring(3) drops the "cc_" prefix, turning "cc_gain" into "gain", the ID stored in the
        // map.
        const juce::String target = juce::String(c.assignment).substring(3);
        f.p().setParameterValue(c.assignment, c.value);
        EXPECT_EQ(f.p().getParameterValue(c.assignment), c.expectedValue);
        EXPECT_EQ(controllersOf(f.p(), target), c.expectedControllers);
    }
}

TEST(ProcessorControllerMap, TakingAControllerFromAnotherTargetUnmapsIt)
{
    ProcessorFixture f;
    f.p().setParameterValue("cc_damping", 16);
    // Reassigning 16 to damping leaves volume with no controller while cc_volume still reads 16.
    // The assignment parameter and the map can therefore disagree afterwards.
    EXPECT_TRUE(controllersOf(f.p(), "volume").empty()) << "volume lost controller 16";
    EXPECT_EQ(f.p().getParameterValue("cc_volume"), 16) << "its assignment parameter is not rewritten";
}

TEST(ProcessorControllerMap, PolyphonySnapping)
{
    struct Case
    {
        int value;
        int snapped;
    };
    // Values from 1 to 4 are kept as they are; any other value snaps up to the next of 6, 10, 20,
    // 30 or 64. For example, 5 becomes 6, 7 becomes 10, and both 31 and 45 become 64.
    const Case cases[] = {
        { 1, 1 },   { 4, 4 },   { 5, 6 },   { 6, 6 },   { 7, 10 },  { 10, 10 }, { 11, 20 },
        { 20, 20 }, { 21, 30 }, { 30, 30 }, { 31, 64 }, { 45, 64 }, { 64, 64 },
    };

    ProcessorFixture f;
    for (const auto& c : cases)
    {
        f.p().setParameterValue("polyphony", c.value);
        // f.get reads the parameter straight from the synthesiser, so this checks the stored,
        // snapped value rather than the by-ID read.
        EXPECT_EQ(f.get(Param::polyphony), c.snapped) << "set to " << c.value;
    }
}

TEST(ProcessorControllerMap, SetAndGetParameterValueById)
{
    struct Case
    {
        const char* id;
        int value;
        int expected;
        const char* why;
    };
    // When a range starts below 0, setParameterValue counts the given value from the range's
    // minimum: fineTune takes 0 as -50 and 100 as 50, and compThresh takes 72 as 12. Ranges
    // starting at 0 or 1 take the value as it is and clamp it.
    const Case cases[] = {
        { "fineTune", 0, -50, "a range below 0 counts from its minimum: 0 is the lowest value" },
        { "fineTune", 100, 50, "and 100 the highest" },
        { "compThresh", 72, 12, "-60..12: 72 is the top" },
        { "gain", 0, 0, "a range from 0 takes the value unchanged" },
        { "gain", 127, 100, "values above the range are clamped" },
        { "bendSize", 0, 1, "a range from 1 is not offset, and 0 clamps to 1" },
    };

    for (const auto& c : cases)
    {
        ProcessorFixture f;
        f.p().setParameterValue(c.id, c.value);
        EXPECT_EQ(f.p().getParameterValue(c.id), c.expected) << c.why;
    }

    ProcessorFixture f;
    // Both an unknown ID and the empty ID read as 0.
    EXPECT_EQ(f.p().getParameterValue("noSuchParameter"), 0);
    EXPECT_EQ(f.p().getParameterValue(""), 0);
}

TEST(ProcessorControllerMap, SetParameterValueAppliesTheEffectStateOnlyForKnownIds)
{
    ProcessorFixture f;
    f.p().prepareToPlay(48000.0, 256);
    // The chains are prepared first. With flangerWet at its starting value of 2, the flanger is
    // on.
    ASSERT_TRUE(f.p().floatEffectChain.getFlanger().isOn()) << "flangerWet starts at 2";

    // Change a parameter behind the processor's back, without any notification.
    auto& flangerWet = f.p().synthesiser.parameters[Param::flangerWet];
    // Calling setValue through the base class changes the value without notifying listeners, so
    // the effect chains keep the old wet level until the state is applied.
    static_cast<juce::AudioProcessorParameter&>(flangerWet).setValue(flangerWet.convertTo0to1(0.0f));

    f.p().setParameterValue("noSuchParameter", 3);
    EXPECT_TRUE(f.p().floatEffectChain.getFlanger().isOn()) << "an unknown ID applies nothing";

    // gain is set to its own value: the ID is known but nothing changes. Even so, both the float
    // and the double chain pick up the flanger's new zero level.
    f.p().setParameterValue("gain", f.get(Param::gain));
    EXPECT_FALSE(f.p().floatEffectChain.getFlanger().isOn()) << "an unchanged known ID still applies the effect state";
    EXPECT_FALSE(f.p().doubleEffectChain.getFlanger().isOn());
}

TEST(ProcessorControllerMap, MuteAndSustainListeners)
{
    ProcessorFixture f;
    auto& synth = f.p().synthesiser;

    // Muting updates two places: the synthesiser's flag and the MIDI player's saved copy.
    f.set(Param::muteNotes, 1);
    EXPECT_TRUE(synth.notesMuted.load());
    EXPECT_TRUE(f.p().midiPlayer.savedNotesMuted);

    // The hold is set and the mute flag cleared by hand, so the sustain-type change can be seen to
    // drop the first and restore the second from muteNotes, which is still 1.
    synth.sustainHold = true;
    synth.notesMuted = false;
    f.set(Param::sustainType, 2);
    EXPECT_FALSE(synth.sustainHold.load()) << "a sustain-type change drops the hold";
    EXPECT_TRUE(synth.notesMuted.load()) << "and takes the mute flag from muteNotes";

    f.set(Param::muteNotes, 0);
    EXPECT_FALSE(synth.notesMuted.load());
    EXPECT_FALSE(f.p().midiPlayer.savedNotesMuted);
}

TEST(ProcessorControllerMap, SustainTypeChangeStopsSoundingVoices)
{
    ProcessorFixture f(ProcessorFixture::Data::tinyInstrument);
    ASSERT_TRUE(getInstrumentData().indexLoaded);
    f.p().prepareToPlay(48000.0, 256);

    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 40, (juce::uint8) 100), 0);
    midi.addEvent(juce::MidiMessage::noteOn(1, 45, (juce::uint8) 100), 0);
    buffer.clear();
    f.p().processBlock(buffer, midi);
    // The two note-ons in one block start two voices.
    ASSERT_EQ(f.soundingVoices(), 2);

    f.set(Param::sustainType, 2);
    for (int i = 0; i < f.p().synthesiser.getNumVoices(); ++i)
        if (auto* v = f.p().synthesiser.getZorvidVoice(i); v != nullptr && v->isVoiceActive())
        {
            EXPECT_TRUE(v->isReleasing()) << "every sounding voice is released at once";
        }

    // They decay with their release and end.
    midi.clear();
    // Runs at most 2000 blocks of 256 samples at 48 kHz, about 10.7 seconds of audio, for the
    // released voices to end.
    for (int i = 0; i < 2000 && f.soundingVoices() > 0; ++i)
    {
        buffer.clear();
        f.p().processBlock(buffer, midi);
    }
    EXPECT_EQ(f.soundingVoices(), 0);
}

TEST(ProcessorControllerMap, AssigningControllersWhileBlocksCarryControllersFinishes)
{
    // The audio thread holds the render lock and takes JUCE's locks below it; a controller
    // assignment on another thread must take them in the same order or the two deadlock.
    ProcessorFixture f;
    auto& p = f.p();
    p.prepareToPlay(48000.0, 64);

    std::atomic<bool> stop { false };
    auto audio = std::async(std::launch::async,
                            [&]
                            {
                                juce::AudioBuffer<float> buffer(2, 64);
                                juce::MidiBuffer midi;
                                int value = 0;
                                while (! stop.load())
                                {
                                    midi.clear();
                                    // The list includes 16, 25, 30 and 31, the controllers the
                                    // other thread keeps remapping, so both threads work on the
                                    // same map entries.
                                    for (int cc : { 14, 16, 20, 25, 30, 31 })
                                        midi.addEvent(juce::MidiMessage::controllerEvent(1, cc, value), 0);
                                    // The value steps by 7 modulo 128, so each block sends a
                                    // different value within MIDI's 0 to 127.
                                    value = (value + 7) % 128;
                                    buffer.clear();
                                    p.processBlock(buffer, midi);
                                }
                            });

    auto control = std::async(std::launch::async,
                              [&]
                              {
                                  for (int i = 0; i < 400; ++i)
                                  {
                                      // Each pass moves gain between controllers 25 and 30 and
                                      // polyphony between 31 and 32, and steps polyphony through 1
                                      // to 64. Every iteration therefore remaps entries and sets a
                                      // snapped parameter.
                                      p.setParameterValue("cc_gain", 25 + (i % 2) * 5);
                                      p.setParameterValue("cc_polyphony", 31 + (i % 2));
                                      p.setParameterValue("polyphony", 1 + i % 64);
                                      p.assignMidiCc(16, "volume", "cc_volume");
                                  }
                              });

    // Only the control thread is timed; the audio loop runs until stop is set.
    const bool finished = control.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    stop = true;
    if (! finished)
    {
        ADD_FAILURE() << "controller assignment and block processing deadlocked";
        std::_Exit(1); // the threads cannot be joined
    }
    audio.wait();
    // The loop's last call puts volume on controller 16, so once both threads have ended, entry 16
    // must still hold it.
    EXPECT_EQ(entry(p, 16), "volume");
}

TEST(ProcessorControllerMap, SustainTypeChangeNeverWaitsForTheSynthesiserLocks)
{
    // JUCE calls the listener under the parameter's own lock; a block that holds the
    // synthesiser's locks and sets a mapped parameter would need that lock in turn. So the
    // listener must not wait: the voices stop at the next block instead.
    ProcessorFixture f(ProcessorFixture::Data::tinyInstrument);
    ASSERT_TRUE(getInstrumentData().indexLoaded);
    auto& p = f.p();
    p.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 40, (juce::uint8) 100), 0);
    buffer.clear();
    p.processBlock(buffer, midi);
    ASSERT_EQ(f.soundingVoices(), 1);

    // held signals that the block thread owns both locks; release lets that thread go once the
    // change has been timed.
    std::promise<void> held, release;
    auto block = std::async(std::launch::async,
                            [&]
                            {
                                // The locks are taken as a block takes them: the render lock
                                // first, then the synthesiser's lock.
                                const juce::ScopedLock renderScope(p.synthesiser.renderLock);
                                const juce::ScopedLock synthScope(p.synthesiser.getLock());
                                held.set_value();
                                release.get_future().wait();
                            });
    // The change starts only after both locks are held, so it really meets them.
    held.get_future().wait();
    auto change = std::async(std::launch::async,
                             [&]
                             {
                                 auto& sustainType = p.synthesiser.parameters[Param::sustainType];
                                 sustainType.setValueNotifyingHost(sustainType.convertTo0to1(2.0f));
                             });
    // The change gets five seconds to return. release is set either way, so the block thread
    // always ends.
    const bool returned = change.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    release.set_value();
    block.wait();
    change.wait();
    EXPECT_TRUE(returned) << "the listener waited for the locks a block holds";
    // The hold is dropped at once, even though the voices could not be stopped while the locks
    // were held.
    EXPECT_FALSE(p.synthesiser.sustainHold.load());

    midi.clear();
    buffer.clear();
    p.processBlock(buffer, midi);
    for (int i = 0; i < p.synthesiser.getNumVoices(); ++i)
        if (auto* v = p.synthesiser.getZorvidVoice(i); v != nullptr && v->isVoiceActive())
        {
            EXPECT_TRUE(v->isReleasing()) << "the next block stops the voice";
        }
}
