#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>

/** One GET on a thread of its own, so that the caller can poll it, report progress and cancel it
    at any moment, even while the server sends nothing. Redirects are not followed; a status
    outside 2xx, a transport error, a stall longer than the time-out or a transfer shorter than
    the announced length is an error. */
class HttpTransfer : private juce::Thread
{
public:
    /** Receives the body in pieces; returning false ends the transfer (a write failed, or the
        caller has all it wants). Runs on the transfer's thread. */
    using Sink = std::function<bool(const void* data, size_t size)>;

    enum class Outcome
    {
        running,
        complete,    // the whole body arrived (or the sink stopped it early on purpose)
        failed,      // connection, status, transport, stall or length error
        sinkRefused, // the sink returned false
        cancelled
    };

    /** Prepares the GET; timeoutMs bounds both the connection and any stall of the transfer. */
    HttpTransfer(const juce::URL& url, int timeoutMs, Sink sink);
    /** Cancels a transfer still under way and waits for its thread. */
    ~HttpTransfer() override;

    /** Starts the transfer. */
    void start();
    /** Waits up to the given time; true once the transfer has ended. */
    bool waitForEnd(int milliseconds);
    /** Stops the transfer and waits for its thread; the outcome becomes cancelled unless it had ended. */
    void cancel();

    int64_t getBytesReceived() const noexcept { return bytesReceived.load(); }
    /** The announced length, or -1 while unknown. */
    int64_t getTotalLength() const noexcept { return totalLength.load(); }
    Outcome getOutcome() const noexcept { return outcome.load(); }
    /** The HTTP status, 0 until known. */
    int getStatusCode() const noexcept { return statusCode.load(); }

private:
    void run() override;
    void finish(Outcome result);
    bool streamIsExhausted();
    bool streamHasError();

    std::unique_ptr<juce::WebInputStream> stream;
    juce::CriticalSection stateLock; // between the state checks and a cancel from another thread
    Sink sink;
    std::atomic<int64_t> bytesReceived { 0 };
    std::atomic<int64_t> totalLength { -1 };
    std::atomic<int> statusCode { 0 };
    std::atomic<Outcome> outcome { Outcome::running };
    juce::WaitableEvent ended { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HttpTransfer)
};
