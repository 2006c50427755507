#include "processor/TamselAudioProcessor.h"

#include "processor/DownloadStatus.h"
#include "processor/SampleDownloader.h"

// The download and loading state machine: the timer takes up a requested download and
// loads the data once they are there; the thread ("Sample Download Thread") downloads.

void TamselAudioProcessor::timerCallback()
{
    takeUpListenerChanges(true);

    // A request is taken up only once the previous download thread has ended: it may still
    // be finishing a cancelled run.
    if (sound != nullptr && getStatus() == DownloadStatus::requested && ! isThreadRunning())
    {
        loadBusy = true;
        setStatus(DownloadStatus::downloading);
        startThread();
        repaintDownloadControl();
    }

    // The download thread repaints the page only after each file; the progress of the file
    // that is arriving changes the status text in between.
    if (getStatus() == DownloadStatus::downloading)
        withEditorOnMessageThread(&TamselEditorAccess::refreshDownloadStatusText);

    if (loadRequested && ! loadBusy)
    {
        if (getStatus() == DownloadStatus::idle)
        {
            loadRequested = false;
            setStatusText(SampleDownloader::kLoadingText);
            repaintDownloadControl();
            loadInstrumentNow();
        }

        if (getStatus() == DownloadStatus::failed)
        {
            loadBusy = true;
            if (sound == nullptr || sound->isInstrumentInstalled())
            {
                loadRequested = false;
                setStatusText(SampleDownloader::kLoadingText);
                loadInstrumentNow();
                setStatus(DownloadStatus::idle);
                closeDownloadControl();
            }
            else
            {
                loadBusy = false;
            }
        }

        repaintDownloadControl();
    }
}

void TamselAudioProcessor::run()
{
    if (sound == nullptr)
        return;

    SampleDownloader::Hooks hooks;
    hooks.repaintDownloadPage = [this] { repaintDownloadControl(); };
    hooks.closeDownloadPage = [this] { closeDownloadControl(); };
    hooks.clearLoadRequested = [this] { loadRequested = false; };
    hooks.clearLoadBusy = [this] { loadBusy = false; };

    SampleDownloader downloader(
        *sound, *this, [this] { return threadShouldExit(); }, std::move(hooks));
    downloader.run();
}

void TamselAudioProcessor::loadInstrumentNow()
{
    // A missing sound has nothing to load into.
    if (sound == nullptr)
        return;
    synthesiser.resetVoices();
    sound->loadInstrumentIndex();
    synthesiser.resetVoices();
}

void TamselAudioProcessor::withEditorOnMessageThread(void (TamselEditorAccess::*step)())
{
    // From the download thread the wait for the message thread gives up as soon as the
    // thread is asked to exit, so the destructor can always join it.
    const bool onDownloadThread = juce::Thread::getCurrentThread() == static_cast<juce::Thread*>(this);
    const juce::MessageManagerLock messageLock(onDownloadThread ? static_cast<juce::Thread*>(this) : nullptr);
    if (! messageLock.lockWasGained())
        return;

    const juce::ScopedLock editorScope(editorLock);
    if (editorAccess != nullptr)
        (editorAccess->*step)();
}

void TamselAudioProcessor::repaintDownloadControl()
{
    withEditorOnMessageThread(&TamselEditorAccess::repaintDownloadPage);
}

void TamselAudioProcessor::closeDownloadControl()
{
    withEditorOnMessageThread(&TamselEditorAccess::closeDownloadPage);
}
