/*
 * Tests the HTTP reply reader and the file downloader against a local server that serves a fresh
 * temporary folder holding a 300000-byte data.bin. Each test runs a table of cases. A case copies
 * the fixture's options (server address, 2000 ms time-out) when it needs other values, so the
 * fixture's options stay as they are. Between downloads the server is set up through control
 * texts, and each case clears or resets what an earlier case set. Downloads report through
 * RecordingProgress, whose answer decides whether the transfer goes on. The checks look at the
 * reply buffer, the elapsed time, the target file and that no "target.bin.part" sibling is left.
 */
#include "processor/HttpClient.h"

#include "tests/support/FullFileSystem.h"
#include "tests/support/LocalMakerServer.h"
#include "tests/support/TestTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
// The arguments of one downloadProgress call, with the path copied into a juce::String so that it
// can be checked after the download has returned.
struct Report
{
    bool finished, error;
    int64_t done, total;
    juce::String path;
    int n, count;
};

// Records every progress report and answers with a rule of the test's choice.
class RecordingProgress : public sorvane_downloader_callback
{
public:
    // Returns false by default. The failure table uses a true answer to cancel the download.
    std::function<bool(const Report&)> answer = [](const Report&) { return false; };
    std::vector<Report> reports;

    bool downloadProgress(bool finished, bool error, int64_t done, int64_t total, const char* path, int32_t n,
                          int32_t count) override
    {
        // The report is stored before the answer is asked for, so the answer sees it as
        // reports.back(), and a report that cancels the download is still recorded.
        reports.push_back({ finished, error, done, total, juce::String::fromUTF8(path), n, count });
        return answer(reports.back());
    }
};

// Binds a listener to port 0 so the system picks a free loopback port, then closes it. Nothing
// listens there right after, so a connection to it is expected to be refused.
int closedLoopbackPort()
{
    juce::StreamingSocket socket;
    socket.createListener(0, "127.0.0.1");
    const int port = socket.getBoundPort();
    socket.close();
    return port;
}

class HttpClientTest : public ::testing::Test
{
protected:
    // The payload bytes follow (i * 7 + 3) cut to a char, for example 10 at index 1 and 6 at index
    // 37, so a byte that is lost, repeated or out of place makes the comparison fail.
    void SetUp() override
    {
        folder = juce::File::createTempFile("http-client-test");
        folder.createDirectory();
        payload.setSize(300000);
        for (size_t i = 0; i < payload.getSize(); ++i)
            static_cast<char*>(payload.getData())[i] = (char) (i * 7 + 3);
        folder.getChildFile("data.bin").replaceWithData(payload.getData(), payload.getSize());
        server = std::make_unique<LocalMakerServer>(folder);
        // An ASSERT in SetUp ends the test before any case runs against a server that did not
        // start.
        ASSERT_TRUE(server->isRunning());
        options.serverAddress = server->getAddress();
        options.timeoutMs = 2000;
    }
    // The server is stopped before its folder is deleted.
    void TearDown() override
    {
        server.reset();
        folder.deleteRecursively();
    }

    juce::File folder;
    juce::MemoryBlock payload;
    std::unique_ptr<LocalMakerServer> server;
    HttpOptions options;
};
} // namespace

