#pragma once

#include "processor/DownloadStatus.h"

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

/** Runs the message loop until the condition holds or the time is up. */
template <typename Condition>
bool runMessagesUntil(Condition condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        if (! juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(5);
    }
    return true;
}
} // namespace processor_test
