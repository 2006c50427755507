// The editor's timer step and the neck display's paint, each run many times on an editor in a
// home folder of its own, with the maker's server pointed at a loopback port where nothing
// listens. Prints the mean time of each.
//
//   tamsel_bench_editor_tick [TICKS [HOME]]
// TICKS defaults to 20000. HOME is a home folder to use, e.g. one where tamsel_generate wrote
// an instrument (its notes give the neck display dots to look up); by default an empty one is
// made and removed. Needs a display (xvfb-run -a).

#include "editor/TamselAudioProcessorEditor.h"
#include "processor/ServerSettings.h"
#include "processor/TamselAudioProcessor.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
template <typename Step>
double microsecondsEach(int runs, Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / runs;
}
} // namespace

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 20000;
    const bool ownHome = argc <= 2;
    auto home = ownHome ? juce::File::createTempFile("bench-home")
                        : juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]);
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setServerSettings({ "http://127.0.0.1:9", "PRODUCTTOKEN1", "LINKTOKEN", "ANALYTICSTOKEN1234" });

    double tickMicros = 0, paintMicros = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
        auto processor = std::make_unique<TamselAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        std::unique_ptr<juce::AudioProcessorEditor> base(processor->createEditorIfNeeded());
        auto* editor = dynamic_cast<TamselAudioProcessorEditor*>(base.get());
        if (editor == nullptr)
        {
            std::fprintf(stderr, "the processor made no editor of its own\n");
            return 1;
        }
        editor->stopTimer();

        microsecondsEach(ticks / 10 + 1, [&] { editor->timerCallback(); }); // warm up
        tickMicros = microsecondsEach(ticks, [&] { editor->timerCallback(); });

        juce::Image canvas(juce::Image::ARGB, editor->neckDisplay.getWidth(), editor->neckDisplay.getHeight(), true);
        juce::Graphics g(canvas);
        paintMicros = microsecondsEach(ticks / 10 + 1, [&] { editor->neckDisplay.paint(g); });

        processor->editorBeingDeleted(editor);
        base.reset();
        processor.reset();
    }
    if (ownHome)
        home.deleteRecursively();

    std::printf("timer step: %.2f us\nneck display paint: %.2f us\n", tickMicros, paintMicros);
    return 0;
}
