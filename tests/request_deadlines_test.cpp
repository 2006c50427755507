// How long a request may take: a slow transfer that still receives is not a stall, and
// the requests made while the processor is built (on the message thread) and at shutdown
// end after a few seconds, however steadily a slow server keeps sending.

#include "processor/HttpClient.h"
#include "support/LocalMakerServer.h"
#include "support/ProcessorFixture.h"
#include "support/TestTime.h"

#include <gtest/gtest.h>

#include <cstring>

using processor_test::ProcessorFixture;

TEST(RequestDeadlines, StallMeansNoByteForTheStallTimeAndTheTotalBoundsTheRest)
{
    LocalMakerServer server;
    ASSERT_TRUE(server.isRunning());
    struct Case
    {
        const char* path;
        int stallMs, totalMs;
        bool ok;
        int mostMs;
        const char* why;
    };
    const Case cases[] = {
        // Ends with the server's reply, which a busy machine slows down.
        { "/trickle?n=3000&rate=600", 2000, -1, true, 5000 + test_time::scaledMs(3000),
          "600 bytes/s for 5 s: bytes keep arriving, so a 2 s stall limit does not end it" },
        // Ends at the total time-out, long before the 9 s of the reply.
        { "/trickle?n=9000&rate=1000", 5000, 1500, false, 1500 + 2000,
          "a steady trickle passes the stall check but not the total time-out" },
    };
    for (const auto& c : cases)
    {
        HttpOptions options;
        options.serverAddress = server.getAddress();
        options.timeoutMs = c.stallMs;
        options.totalTimeoutMs = c.totalMs;
        char reply[TamselProcessorCallbacks::kReplyBytes] = {};
        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_EQ(httpGet(server.url(c.path).toRawUTF8(), reply, options), c.ok) << c.why;
        EXPECT_LT(test_time::msSince(start), c.mostMs) << c.why;
        if (c.ok)
        {
            EXPECT_EQ(std::strlen(reply), 3000u) << c.why;
        }
    }
}

TEST(RequestDeadlines, ConstructionAndShutdownAreBoundedAgainstATricklingServer)
{
    LocalMakerServer server;
    ASSERT_TRUE(server.isRunning());
    // The current version, so no update notice, and a news image served at 8 kB/s: 200 kB
    // would take 25 s.
    server.control(
        R"({"versions_reply": "SORVANE SOFTWARE VERSIONS\nsvtm=(1.1.2=https://www.sorvane.invalid/update)image=)"
        + server.url("/news/n1.png") + R"()url=https://www.sorvane.invalid/news)\n", "news_image_bytes": 200000,
                      "trickle": {"/news/n1.png": [8000, 0], "/software_analytics.php": [300, 9000]}})");

    const auto start = juce::Time::getMillisecondCounter();
    auto f = std::make_unique<ProcessorFixture>(ProcessorFixture::Data::none, true, server.getAddress());
    const auto built = juce::Time::getMillisecondCounter();
    EXPECT_LT(built - start, (juce::uint32) TamselAudioProcessor::kStartupRequestDeadlineMs + 3000)
        << "the news image download ends at its deadline";
    EXPECT_NE(server.getRequestPaths().indexOf("/news/n1.png"), -1) << "the image was asked for";
    EXPECT_FALSE(f->p().newsImagePending.load()) << "an unfinished image is no notice";

    f.reset();
    EXPECT_LT(juce::Time::getMillisecondCounter() - built,
              (juce::uint32) TamselAudioProcessor::kUsageReportTimeoutMs + 3000)
        << "the usage report at shutdown ends at its deadline";
    EXPECT_NE(server.getRequestPaths().indexOf("/software_analytics.php"), -1) << "the report was sent";
}
