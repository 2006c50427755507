#pragma once

#include "engine/TamselProcessorCallbacks.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

class ZorvidSound;

/** The body of the "Sample Download Thread": announces the download to the maker's server,
    fetches the nine data files one after the other into the samples folder, checks each before
    it counts, announces the end and loads the data. Between every two steps (and, through the
    processor's httpGet and downloadUrlToFile, during every transfer) it stops when the thread
    should exit or the download was cancelled. */
class SampleDownloader
{
public:
    /** What the processor does around the download; every hook is optional. The user-interface
        hooks take the message-manager lock (giving up when the thread should exit) and then the
        processor's editor lock, and do nothing while no editor is open. */
    struct Hooks
    {
        std::function<void()> repaintDownloadPage;
        std::function<void()> closeDownloadPage;
        std::function<void()> clearLoadRequested;
        std::function<void()> clearLoadBusy;
    };

    static constexpr int32_t kFileCount = 9;
    static constexpr char kLoadingText[] = "loading sample data into memory ...";

    /** The sound whose folder receives the files, the processor's callbacks (status, httpGet,
        downloadUrlToFile) and the question whether the thread should exit. */
    SampleDownloader(ZorvidSound& sound, TamselProcessorCallbacks& callbacks, std::function<bool()> threadShouldExit,
                     Hooks hooks = {});

    /** Runs the download when the status is 3 (downloading); ends with status 0 when the data are
        complete and loaded, 4 when a step failed (or the thread was asked to exit), and leaves 1
        when the user cancelled. Files already downloaded stay; a failed one is deleted. When all
        files are present already, loads them without contacting the server. */
    void run();

    /** Asks for the link of one data file ("0" to "7", "1000" for the version marker) and
        downloads it as file fileNumber of 9; true only when the file is complete and whole
        (DataFileCheck). A file that fails the check is deleted. */
    bool downloadDataFile(int32_t fileNumber, const char* fileIndex);

    /** "Instrument.<index>.SorvaneData", or "v.105.SorvaneData" for the index "1000". */
    static juce::String dataFileName(const char* fileIndex);

private:
    bool stopRequested() const;
    void loadInstrument();
    void call(const std::function<void()>& hook) const;

    ZorvidSound& sound;
    TamselProcessorCallbacks& callbacks;
    std::function<bool()> threadShouldExit;
    Hooks hooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SampleDownloader)
};