// The reply buffer holds kReplyBytes, and the expected stored lengths show that at most 9999 bytes
// plus the terminating zero go into it; longer replies are cut rather than refused.
TEST_F(HttpClientTest, GetStoresAtMost9999BytesAndAZero)
{
    struct Case
    {
        int bytes;
        bool ok;
        size_t stored;
        const char* why;
    };
    const Case cases[] = {
        { 10, true, 10, "a short reply" },
        { 9999, true, 9999, "exactly what fits" },
        { 10000, true, 9999, "one byte too many is cut" },
        { 20000, true, 9999, "a long reply is cut" },
        { 0, false, 0, "an empty reply is a failure" },
    };
    for (const auto& c : cases)
    {
        // One byte longer than the reply buffer and filled with '#'. A '#' still at index 0 shows
        // that a failure wrote nothing, and the '!' guard shows that no call wrote past
        // kReplyBytes.
        std::vector<char> reply(TamselProcessorCallbacks::kReplyBytes + 1, '#');
        reply[TamselProcessorCallbacks::kReplyBytes] = '!'; // guard byte past the buffer
        const auto url = server->url("/bytes?n=" + juce::String(c.bytes));
        EXPECT_EQ(httpGet(url.toRawUTF8(), reply.data(), options), c.ok) << c.why;
        EXPECT_EQ(reply[TamselProcessorCallbacks::kReplyBytes], '!') << c.why;
        if (c.ok)
        {
            EXPECT_EQ(std::strlen(reply.data()), c.stored) << c.why;
            // The server's /bytes reply is expected to begin with 'a' whatever its length.
            EXPECT_EQ(reply[0], 'a');
        }
        else
        {
            EXPECT_EQ(reply[0], '#') << "a failure leaves the buffer untouched";
        }
    }
}

TEST_F(HttpClientTest, GetFailsOnErrorsRedirectsAndRefusedConnections)
{
    struct Case
    {
        juce::String url;
        const char* why;
    };
    const Case cases[] = {
        { server->url("/status?code=404"), "not found: the body is not a reply" },
        { server->url("/status?code=500"), "server error" },
        { server->url("/redirect?to=/bytes%3Fn%3D10"), "redirects are not followed" },
        { "http://127.0.0.1:" + juce::String(closedLoopbackPort()) + "/software_versions.php", "connection refused" },
    };
    // Each failure must end within 5000 ms, so a refused or failing request cannot wait out a long
    // time-out unnoticed.
    for (const auto& c : cases)
    {
        char reply[TamselProcessorCallbacks::kReplyBytes] = {};
        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_FALSE(httpGet(c.url.toRawUTF8(), reply, options)) << c.why;
        // The zero-filled buffer must still read as an empty text after a failure.
        EXPECT_STREQ(reply, "") << c.why;
        EXPECT_LT(juce::Time::getMillisecondCounter() - start, 5000u) << c.why;
    }
}

TEST_F(HttpClientTest, RefusedAddressesAreNeverContacted)
{
    struct Case
    {
        juce::String url;
        juce::String serverAddress;
        const char* why;
    };
    const Case cases[] = {
        { "file:///etc/hostname", server->getAddress(), "local files" },
        { "http://example.invalid/x", server->getAddress(), "plain http away from loopback" },
        { "https://example.invalid/x", server->getAddress(), "another host" },
        { server->url("/bytes?n=10"), "http://example.invalid", "a plain-http server address over the network" },
        { server->url("/bytes?n=10").replace("http://", "http://user@"), server->getAddress(), "a user part" },
    };
    // Each refused address must fail both calls. The download must give exactly one report, marked
    // finished and error, and afterwards the server's request log must be empty and no x.bin must
    // exist.
    for (const auto& c : cases)
    {
        auto o = options;
        o.serverAddress = c.serverAddress;
        char reply[TamselProcessorCallbacks::kReplyBytes] = {};
        EXPECT_FALSE(httpGet(c.url.toRawUTF8(), reply, o)) << c.why;
        RecordingProgress progress;
        EXPECT_FALSE(downloadUrlToFile(c.url.toRawUTF8(), folder.getChildFile("x.bin"), 1, 1, progress, o)) << c.why;
        ASSERT_EQ(progress.reports.size(), 1u);
        EXPECT_TRUE(progress.reports[0].finished && progress.reports[0].error) << c.why;
    }
    EXPECT_TRUE(server->getRequests().empty());
    EXPECT_FALSE(folder.getChildFile("x.bin").exists());
}

