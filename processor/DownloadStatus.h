#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <mutex>

/** The state of the sample download, shared by the processor, its download thread and the
    download page. Code and cancel flag are atomic; the text is exchanged under a small lock,
    so a reader always gets a whole text. */
class DownloadStatus
{
public:
    static constexpr int32_t idle = 0;        // nothing pending; data loaded, loading, or nothing asked
    static constexpr int32_t offered = 1;     // the page waits for the user; also after a cancel
    static constexpr int32_t requested = 2;   // the user asked; the timer has not taken it up yet
    static constexpr int32_t downloading = 3; // the download thread works
    static constexpr int32_t failed = 4;      // the last download stopped on an error

    static constexpr int kTextBytes = 1000;

    DownloadStatus() = default;

    /** The one instance of the process. */
    static DownloadStatus& shared();

    /** Stores the code; the cancel flag becomes true exactly when the code is neither 2 nor 3. */
    void setStatus(int32_t status) noexcept;
    int32_t getStatus() const noexcept { return status.load(); }

    /** Replaces the text, cut to kTextBytes - 1 bytes (never inside a UTF-8 character). */
    void setStatusText(const char* text);
    /** A whole copy of the text, owned by the calling thread and valid until that thread's next call. */
    const char* getStatusText() const;
    /** A whole copy of the text. */
    juce::String getStatusTextCopy() const;

    bool getCancelFlag() const noexcept { return cancelFlag.load(); }
    void setCancelFlag(bool cancel) noexcept { cancelFlag.store(cancel); }
    /** Reads and clears the cancel flag in one step, so a cancel is consumed exactly once. */
    bool takeCancelFlag() noexcept { return cancelFlag.exchange(false); }

    /** True for the first caller in the life of this object, false for every later one:
        the first processor construction writes the start status once per process. */
    bool claimInitialisation() noexcept { return ! initialised.exchange(true); }
    bool isInitialised() const noexcept { return initialised.load(); }

    /** The download progress operation: builds the progress text and answers a pending cancel.
        A set cancel flag is cleared, the text emptied and true returned (stop the transfer);
        otherwise the text becomes the progress text and false is returned. */
    bool reportProgress(int64_t bytesDownloaded, int64_t totalLength, const char* filePath, int32_t fileNumber,
                        int32_t fileCount);

private:
    std::atomic<int32_t> status { idle };
    std::atomic<bool> cancelFlag { true };
    std::atomic<bool> initialised { false };
    mutable std::mutex textLock;
    char text[kTextBytes] = {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DownloadStatus)
};

/** The progress text "(file N of M) name (P %)" for a file path (the name is its last component).
    When the total is not known and bytes have arrived, the amount is shown in kB instead of a
    percentage; the percentage is kept between 0 and 100. Writes at most size - 1 bytes and a zero. */
void formatDownloadProgress(char* out, size_t size, int32_t fileNumber, int32_t fileCount, const char* filePath,
                            int64_t bytesDownloaded, int64_t totalLength) noexcept;
