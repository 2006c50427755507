/*
 * Downloads the instrument's data files one after another into the sound's samples folder and then
 * loads them into memory. run reads the shared download status through the callbacks and works
 * only while it says downloading. When the instrument is already installed it only loads.
 * Otherwise it reports the start to the server, fetches each file through downloadDataFile,
 * checking stopRequested before every step, then reports the end, loads the data and sets the
 * status to idle. The optional hooks let the processor repaint or close the download page between
 * these steps.
 */
#include "processor/SampleDownloader.h"

#include "engine/DataFormat.h"
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "processor/DataFileCheck.h"
#include "processor/DownloadStatus.h"

#include <cstdio>
#include <cstring>

SampleDownloader::SampleDownloader(ZorvidSound& soundToFill, TamselProcessorCallbacks& callbacksToUse,
                                   std::function<bool()> shouldExit, Hooks hooksToUse)
    : sound(soundToFill), callbacks(callbacksToUse), threadShouldExit(std::move(shouldExit)),
      hooks(std::move(hooksToUse))
{
}

// A null index gives an empty name, which downloadDataFile treats as a failure. "1000" maps to the
// version-marker name; any other index gives "Instrument.<index>.SorvaneData", bounded by snprintf
// to kFileNameBytes - 1 characters.
juce::String SampleDownloader::dataFileName(const char* fileIndex)
{
    if (fileIndex == nullptr)
        return {};
    if (std::strcmp(fileIndex, "1000") == 0)
        return DataFormat::kVersionMarkerName;
    char name[DataFormat::kFileNameBytes];
    std::snprintf(name, sizeof(name), "Instrument.%s.SorvaneData", fileIndex);
    return name;
}

// An empty hook is skipped, so a default Hooks object makes every user-interface step a no-op.
void SampleDownloader::call(const std::function<void()>& hook) const
{
    if (hook)
        hook();
}

bool SampleDownloader::stopRequested() const
{
    // A cancel sets status 1 (and the cancel flag, which a progress report may already have
    // consumed); the processor's destructor sets the flag and asks the thread to exit.
    return (threadShouldExit && threadShouldExit()) || callbacks.getCancelFlag()
        || callbacks.getStatus() != DownloadStatus::downloading;
}

void SampleDownloader::loadInstrument()
{
    // The voices are reset on both sides of the index load; a sound without a synthesiser loads
    // with no reset at all.
    auto* synth = sound.getSynthesiser();
    if (synth != nullptr)
        synth->resetVoices();
    sound.loadInstrumentIndex();
    if (synth != nullptr)
        synth->resetVoices();
}

bool SampleDownloader::downloadDataFile(int32_t fileNumber, const char* fileIndex)
{
    const auto name = dataFileName(fileIndex);
    // An empty name or a refused link request fails before anything on disk is touched.
    if (name.isEmpty() || ! sound.requestDownloadLink(fileIndex, name.toRawUTF8(), fileNumber))
        return false;
    // The folder the processor's downloadUrlToFile wrote to.
    const auto folder = sound.getSamplesDirectoryOrDefault();
    // The check gets the numeric index, e.g. "3" -> 3 and "1000" -> 1000; a file that fails it is
    // deleted so that a later run fetches it again.
    if (DataFileCheck::isComplete(folder, juce::String(fileIndex).getIntValue()))
        return true;
    // The path is the folder and the name joined with no separator added.
    juce::File(folder + name).deleteFile();
    return false;
}

void SampleDownloader::run()
{
    // Any status other than downloading returns at once, without calling a hook.
    if (callbacks.getStatus() != DownloadStatus::downloading)
        return;

    // Everything is installed already: load without reporting START or FINISHED to the server.
    if (sound.isInstrumentInstalled())
    {
        call(hooks.clearLoadRequested);
        callbacks.setStatusText(kLoadingText);
        call(hooks.repaintDownloadPage);
        loadInstrument();
        callbacks.setStatus(DownloadStatus::idle);
        call(hooks.closeDownloadPage);
        return;
    }

    // File number n uses indices[n - 1], so the version marker is fetched last, as file 9 of 9.
    static constexpr const char* indices[kFileCount] = { "0", "1", "2", "3", "4", "5", "6", "7", "1000" };
    bool ok = ! stopRequested();
    if (ok)
        sound.requestProduct("STARTED");
    // The loop stops at the first stop request or failed file; files fetched before it stay on
    // disk.
    for (int32_t n = 1; ok && n <= kFileCount; ++n)
    {
        ok = ! stopRequested() && downloadDataFile(n, indices[n - 1]);
        if (ok)
            call(hooks.repaintDownloadPage);
    }
    // A stop that arrives after the last file still counts as failure, so the data are not loaded.
    ok = ok && ! stopRequested();

    if (! ok)
    {
        call(hooks.clearLoadBusy);
        // Only a run that was not cancelled failed: a cancel (1) or a new request (2) stays.
        if (callbacks.getStatus() == DownloadStatus::downloading)
            callbacks.setStatus(DownloadStatus::failed);
        call(hooks.repaintDownloadPage);
        return;
    }

    sound.requestProduct("FINISHED");
    callbacks.setStatusText(kLoadingText);
    call(hooks.repaintDownloadPage);
    loadInstrument();
    callbacks.setStatus(DownloadStatus::idle);
    call(hooks.closeDownloadPage);
}