TEST_F(HttpClientTest, StalledOrAbortedTransfersEndPromptly)
{
    // Each case ends within a margin of the moment it should end: the stall time-out or the
    // abort. The server stays silent for two minutes, the time-out of the aborted one is one.
    constexpr int kMarginMs = 3000;
    struct Case
    {
        int timeoutMs;
        int abortAfterMs;
        const char* why;
    };
    const Case cases[] = {
        { 1000, -1, "a silent server fails once the stall time-out has passed" },
        { 60000, 300, "an abort ends the transfer without waiting for the time-out" },
    };
    for (const auto& c : cases)
    {
        // Worked through the table: the silent case gets 1000 + 3000 = 4000 ms and the aborted
        // case 300 + 3000 = 3300 ms.
        const int limitMs = (c.abortAfterMs >= 0 ? c.abortAfterMs : c.timeoutMs) + kMarginMs;
        // Without an abort of the case's own, one at the limit ends a transfer that missed its
        // time-out, so that the case fails now rather than when the server gives up.
        const int abortAfterMs = c.abortAfterMs >= 0 ? c.abortAfterMs : limitMs;
        auto o = options;
        o.timeoutMs = c.timeoutMs;
        const auto start = juce::Time::getMillisecondCounter();
        // Captures start and abortAfterMs by reference; both outlive the httpGet call that polls
        // this.
        o.shouldAbort = [&] { return test_time::msSince(start) > abortAfterMs; };
        char reply[TamselProcessorCallbacks::kReplyBytes] = {};
        EXPECT_FALSE(httpGet(server->url("/stall?after=10").toRawUTF8(), reply, o)) << c.why;
        EXPECT_LT(test_time::msSince(start), limitMs) << c.why;
    }
}

TEST_F(HttpClientTest, DownloadWritesTheWholeFileAndReportsTheEnd)
{
    struct Case
    {
        const char* control;
        const char* why;
    };
    const Case cases[] = {
        { "{}", "with Content-Length" },
        { R"({"no_length": ["data.bin"]})", "without Content-Length: the end of the connection ends the file" },
    };
    for (const auto& c : cases)
    {
        // Sets the server's behaviour for this case only; the last line of the loop empties the
        // no_length list again for the next case.
        server->control(c.control);
        const auto target = folder.getChildFile("sub/target.bin");
        target.getParentDirectory().createDirectory();
        // A stale text in place beforehand checks that the download replaces the file rather than
        // adding to it or keeping it.
        target.replaceWithText("stale");
        RecordingProgress progress;
        ASSERT_TRUE(downloadUrlToFile(server->url("/files/data.bin").toRawUTF8(), target, 3, 9, progress, options))
            << c.why;

        juce::MemoryBlock got;
        target.loadFileAsData(got);
        EXPECT_TRUE(got == payload) << c.why;
        EXPECT_FALSE(target.getSiblingFile("target.bin.part").exists()) << c.why;
        ASSERT_FALSE(progress.reports.empty());
        const auto& last = progress.reports.back();
        EXPECT_TRUE(last.finished && ! last.error) << c.why;
        EXPECT_EQ(last.done, (int64_t) payload.getSize()) << c.why;
        EXPECT_EQ(last.path, target.getFullPathName());
        // The download's index and count (3 and 9) must reach the final report as they were
        // passed.
        EXPECT_EQ(last.n, 3);
        EXPECT_EQ(last.count, 9);
        server->control(R"({"no_length": []})");
    }
}

