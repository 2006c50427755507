// The application as a user leaves it open: the real window, editor, processor and audio device.
// After a few seconds to settle it measures the process's CPU time over a stretch with nothing
// sounding, then presses the editor's demo button and measures a stretch with the demo playing,
// and prints both in percent of one core with the process's private resident size.
//
//   tamsel_bench_idle --paths     prints the settings file and the default samples folder
//   tamsel_bench_idle [SECONDS]   measures SECONDS (default 10) idle and as long with the demo
//
// run.sh gives it a display, JACK's dummy backend and the tiny instrument with consent recorded.

#include "editor/TamselAudioProcessorEditor.h"
#include "processor/AppSettingsFile.h"
#include "standalone/ZorvidStandaloneFilterApp.h"

#include "bench/idle/ProcessCost.h"

#include <cstdio>

namespace
{
constexpr int kSettleMs = 3000;    // start-up work (image decoding, first paints, device start) done
constexpr int kDemoStartMs = 1000; // the demo thread reads its phrase and starts playing

using process_cost::Stretch;

class IdleBenchApp : public ZorvidStandaloneFilterApp
{
public:
    void initialise(const juce::String& commandLine) override
    {
        if (commandLine.trim() == "--paths")
        {
            std::printf("%s\n%s\n", AppSettingsFile::getUserFile().getFullPathName().toRawUTF8(),
                        ZorvidSound::getDefaultSampleFolder().toRawUTF8());
            quit();
            return;
        }
        if (commandLine.trim().isNotEmpty())
            stretchMs = juce::jmax(1, commandLine.trim().getIntValue()) * 1000;

        ZorvidStandaloneFilterApp::initialise(commandLine);
        auto& devices = mainWindow->getPluginHolder()->deviceManager;
        auto* device = devices.getCurrentAudioDevice();
        if (device == nullptr || ! device->isPlaying())
            return fail("no audio device open");
        std::printf("device: %s, %.0f Hz, %d samples\n", devices.getCurrentAudioDeviceType().toRawUTF8(),
                    device->getCurrentSampleRate(), device->getCurrentBufferSizeSamples());

        juce::Timer::callAfterDelay(kSettleMs, [this] { idle.start(); });
        juce::Timer::callAfterDelay(kSettleMs + stretchMs, [this] { startDemo(); });
    }

private:
    TamselAudioProcessor& processor() { return *mainWindow->getPluginHolder()->processor; }

    void startDemo()
    {
        idle.stop();
        auto* editor = dynamic_cast<TamselAudioProcessorEditor*>(processor().getActiveEditor());
        if (editor == nullptr)
            return fail("the window shows no editor");
        if (editor->consentPage.isShown())
            return fail("the consent page is open: record the consent first");
        editor->demoButton.triggerClick();
        juce::Timer::callAfterDelay(kDemoStartMs, [this] { demo.start(); });
        juce::Timer::callAfterDelay(kDemoStartMs + stretchMs, [this] { finish(); });
    }

    void finish()
    {
        demo.stop();
        const bool playing = processor().demoPlaying.load();
        std::printf("idle: %.2f %% of one core over %.1f s\n", idle.percent(), idle.wall);
        std::printf("demo: %.2f %% of one core over %.1f s%s\n", demo.percent(), demo.wall,
                    playing ? "" : " (the demo was not playing at the end)");
        std::printf("private resident: %.1f MB\n", (double) process_cost::privateResidentKb() / 1024.0);
        std::fflush(stdout);
        if (! playing)
            setApplicationReturnValue(1);
        systemRequestedQuit();
    }

    void fail(const char* why)
    {
        std::fprintf(stderr, "tamsel_bench_idle: %s\n", why);
        setApplicationReturnValue(1);
        systemRequestedQuit();
    }

    int stretchMs = 10000;
    Stretch idle, demo;
};
} // namespace

START_JUCE_APPLICATION(IdleBenchApp)
