/*
 * Runs GET requests on an HttpTransfer and waits for them on the calling thread, either into a
 * fixed reply buffer or into a file. Both paths first check the address with UrlPolicy against the
 * options' server address, or the one in force when that is empty. They then start the transfer
 * and hand it to waitForTransfer, which polls it, applies the abort callback and both time-outs,
 * and cancels it when it does not end. The file path writes to a ".part" sibling and moves it onto
 * the target only when the transfer, the write, the final progress answer and the abort check all
 * succeed.
 */
#include "processor/HttpClient.h"

#include "engine/Utf8Text.h"
#include "processor/HttpTransfer.h"
#include "processor/ServerSettings.h"
#include "processor/UrlPolicy.h"

#include <cstring>

namespace
{
constexpr int kPollMs = 20;
constexpr int kProgressIntervalMs = 500;

juce::String serverAddressFor(const HttpOptions& options)
{
    return options.serverAddress.isNotEmpty() ? options.serverAddress : getServerSettings().address;
}

bool shouldAbort(const HttpOptions& options)
{
    return options.shouldAbort && options.shouldAbort();
}

enum class Wait
{
    ended,
    aborted,
    stalled
};

// Polls the transfer until it ends, the caller aborts, tick answers true (checked at most every
// kProgressIntervalMs), no byte has arrived for the time-out or the total time-out has passed;
// a transfer that did not end is cancelled before this returns.
template <typename Tick>
Wait waitForTransfer(HttpTransfer& transfer, const HttpOptions& options, Tick&& tick)
{
    // A zero or negative time-out still gives a stall limit of 1 ms. The counter differences are
    // unsigned, so they stay correct across a counter wrap.
    const auto stallLimit = (juce::uint32) juce::jmax(1, options.timeoutMs);
    // Set one interval back, so the first pass of the loop ticks at once.
    auto lastTick = juce::Time::getMillisecondCounter() - (juce::uint32) kProgressIntervalMs;
    const auto started = juce::Time::getMillisecondCounter();
    auto lastArrival = started;
    auto lastBytes = transfer.getBytesReceived();
    Wait result = Wait::aborted;
    for (;;)
    {
        const auto now = juce::Time::getMillisecondCounter();
        if (now - lastTick >= (juce::uint32) kProgressIntervalMs)
        {
            lastTick = now;
            if (tick())
                break;
        }
        // The 20 ms wait both paces the loop and returns as soon as the transfer ends.
        if (transfer.waitForEnd(kPollMs))
            return Wait::ended;
        if (shouldAbort(options))
            break;
        const auto bytes = transfer.getBytesReceived();
        if (bytes != lastBytes)
        {
            lastBytes = bytes;
            lastArrival = juce::Time::getMillisecondCounter();
        }
        else if (juce::Time::getMillisecondCounter() - lastArrival >= stallLimit)
        {
            result = Wait::stalled;
            break;
        }
        if (options.totalTimeoutMs >= 0
            && juce::Time::getMillisecondCounter() - started >= (juce::uint32) options.totalTimeoutMs)
        {
            // Running past the total time-out reports the same result as a stall.
            result = Wait::stalled;
            break;
        }
    }
    // cancel waits for the transfer thread, so the sink, which captures the caller's locals, is no
    // longer called after this returns.
    transfer.cancel();
    return result;
}
} // namespace