TEST_F(HttpClientTest, FailedDownloadsLeaveNoFile)
{
    struct Case
    {
        const char* control;
        int timeoutMs;
        int64_t maxBytes;
        std::function<bool(const Report&)> answer;
        const char* why;
    };
    const Case cases[] = {
        { R"({"file_status": {"data.bin": 404}})", 2000, -1, nullptr, "404: never a saved error page" },
        { R"({"file_status": {"data.bin": 500}})", 2000, -1, nullptr, "500" },
        { R"({"truncate_file": {"data.bin": 1000}})", 2000, -1, nullptr,
          "the connection ends before the announced length" },
        { R"({"stall_file": {"data.bin": 1000}})", 1000, -1, nullptr, "a stall mid-transfer" },
        { "{}", 2000, 1000, nullptr, "larger than allowed" },
        { R"({"stall_file": {"data.bin": 1000}})", 60000, -1, [](const Report&) { return true; },
          "cancelled at the first report" },
        { "{}", 2000, -1, [](const Report& r) { return r.finished; }, "a cancel on the final report is not lost" },
    };
    for (const auto& c : cases)
    {
        // Empties all three per-file tables before applying the case, so a status, truncation or
        // stall from an earlier case does not carry over.
        server->control(R"({"file_status": {}, "truncate_file": {}, "stall_file": {}})");
        server->control(c.control);
        auto o = options;
        o.timeoutMs = c.timeoutMs;
        o.maxBytes = c.maxBytes;
        const auto target = folder.getChildFile("target.bin");
        // An older copy is put in place first. After any of these failures the target must not
        // exist, so the older copy is not kept either.
        target.replaceWithText("an older copy");
        RecordingProgress progress;
        if (c.answer)
            progress.answer = c.answer;
        // Each case fails at once or at its time-out; an abort past the limit ends a transfer
        // that missed its time-out, so that the case fails now rather than when the server gives up.
        constexpr int kLimitMs = 5000;
        const auto start = juce::Time::getMillisecondCounter();
        // Captures start by value; kLimitMs is a constant and needs no capture.
        o.shouldAbort = [start] { return test_time::msSince(start) > kLimitMs; };
        EXPECT_FALSE(downloadUrlToFile(server->url("/files/data.bin").toRawUTF8(), target, 1, 9, progress, o)) << c.why;
        EXPECT_LT(test_time::msSince(start), kLimitMs) << c.why;
        EXPECT_FALSE(target.exists()) << c.why;
        EXPECT_FALSE(target.getSiblingFile("target.bin.part").exists()) << c.why;
    }
}

TEST_F(HttpClientTest, DownloadOntoAFullDiskLeavesNoFile)
{
    // Small enough to stay in the file stream's buffer until the end, so that all of it is
    // written at once, after the transfer.
    const juce::MemoryBlock small(payload.getData(), 10000);
    ASSERT_TRUE(folder.getChildFile("small.bin").replaceWithData(small.getData(), small.getSize()));
    struct Case
    {
        bool full;
        bool olderCopy;
        const char* why;
    };
    const Case cases[] = {
        { false, true, "with room: the exact bytes in place of an older copy" },
        { true, false, "a full disk: no byte is written" },
        { true, true, "a full disk that gets back the older copy's room: the write stops short" },
    };
    for (const auto& c : cases)
    {
        FullFileSystem disk(folder.getChildFile("disk"));
        // Skips the test where a full file system cannot be set up.
        TAMSEL_SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
        const auto target = disk.folder.getChildFile("target.bin");
        if (c.olderCopy)
        {
            ASSERT_TRUE(target.replaceWithText("an older copy"));
        }
        if (c.full)
        {
            // Filling happens after the older copy is written, so in the third case only the room
            // that the older copy frees is left for the download.
            ASSERT_TRUE(disk.fill()) << c.why;
        }
        RecordingProgress progress;

        const bool ok = downloadUrlToFile(server->url("/files/small.bin").toRawUTF8(), target, 1, 9, progress, options);

        // The download succeeds only with room. With a full disk, even one that gets back the
        // older copy's room, it must fail, report an error last, leave no target and leave no
        // .part file.
        EXPECT_EQ(ok, ! c.full) << c.why;
        ASSERT_FALSE(progress.reports.empty()) << c.why;
        EXPECT_EQ(progress.reports.back().error, c.full) << c.why;
        juce::MemoryBlock got;
        EXPECT_EQ(target.loadFileAsData(got), ! c.full) << c.why;
        if (! c.full)
        {
            EXPECT_TRUE(got == small) << c.why;
        }
        EXPECT_FALSE(target.getSiblingFile("target.bin.part").exists()) << c.why;
    }
}
