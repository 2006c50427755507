// A cancel followed at once by a new request: the running transfer still sees the cancel,
// and the new request starts a new run once the old thread has ended, never lost.

#include "processor/DownloadStatus.h"
#include "support/LocalMakerServer.h"
#include "support/ProcessWideState.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

using processor_test::ProcessorFixture;
using processor_test::runMessagesUntil;
using processor_test::ScopedDownloadStatus;
using test_time::scaledMs;

TEST(DownloadRestart, CancelThenRequestAgainStartsANewRun)
{
    ScopedDownloadStatus keep;
    const auto served = InstrumentFixture::makeTemporaryFolder("served");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(served));
    // The third file stalls for far longer than the test runs.
    LocalMakerServer server(served, R"({"stall_file": {"Instrument.2.SorvaneData": 2000}})");
    ProcessorFixture f(ProcessorFixture::Data::none, true, server.getAddress());
    const auto runsStarted = [&server]
    {
        int n = 0;
        for (const auto& r : server.getRequests())
            n += r.path == "/request_product.php" && r.get("operation") == "STARTED" ? 1 : 0;
        return n;
    };

    f.p().setStatus(DownloadStatus::requested);
    ASSERT_TRUE(runMessagesUntil([&] { return server.getRequestPaths().contains("/files/Instrument.2.SorvaneData"); },
                                 scaledMs(10000)))
        << "the first two files and the stalled one's request";
    juce::Thread::sleep(200); // inside the stalled transfer
    ASSERT_EQ(runsStarted(), 1);

    f.p().setStatus(DownloadStatus::offered);   // cancel
    f.p().setStatus(DownloadStatus::requested); // and ask again before the transfer looked

    // The cancelled transfer would otherwise go on until the 15 s stall time-out.
    EXPECT_TRUE(runMessagesUntil([&] { return runsStarted() == 2; }, 5000))
        << "the cancelled run ended and a new one started; status " << f.p().getStatus();
    EXPECT_EQ(f.p().getStatus(), DownloadStatus::downloading);
}
