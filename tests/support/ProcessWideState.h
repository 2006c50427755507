#pragma once

#include "processor/DownloadStatus.h"
#include "TestTime.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own step of the message loop (the modal loop functions are not compiled in).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace processor_test
{
/** Puts the process-wide download status back as it was. */
struct ScopedDownloadStatus
{
    ScopedDownloadStatus()
        : status(DownloadStatus::shared().getStatus()), text(DownloadStatus::shared().getStatusTextCopy())
    {
    }
    ~ScopedDownloadStatus()
    {
        DownloadStatus::shared().setStatus(status);
        DownloadStatus::shared().setStatusText(text.toRawUTF8());
    }
    int32_t status;
    juce::String text;
};

/** Runs the message loop until the condition holds or timeoutMs have passed; a failure says
    how long it waited. Pass a wait for something that will happen through
    test_time::scaledMs. */
template <typename Condition>
::testing::AssertionResult runMessagesUntil(Condition condition, int timeoutMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (! condition())
    {
        if (const auto waited = test_time::msSince(start); waited > timeoutMs)
            return ::testing::AssertionFailure()
                << "the message loop ran " << waited << " ms and the condition "
                << "still did not hold (limit " << timeoutMs << " ms, time scale " << test_time::scale() << ")";
        if (! juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(5);
    }
    return ::testing::AssertionSuccess();
}
} // namespace processor_test
