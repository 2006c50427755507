// The editor's handlers and timer on the message thread against an audio thread that plays
// mapped controllers and is prepared again and again: no deadlock (the lock order holds),
// and clean under the thread sanitizer.

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <thread>

using editor_test::EditorFixture;

// Only finishing matters here: a deadlock would hang the join at the end, so SUCCEED just records
// that both threads got through about 1.5 seconds of work together.
TEST(EditorConcurrency, HandlersAndTimerAgainstMappedControllersAndPreparation)
{
    EditorFixture f;
    auto& p = f.p();
    // Prepared before the audio thread starts, so that processBlock works on a prepared processor
    // from its very first block.
    p.prepareToPlay(48000.0, 256);
    auto& e = f.open();

    std::atomic<bool> stop { false };
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 256);
            int round = 0;
            while (! stop)
            {
                juce::MidiBuffer midi;
                // Default map: 16 volume, 21 delayWet, 22 style, 26 fineTune; and a note.
                for (int cc : { 16, 21, 22, 26 })
                    midi.addEvent(juce::MidiMessage::controllerEvent(1, cc, (round * 7 + cc) % 128), 0);
                // The note number cycles through 40 to 69 as rounds go by; round 33, for example,
                // gives 40 + 3 = 43.
                midi.addEvent(juce::MidiMessage::noteOn(1, 40 + round % 30, (juce::uint8) 100), 10);
                buffer.clear();
                p.processBlock(buffer, midi);
                // Every 20th block prepares the processor again, and the sample rate alternates:
                // round 20 gives 48000 because 20 % 40 is not 0, and round 40 gives 44100.
                // Preparation therefore keeps racing the editor's handlers.
                if (++round % 20 == 0)
                    p.prepareToPlay(round % 40 == 0 ? 44100.0 : 48000.0, 256);
            }
        });

    const auto end = juce::Time::getMillisecondCounter() + 1500;
    for (int i = 0; juce::Time::getMillisecondCounter() < end; ++i)
    {
        // Each handler runs synchronously on this thread while the audio thread plays the same
        // parameters through their mapped controllers.
        e.sliderFor("delayWet")->setValue(i % 100, juce::sendNotificationSync);
        e.sliderFor("volume")->setValue((i * 3) % 100, juce::sendNotificationSync);
        e.sliderFor("neck1")->setValue(i % 9, juce::sendNotificationSync);
        e.styleBox.setSelectedId(1 + i % 3, juce::sendNotificationSync);
        e.velocityCurveSelector.setSelectedId(1 + i % 8, juce::sendNotificationSync);
        e.muteToggle.setToggleState(i % 2 == 0, juce::dontSendNotification);
        // The toggle state is set first and onClick is then called directly, which is the order a
        // real click produces.
        e.muteToggle.onClick();
        if (i % 10 == 0)
            e.presetSelector.setSelectedId(1 + i % 14, juce::sendNotificationSync);
        e.keyboardNoteOn(1, 45, 0.7f);
        e.keyboardNoteOff(1, 45, 0.0f, true);
        // The timer is called directly, so its reads of processor state overlap the audio thread
        // just as the handlers do.
        e.timerCallback();
        bool sounding = false;
        e.getKeyState(45, sounding);
        e.getNoteDotX(45);
        // The array has one slot for every note from kLowestNote to kHighestNote, so getDots is
        // asked for the whole range.
        IzorvidJUCEDotsControl_Notifications::NoteDot
            dots[IzorvidJUCEDotsControl::kHighestNote - IzorvidJUCEDotsControl::kLowestNote + 1];
        e.getDots(IzorvidJUCEDotsControl::kLowestNote, (int) std::size(dots), dots);
    }
    // The thread is stopped and joined before the scope ends, because the lambda holds references
    // to the buffer-free locals, the processor and the flag.
    stop = true;
    audio.join();
    SUCCEED();
}
