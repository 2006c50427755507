// Opens the editor on a standalone processor over a samples folder, lets its timer tick once
// and writes a picture of the whole editor, for a person to look at.
//
//   tamsel_editor_snapshot --samples DIR --out FILE.png
//
// The maker's server is an unreachable loopback address, so nothing leaves the machine.

#include "editor/TamselAudioProcessorEditor.h"
#include "processor/DownloadStatus.h"
#include "processor/SamplesDirectorySetting.h"
#include "processor/ServerSettings.h"
#include "processor/TamselAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <memory>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
int usage()
{
    std::cerr << "usage: tamsel_editor_snapshot --samples DIR --out FILE.png\n";
    return 2;
}

void runMessagesFor(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(5);
}
} // namespace

int main(int argc, char** argv)
{
    juce::String samples, out;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String option(argv[i]);
        if (option == "--samples")
            samples = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
        else
            return usage();
    }
    if (samples.isEmpty() || out.isEmpty() || argc % 2 == 0)
        return usage();

    juce::ScopedJuceInitialiser_GUI juce;

    // Claim the once-per-process start of the download status here, so that the settings
    // file cannot name another server: this program talks to nobody.
    if (DownloadStatus::shared().claimInitialisation())
    {
        DownloadStatus::shared().setStatus(0);
        DownloadStatus::shared().setStatusText("...");
    }
    setServerSettings({ "http://127.0.0.1:9", "PRODUCTTOKEN1", "LINKTOKEN", "ANALYTICSTOKEN1234" });

    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(samples);
    currentSamplesDirectory = folder.getFullPathName() + "/";

    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<TamselAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);

    bool written = false;
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditorIfNeeded());
        runMessagesFor(3 * TamselAudioProcessorEditor::kTimerIntervalMs / 2);

        const auto picture = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
        const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(out);
        file.deleteFile();
        juce::FileOutputStream stream(file);
        written = stream.openedOk() && juce::PNGImageFormat().writeImageToStream(picture, stream);
        if (written)
            std::cout << file.getFullPathName() << ": " << picture.getWidth() << " x " << picture.getHeight() << "\n";
    }
    processor.reset();

    if (! written)
    {
        std::cerr << "could not write " << out << "\n";
        return 1;
    }
    return 0;
}