bool httpGet(const char* url, char* reply, const HttpOptions& options)
{
    if (url == nullptr || reply == nullptr)
        return false;
    const auto address = utf8Text(url);
    if (! UrlPolicy::isPermittedRequest(address, serverAddressFor(options)))
        return false;

    // Only what fits the buffer is kept; reading stops there.
    constexpr size_t limit = TamselProcessorCallbacks::kReplyBytes - 1;
    juce::MemoryBlock body;
    HttpTransfer transfer(juce::URL(address), options.timeoutMs,
                          [&body](const void* data, size_t size)
                          {
                              // The sink keeps only what still fits. Its false at the limit ends
                              // the transfer as sinkRefused, which httpGet accepts; a 12000-byte
                              // reply keeps its first 9999 bytes.
                              const auto room = limit - body.getSize();
                              body.append(data, juce::jmin(room, size));
                              return body.getSize() < limit;
                          });
    transfer.start();
    // This tick never asks to stop, so only the abort, a stall or the total time-out end the wait
    // early.
    if (waitForTransfer(transfer, options, [] { return false; }) != Wait::ended)
        return false;

    const auto outcome = transfer.getOutcome();
    if (outcome != HttpTransfer::Outcome::complete && outcome != HttpTransfer::Outcome::sinkRefused)
        return false;
    if (body.getSize() == 0)
        return false;
    // The body never exceeds limit, so the zero still lands inside the reply buffer.
    std::memcpy(reply, body.getData(), body.getSize());
    reply[body.getSize()] = 0;
    return true;
}

bool downloadUrlToFile(const char* url, const juce::File& target, int32_t fileNumber, int32_t fileCount,
                       sorvane_downloader_callback& progress, const HttpOptions& options)
{
    // The string is kept for the whole call, so path stays valid for every progress report.
    const auto pathText = target.getFullPathName();
    const char* path = pathText.toRawUTF8();
    // A failure is reported as a final, failed progress with the amounts known so far.
    const auto fail = [&](int64_t done, int64_t total)
    {
        progress.downloadProgress(true, true, done, total, path, fileNumber, fileCount);
        return false;
    };

    // The target is deleted first, so any failure leaves no old file behind.
    target.deleteFile();
    const auto address = utf8Text(url);
    if (! UrlPolicy::isPermittedRequest(address, serverAddressFor(options)))
        return fail(0, 0);

    const auto partial = target.getSiblingFile(target.getFileName() + ".part");
    partial.deleteFile();
    if (! target.getParentDirectory().createDirectory())
        return fail(0, 0);
    auto output = partial.createOutputStream();
    if (output == nullptr || output->failedToOpen())
        return fail(0, 0);

    bool tooLarge = false;
    auto transfer = std::make_unique<HttpTransfer>(
        juce::URL(address), options.timeoutMs,
        [&](const void* data, size_t size)
        {
            // The check runs before the write. With a 2 MiB bound (2097152), position 2097000 and
            // a 300-byte piece reach 2097300, so the piece is refused and tooLarge is set.
            if (options.maxBytes >= 0 && (int64_t) (output->getPosition() + (juce::int64) size) > options.maxBytes)
            {
                tooLarge = true;
                return false;
            }
            return output->write(data, size);
        });
    transfer->start();

    const auto waited =
        waitForTransfer(*transfer, options,
                        [&]
                        {
                            return progress.downloadProgress(false, false, transfer->getBytesReceived(),
                                                             transfer->getTotalLength(), path, fileNumber, fileCount);
                        });

    const auto outcome = transfer->getOutcome();
    const auto done = transfer->getBytesReceived();
    const auto total = transfer->getTotalLength();
    // Destroying the transfer waits for its thread, so the sink no longer touches output while it
    // is flushed and closed.
    transfer.reset();

    // sinkRefused is not complete, so a failed write or an over-long body fails here.
    bool ok = waited == Wait::ended && outcome == HttpTransfer::Outcome::complete && ! tooLarge;
    if (ok)
    {
        output->flush();
        // A write cut short, as on a disk that fills up during it, is no error to the stream:
        // only the size on disk tells.
        ok = output->getStatus().wasOk() && partial.getSize() == output->getPosition();
    }
    output.reset();

    // An aborted wait gets no final report.
    if (waited != Wait::aborted)
    {
        // The answer to the final report counts too: a cancel that arrives with it is not lost.
        if (progress.downloadProgress(true, ! ok, done, total, path, fileNumber, fileCount))
            ok = false;
    }
    // The abort is checked once more, so a request to exit that arrives after the last poll still
    // prevents the rename.
    if (ok && shouldAbort(options))
        ok = false;

    if (ok)
        ok = partial.moveFileTo(target);
    if (! ok)
    {
        partial.deleteFile();
        target.deleteFile();
    }
    return ok;
}
