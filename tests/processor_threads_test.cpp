// The processor's threads against each other: the download thread's loading against the
// on-screen keyboard's notes, and destruction against a download thread that is still busy.

#include "engine/ZorvidVoice.h"
#include "processor/DownloadStatus.h"
#include "support/ProcessWideState.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using processor_test::ProcessorFixture;
using processor_test::runMessagesUntil;
using processor_test::ScopedDownloadStatus;

TEST(ProcessorThreads, NoteMapRebuiltOnAnotherThreadWhileTheKeyboardPlays)
{
    // The download thread rebuilds the note map when it loads the data; the on-screen keyboard
    // starts notes on the message thread under the synthesiser's lock alone. A note must never
    // see the map half rebuilt (an entry whose fret is gone between two looks at it).
    ProcessorFixture f(ProcessorFixture::Data::tinyInstrument);
    ASSERT_TRUE(getInstrumentData().indexLoaded);
    auto& synth = f.p().synthesiser;
    f.p().prepareToPlay(48000.0, 256);

    std::atomic<bool> done { false };
    std::thread loader(
        [&]
        {
            for (int i = 0; i < 300; ++i)
                f.p().sound->buildNoteMap();
            done = true;
        });

    // Count the notes that really sounded while the rebuilds ran, not the attempts: the
    // race is only tried when notes start against a map being rebuilt.
    auto sounds = [&synth](int note)
    {
        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (auto* v = synth.getZorvidVoice(i); v->getCurrentlyPlayingNote() == note && v->isActive())
                return true;
        return false;
    };
    int startedWhileRebuilding = 0;
    while (! done)
    {
        for (int note = 40; note <= 76; note += 3)
        {
            synth.noteOn(1, note, 0.8f);
            if (! done && sounds(note))
                ++startedWhileRebuilding;
            synth.noteOff(1, note, 0.0f, true);
        }
    }
    loader.join();
    EXPECT_GT(startedWhileRebuilding, 0) << "no note sounded while the map was rebuilt";

    // The map is whole afterwards.
    EXPECT_GT(f.p().sound->entryCounts[0], 45 - kFirstMappedNote);
    EXPECT_NE(f.p().sound->getNoteTable().entries[45 - kFirstMappedNote].fretEntry, nullptr);
}

TEST(ProcessorThreads, DestructionWaitsForADownloadThreadStillLoading)
{
    // Loading the data cannot be interrupted and may take longer than any fixed bound; a
    // thread killed in the middle of it would leave the processor to free data it still reads.
    // The render lock held from outside stands in for a slow load.
    ScopedDownloadStatus keep;
    auto f = std::make_unique<ProcessorFixture>(ProcessorFixture::Data::tinyInstrument);
    ASSERT_EQ(f->p().getStatus(), DownloadStatus::idle);

    // Held until destruction has begun and then this much longer: longer than any bound the
    // destructor might have put on its wait, however long the steps before took.
    constexpr int kHoldMs = 5000;
    std::atomic<bool> holding { false }, destroying { false };
    std::thread slowLoad(
        [&, lock = &f->p().synthesiser.renderLock]
        {
            const juce::ScopedLock sl(*lock);
            holding = true;
            while (! destroying)
                juce::Thread::sleep(1);
            juce::Thread::sleep(kHoldMs);
        });
    struct Release
    {
        std::atomic<bool>& destroying;
        std::thread& slowLoad;
        ~Release() // also when a step below fails
        {
            destroying = true;
            slowLoad.join();
        }
    } release { destroying, slowLoad };
    while (! holding)
        juce::Thread::sleep(1);

    f->p().setStatus(DownloadStatus::requested);
    ASSERT_TRUE(
        runMessagesUntil([&] { return f->p().getStatus() == DownloadStatus::downloading; }, test_time::scaledMs(2000)))
        << "the next timer tick starts the download thread, which finds the data complete and loads them";
    juce::Thread::sleep(200);
    ASSERT_EQ(f->p().getStatus(), DownloadStatus::downloading) << "the load waits for the render lock";

    destroying = true;
    f.reset();
    EXPECT_EQ(DownloadStatus::shared().getStatus(), DownloadStatus::idle)
        << "the thread ran to its end before the processor was gone";
}

TEST(ProcessorThreads, DetachingTheEditorWaitsForAControllerBeingLearnt)
{
    // A controller message on the audio thread gets the armed row under the editor lock and
    // then stores the number into it; the editor may be deleted once it has detached, so the
    // detach must not return while a row is still being used.
    struct SlowRow final : MidiLearnControl
    {
        void applyLearnedController(int controllerNumber, bool) override
        {
            inside = true;
            juce::Thread::sleep(300);
            learnt = controllerNumber;
            inside = false;
        }
        std::atomic<bool> inside { false };
        std::atomic<int> learnt { -1 };
    };
    struct LearnEditor final : TamselEditorAccess
    {
        void setLiveDisplay(bool) override {}
        void showSampleRate(double) override {}
        MidiLearnControl* getArmedMidiLearnControl() override { return &row; }
        void repaintDownloadPage() override {}
        void refreshDownloadStatusText() override {}
        void closeDownloadPage() override {}
        SlowRow row;
    };

    ProcessorFixture f;
    f.p().prepareToPlay(48000.0, 256);
    LearnEditor editor;
    f.p().attachEditor(&editor);
    f.p().synthesiser.midiLearnActive = true;

    std::thread audio(
        [&f]
        {
            juce::AudioBuffer<float> buffer(2, 256);
            buffer.clear();
            juce::MidiBuffer midi;
            midi.addEvent(juce::MidiMessage::controllerEvent(1, 20, 64), 0);
            f.p().processBlock(buffer, midi);
        });
    while (! editor.row.inside)
        juce::Thread::sleep(1);

    f.p().detachEditor(&editor);
    EXPECT_FALSE(editor.row.inside) << "detached while the audio thread still used the row";
    EXPECT_EQ(editor.row.learnt, 20);
    audio.join();
}
