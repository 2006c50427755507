#include "processor/HttpTransfer.h"

HttpTransfer::HttpTransfer(const juce::URL& url, int timeoutMs, Sink sinkToUse)
    : juce::Thread("HTTP transfer"), stream(std::make_unique<juce::WebInputStream>(url, false)),
      sink(std::move(sinkToUse))
{
    // A redirect could lead anywhere; the addresses were checked, so none is followed.
    stream->withNumRedirectsToFollow(0);
    // The connection time-out doubles as the stall time-out (minimum transfer rate over that time).
    stream->withConnectionTimeout(juce::jmax(1, timeoutMs));
}

HttpTransfer::~HttpTransfer()
{
    cancel();
}

void HttpTransfer::start()
{
    startThread();
}

bool HttpTransfer::waitForEnd(int milliseconds)
{
    return ended.wait(milliseconds);
}

void HttpTransfer::cancel()
{
    if (! isThreadRunning())
        return;
    signalThreadShouldExit();
    {
        // Closes the connection, so a read waiting for a silent server returns within one poll
        // step. JUCE's stream checks its state without a lock of its own: never while it closes.
        const juce::ScopedLock sl(stateLock);
        stream->cancel();
    }
    stopThread(-1);
}

void HttpTransfer::finish(Outcome result)
{
    auto expected = Outcome::running;
    outcome.compare_exchange_strong(expected, result);
    ended.signal();
}

bool HttpTransfer::streamIsExhausted()
{
    const juce::ScopedLock sl(stateLock);
    return stream->isExhausted();
}

bool HttpTransfer::streamHasError()
{
    const juce::ScopedLock sl(stateLock);
    return stream->isError();
}

void HttpTransfer::run()
{
    if (! stream->connect(nullptr) || threadShouldExit())
    {
        finish(threadShouldExit() ? Outcome::cancelled : Outcome::failed);
        return;
    }

    const int status = stream->getStatusCode();
    statusCode.store(status);
    if (status < 200 || status > 299)
    {
        finish(Outcome::failed);
        return;
    }

    const auto announced = stream->getTotalLength();
    totalLength.store(announced > 0 ? announced : -1);

    // A read returns only once it has all it asked for, and the stall check sees bytes only
    // when a read returns: the piece asked for shrinks while bytes come slowly, so a slow
    // transfer that still receives shows it, and grows again while they come quickly.
    constexpr int kSmallestPiece = 256, kLargestPiece = 32768;
    juce::HeapBlock<char> buffer(kLargestPiece);
    int piece = kSmallestPiece;
    int64_t received = 0;
    while (! threadShouldExit())
    {
        // Never ask past the announced end, so the read returns as soon as the body is complete.
        int toRead = piece;
        if (announced > 0)
            toRead = (int) juce::jmin<int64_t>(toRead, announced - received);
        if (toRead <= 0)
            break;

        const auto readStart = juce::Time::getMillisecondCounter();
        const int n = stream->read(buffer.get(), toRead);
        const auto readMs = juce::Time::getMillisecondCounter() - readStart;
        if (readMs < 20)
            piece = juce::jmin(piece * 2, kLargestPiece);
        else if (readMs > 200)
            piece = juce::jmax(piece / 2, kSmallestPiece);
        if (n > 0)
        {
            received += n;
            bytesReceived.store(received);
            if (! sink(buffer.get(), (size_t) n))
            {
                finish(Outcome::sinkRefused);
                return;
            }
        }
        if (n <= 0 || streamIsExhausted())
            break;
    }

    if (threadShouldExit())
        finish(Outcome::cancelled);
    else if (streamHasError() || (announced > 0 && received < announced))
        finish(Outcome::failed);
    else
        finish(Outcome::complete);
}
