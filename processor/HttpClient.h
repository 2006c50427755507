#pragma once

#include "engine/TamselProcessorCallbacks.h"
#include "processor/SorvaneDownloaderCallback.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

/** How a request may run. */
struct HttpOptions
{
    /** The maker's server address that requests are checked against; empty: the one in force. */
    juce::String serverAddress;
    /** Connection time-out, and the longest a transfer may go without receiving a byte. */
    int timeoutMs = 15000;
    /** The longest the whole request may take, however steadily bytes arrive (-1: no bound). */
    int totalTimeoutMs = -1;
    /** Downloads: a file larger than this fails (-1: no bound). */
    int64_t maxBytes = -1;
    /** Polled during every transfer; true stops it (the thread is asked to exit). */
    std::function<bool()> shouldAbort;
};

/** GETs the URL and stores the reply in a TamselProcessorCallbacks::kReplyBytes buffer (at most
    9999 bytes and a zero).
    False, with the buffer untouched, when the address is not permitted (UrlPolicy), the connection
    fails, the status is outside 2xx, the transfer breaks, stalls or is aborted, or the reply is empty.
    Redirects are not followed. The URL is never written to a log or an error text. */
bool httpGet(const char* url, char* reply, const HttpOptions& options = {});

/** Downloads the URL into the target file, reporting progress every 500 ms and once at the end.
    The body goes to a temporary file next to the target that replaces it only when the transfer
    is complete, so the target never holds a partial file; an existing target is deleted first.
    A progress answer of true (also the final one), an abort, a refused address, a status outside
    2xx, a broken, stalled or over-long transfer all fail, leaving no target file behind. */
bool downloadUrlToFile(const char* url, const juce::File& target, int32_t fileNumber, int32_t fileCount,
                       sorvane_downloader_callback& progress, const HttpOptions& options = {});
