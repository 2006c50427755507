/*
 * Holds the one process-wide download state that the processor, its download thread and the
 * download page share, and turns transfer progress into the text the page shows. setStatus keeps
 * the cancel flag in step with the status code. reportProgress answers a pending cancel before it
 * writes any progress. The text passes through one lock in both directions: the writer trims it to
 * the buffer, and each reader gets a whole copy.
 */
#include "processor/DownloadStatus.h"

#include "engine/Utf8Text.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace
{
// Length of the longest prefix of text of at most maxBytes bytes that does not end inside a
// UTF-8 sequence.
size_t utf8PrefixLength(const char* text, size_t maxBytes) noexcept
{
    // A text that already fits is returned whole, at its full length.
    size_t n = std::strlen(text);
    if (n <= maxBytes)
        return n;
    n = maxBytes;
    // text[n] is the first byte that would be dropped; while it is a UTF-8 continuation byte
    // (10xxxxxx) the cut would split a character, so step back. Example: "é" is 0xC3 0xA9; with
    // maxBytes 1, text[1] is 0xA9, so n drops to 0 and nothing is kept.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xc0) == 0x80)
        --n;
    return n;
}
} // namespace

DownloadStatus& DownloadStatus::shared()
{
    static DownloadStatus instance;
    return instance;
}

void DownloadStatus::setStatus(int32_t s) noexcept
{
    status.store(s);
    // Every code but requested and downloading sets the flag, so a transfer still running stops at
    // its next progress report.
    cancelFlag.store(s != requested && s != downloading);
}

void DownloadStatus::setStatusText(const char* newText)
{
    if (newText == nullptr)
        newText = "";
    // One byte is left for the terminating zero. The cut is computed before the lock, so the lock
    // only covers the copy.
    const auto n = utf8PrefixLength(newText, kTextBytes - 1);
    std::lock_guard<std::mutex> lock(textLock);
    std::memcpy(text, newText, n);
    text[n] = 0;
}

const char* DownloadStatus::getStatusText() const
{
    // A per-thread buffer keeps the returned pointer valid while other threads replace the text;
    // the whole buffer, zero included, is copied.
    thread_local char snapshot[kTextBytes];
    std::lock_guard<std::mutex> lock(textLock);
    std::memcpy(snapshot, text, sizeof(snapshot));
    return snapshot;
}

juce::String DownloadStatus::getStatusTextCopy() const
{
    std::lock_guard<std::mutex> lock(textLock);
    return utf8Text(text, sizeof(text));
}

bool DownloadStatus::reportProgress(int64_t bytesDownloaded, int64_t totalLength, const char* filePath,
                                    int32_t fileNumber, int32_t fileCount)
{
    // Taking the flag clears it, so one cancel stops exactly one transfer.
    if (takeCancelFlag())
    {
        setStatusText("");
        return true;
    }
    char progress[2048];
    formatDownloadProgress(progress, sizeof(progress), fileNumber, fileCount, filePath, bytesDownloaded, totalLength);
    setStatusText(progress);
    return false;
}

void formatDownloadProgress(char* out, size_t size, int32_t fileNumber, int32_t fileCount, const char* filePath,
                            int64_t bytesDownloaded, int64_t totalLength) noexcept
{
    if (out == nullptr || size == 0)
        return;
    if (filePath == nullptr)
        filePath = "";
    // Only the last path component is shown: "a/b/c.bin" gives "c.bin".
    const char* slash = std::strrchr(filePath, '/');
    const char* name = slash != nullptr ? slash + 1 : filePath;

    // The length is unknown but bytes have arrived, so the amount is shown instead; 5000 bytes
    // give "4 kB" by integer division.
    if (totalLength <= 0 && bytesDownloaded > 0)
    {
        std::snprintf(out, size, "(file %d of %d) %s (%" PRId64 " kB)", (int) fileNumber, (int) fileCount, name,
                      bytesDownloaded / 1024);
        return;
    }
    int64_t percent = 0;
    // 150 of 200 bytes give 75; more bytes than announced give 100; no bytes give 0.
    if (totalLength > 0 && bytesDownloaded > 0)
        percent = bytesDownloaded >= totalLength ? 100 : bytesDownloaded * 100 / totalLength;
    std::snprintf(out, size, "(file %d of %d) %s (%d %%)", (int) fileNumber, (int) fileCount, name, (int) percent);
}
