// The parameter listener against the audio thread. JUCE calls the listener under the
// parameter's own lock, and a block writes mapped parameters under the render and
// synthesiser locks, so the listener must never wait for those locks: any writer (a
// host, JUCE's generic editor, our editor) sets parameters without holding them.

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using processor_test::ProcessorFixture;

namespace
{
/** An armed controller row that stores what it learns into one `cc_` parameter. */
struct LearningRow final : MidiLearnControl
{
    explicit LearningRow(TamselAudioProcessor& p) : processor(p) {}
    void applyLearnedController(int controllerNumber, bool) override
    {
        processor.setParameterValue("cc_volume", controllerNumber);
    }
    TamselAudioProcessor& processor;
};

struct LearningEditor final : TamselEditorAccess
{
    explicit LearningEditor(TamselAudioProcessor& p) : row(p) {}
    void setLiveDisplay(bool) override {}
    void showSampleRate(double) override {}
    MidiLearnControl* getArmedMidiLearnControl() override { return &row; }
    void repaintDownloadPage() override {}
    void refreshDownloadStatusText() override {}
    void closeDownloadPage() override {}
    LearningRow row;
};

/** Ends the test process when a body does not finish in time: a deadlock never returns. */
class Watchdog
{
public:
    explicit Watchdog(int seconds)
        : thread(
            [this, seconds]
            {
                std::unique_lock<std::mutex> l(mutex);
                if (! done.wait_for(l, std::chrono::seconds(seconds), [this] { return finished; }))
                {
                    std::fprintf(stderr, "deadlock: writer and audio thread still running after %d s\n", seconds);
                    std::_Exit(1);
                }
            })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> l(mutex);
            finished = true;
        }
        done.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

void renderBlock(TamselAudioProcessor& p, const juce::MidiBuffer& midi)
{
    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    auto copy = midi;
    p.processBlock(buffer, copy);
}
} // namespace

TEST(ParameterListener, PlainWritersNeverDeadlockWithMappedControllers)
{
    ProcessorFixture f;
    auto& p = f.p();
    p.prepareToPlay(48000.0, 64);
    p.setParameterValue("cc_polyphony", 30); // controller 30 drives polyphony
    ASSERT_EQ(p.synthesiser.getControllerParameterId(30), "polyphony");
    LearningEditor editor(p);
    p.attachEditor(&editor);

    auto& polyphony = p.synthesiser.parameters[Param::polyphony];
    auto& ccVolume = p.synthesiser.parameters[Param::cc_volume];
    auto& ccDelayWet = p.synthesiser.parameters[Param::cc_delayWet];

    std::atomic<bool> stop { false };
    {
        Watchdog watchdog(60);
        std::thread writer(
            [&]
            {
                // Like a host or a generic editor: plain writes, no lock of ours held.
                for (int i = 0; ! stop; ++i)
                {
                    polyphony.setValueNotifyingHost(polyphony.convertTo0to1((float) (1 + i % 64)));
                    ccVolume.setValueNotifyingHost(ccVolume.convertTo0to1((float) (50 + i % 10)));
                    ccDelayWet.setValueNotifyingHost(ccDelayWet.convertTo0to1((float) (60 + i % 10)));
                }
            });
        std::thread audio(
            [&]
            {
                juce::MidiBuffer mapped, learnt;
                mapped.addEvent(juce::MidiMessage::controllerEvent(1, 30, 100), 0);
                learnt.addEvent(juce::MidiMessage::controllerEvent(1, 40, 100), 0);
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                for (int i = 0; std::chrono::steady_clock::now() < end; ++i)
                {
                    p.synthesiser.midiLearnActive = (i % 2) != 0;
                    renderBlock(p, (i % 2) != 0 ? learnt : mapped);
                }
                p.synthesiser.midiLearnActive = false;
            });
        audio.join();
        stop = true;
        writer.join();
    }

    // The next block has taken up any assignment that arrived while a block was running.
    renderBlock(p, {});
    const int snapped = p.synthesiser.parameters.get(Param::polyphony);
    EXPECT_TRUE(snapped <= 4 || snapped == 6 || snapped == 10 || snapped == 20 || snapped == 30 || snapped == 64)
        << "polyphony " << snapped << " is snapped";
    for (auto index : { Param::cc_volume, Param::cc_delayWet, Param::cc_polyphony })
    {
        const auto id = parameterSpecs[(size_t) index].id;
        EXPECT_EQ(p.synthesiser.getControllerParameterId(p.synthesiser.parameters.get(index)),
                  juce::String(id).substring(3))
            << id << ": the controller map follows the assignment parameter";
    }
    p.detachEditor(&editor);
}
