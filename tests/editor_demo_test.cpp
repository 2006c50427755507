// The demo button: it starts the phrase of the last factory program on the demo thread,
// stops it cooperatively, and puts the notes-muted state back.

#include "support/EditorFixture.h"
#include "support/TestTime.h"

#include <gtest/gtest.h>

using editor_test::EditorFixture;

namespace
{
void click(juce::ToggleButton& button)
{
    button.setToggleState(! button.getToggleState(), juce::dontSendNotification); // a click flips it first
    button.onClick();
}

/** Renders blocks in real time until one is not silent or the time is up. */
bool soundsWithin(TamselAudioProcessor& p, int milliseconds)
{
    // The MIDI buffer stays empty, so any sound can only come from the demo thread's notes.
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
    {
        buffer.clear();
        p.processBlock(buffer, midi);
        if (buffer.getMagnitude(0, 0, buffer.getNumSamples()) > 0.0f)
            return true;
        // Sleeping lets real time pass, so the demo thread has time to send its phrase between
        // blocks.
        juce::Thread::sleep(10);
    }
    return false;
}
} // namespace

TEST(EditorDemo, OnSoundsAndOffEndsTheThread)
{
    EditorFixture f;
    f.p().prepareToPlay(48000.0, 512);
    auto& e = f.open();

    click(e.demoButton);
    EXPECT_TRUE(e.demoButton.getToggleState());
    EXPECT_TRUE(f.p().demoPlaying.load());
    EXPECT_TRUE(f.p().midiPlayer.isThreadRunning());
    // Sound must appear within the time limit; test_time::scaledMs turns 5000 into the actual
    // wait.
    EXPECT_TRUE(soundsWithin(f.p(), test_time::scaledMs(5000)));

    click(e.demoButton);
    // The thread has already stopped when the second click returns.
    EXPECT_FALSE(f.p().midiPlayer.isThreadRunning());
    EXPECT_FALSE(f.p().demoPlaying.load());
}

TEST(EditorDemo, MissingPhraseTurnsTheButtonOff)
{
    EditorFixture f;
    auto& e = f.open();
    // demoFileName gives preset-00.mid for program 0 and for numbers outside 1 to 12, so deleting
    // it leaves the demo without a phrase.
    f.f.samples.getChildFile("preset-00.mid").deleteFile();

    click(e.demoButton);
    EXPECT_FALSE(e.demoButton.getToggleState());
    EXPECT_FALSE(f.p().demoPlaying.load());
    EXPECT_FALSE(f.p().midiPlayer.isThreadRunning());
}

TEST(EditorDemo, PhraseOfTheLastFactoryProgram)
{
    struct Case
    {
        int program;
        const char* file;
    };
    // Programs 1 to 12 keep their own two-digit file; 0, 13 and -1 all fall back to preset-00.mid.
    for (const auto& c : { Case { 5, "preset-05.mid" }, Case { 12, "preset-12.mid" }, Case { 0, "preset-00.mid" },
                           Case { 13, "preset-00.mid" }, Case { -1, "preset-00.mid" } })
        EXPECT_EQ(EditorActions::demoFileName(c.program), c.file) << c.program;

    // Only preset-05.mid left: the demo plays after factory program 5, then the custom one.
    EditorFixture f;
    auto& e = f.open();
    // Every phrase from 0 to 12 except 05 is deleted.
    for (int n = 0; n < 13; ++n)
        if (n != 5)
            f.f.samples.getChildFile(EditorActions::demoFileName(n)).deleteFile();
    // Item 6 selects factory program 5, then item 14 selects the custom program. The last factory
    // program stays 5, so the demo finds preset-05.mid.
    e.presetSelector.setSelectedId(6, juce::sendNotificationSync);
    e.presetSelector.setSelectedId(14, juce::sendNotificationSync);

    click(e.demoButton);
    EXPECT_TRUE(f.p().demoPlaying.load());
    // Turns the demo off again before the test ends.
    click(e.demoButton);
}

TEST(EditorDemo, FactoryPresetStopsTheDemoAndCustomKeepsIt)
{
    EditorFixture f;
    auto& e = f.open();
    click(e.demoButton);
    ASSERT_TRUE(f.p().demoPlaying.load());

    // The custom program leaves the demo running, and only the button's toggle is cleared. The
    // next timer tick sets it back from demoPlaying.
    e.presetSelector.setSelectedId(14, juce::sendNotificationSync);
    EXPECT_FALSE(e.demoButton.getToggleState());
    EXPECT_TRUE(f.p().midiPlayer.isThreadRunning());
    e.timerCallback();
    EXPECT_TRUE(e.demoButton.getToggleState()) << "the timer follows demoPlaying";

    // A factory program, item 3, stops both the flag and the thread; the next tick then clears the
    // button.
    e.presetSelector.setSelectedId(3, juce::sendNotificationSync);
    EXPECT_FALSE(f.p().demoPlaying.load());
    EXPECT_FALSE(f.p().midiPlayer.isThreadRunning());
    e.timerCallback();
    EXPECT_FALSE(e.demoButton.getToggleState());
}

TEST(EditorDemo, NotesMutedIsRestoredWhenTheDemoStops)
{
    struct Case
    {
        int muteNotes;
        bool mutedDuringDemo;
        bool expected;
    };
    // In each row the demo changes notesMuted while it plays, and stopping it puts back the value
    // that muteNotes held. With muteNotes 1 and notesMuted false during the demo, for example, it
    // ends true.
    for (const auto& c : { Case { 1, false, true }, Case { 0, true, false } })
    {
        EditorFixture f;
        f.f.set(Param::muteNotes, c.muteNotes);
        auto& e = f.open();
        click(e.demoButton);
        f.p().synthesiser.notesMuted = c.mutedDuringDemo; // as the phrase's pedal would
        click(e.demoButton);
        EXPECT_EQ(f.p().synthesiser.notesMuted.load(), c.expected) << "muteNotes " << c.muteNotes;
    }
}
