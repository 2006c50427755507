// The floor under tamsel_bench_idle: what JUCE and the audio device cost with nothing of ours.
// One window of the editor's size showing a plain opaque component, the same device from the
// same stored setup with a callback that only clears the outputs; then the idle stretch is
// measured exactly as for the application.
//
//   tamsel_bench_idle_floor SETTINGS_FILE [SECONDS]
//
// run.sh runs it after the application, with the same display, device and settings.

#include "bench/idle/ProcessCost.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
constexpr int kSettleMs = 3000;

class SilentCallback : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs, int numOutputs,
                                          int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int c = 0; c < numOutputs; ++c)
            if (outputs[c] != nullptr)
                juce::FloatVectorOperations::clear(outputs[c], numSamples);
    }
    void audioDeviceAboutToStart(juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
};

class PlainContent : public juce::Component
{
public:
    PlainContent()
    {
        setOpaque(true);
        setSize(1250, 550);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkgrey); }
};

class FloorApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "tamsel_bench_idle_floor"; }
    const juce::String getApplicationVersion() override { return "1"; }

    void initialise(const juce::String& commandLine) override
    {
        const auto args = juce::StringArray::fromTokens(commandLine, true);
        if (args.isEmpty())
            return fail("usage: tamsel_bench_idle_floor SETTINGS_FILE [SECONDS]");
        if (args.size() > 1)
            stretchMs = juce::jmax(1, args[1].getIntValue()) * 1000;

        juce::PropertiesFile::Options options;
        juce::PropertiesFile settings(juce::File(args[0].unquoted()), options);
        const auto setup = settings.getXmlValue("audioSetup");
        devices.addAudioCallback(&callback);
        devices.initialise(0, 2, setup.get(), true);
        auto* device = devices.getCurrentAudioDevice();
        if (device == nullptr || ! device->isPlaying())
            return fail("no audio device open");
        std::printf("device: %s, %.0f Hz, %d samples\n", devices.getCurrentAudioDeviceType().toRawUTF8(),
                    device->getCurrentSampleRate(), device->getCurrentBufferSizeSamples());

        window = std::make_unique<juce::DocumentWindow>(
            "floor", juce::Colours::black, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton);
        window->setUsingNativeTitleBar(false);
        window->setContentOwned(new PlainContent(), true);
        window->centreWithSize(window->getWidth(), window->getHeight());
        window->setVisible(true);

        juce::Timer::callAfterDelay(kSettleMs, [this] { idle.start(); });
        juce::Timer::callAfterDelay(kSettleMs + stretchMs, [this] { finish(); });
    }

    void shutdown() override
    {
        window.reset();
        devices.removeAudioCallback(&callback);
        devices.closeAudioDevice();
    }

private:
    void finish()
    {
        idle.stop();
        std::printf("floor: %.2f %% of one core over %.1f s\n", idle.percent(), idle.wall);
        std::fflush(stdout);
        quit();
    }

    void fail(const char* why)
    {
        std::fprintf(stderr, "tamsel_bench_idle_floor: %s\n", why);
        setApplicationReturnValue(1);
        quit();
    }

    int stretchMs = 10000;
    process_cost::Stretch idle;
    juce::AudioDeviceManager devices;
    SilentCallback callback;
    std::unique_ptr<juce::DocumentWindow> window;
};
} // namespace

START_JUCE_APPLICATION(FloorApp)
