/*
 * Tests the sample downloader on its own against a local server that serves a copy of the tiny
 * instrument, with no processor around it. NetworkCallbacks does the processor's part: it keeps
 * status in its own DownloadStatus and passes requests and downloads to the HTTP client,
 * optionally with a shorter stall time-out for one watched file. The fixture sets up the server
 * and the process-wide server settings, builds a synthesiser with a ZorvidSound, and counts the
 * calls to each of the downloader's hooks. runDownload runs a download to its end on the calling
 * thread, and startDownload runs one on a worker thread so that a test can stall it, cancel it or
 * ask it to exit partway through.
 */
#include "engine/InstrumentData.h"
#include "processor/ParameterTable.h"
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "processor/DownloadStatus.h"
#include "processor/HttpClient.h"
#include "processor/SampleDownloader.h"
#include "processor/ServerSettings.h"

#include "tests/support/InstrumentFixture.h"
#include "tests/support/LocalMakerServer.h"
#include "tests/support/NullProcessorCallbacks.h"
#include "tests/support/ScopedHomeFolder.h"
#include "tests/support/TestTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using test_time::scaledMs;

namespace
{
// The processor's side of the download as the processor does it, without the processor:
// status in a DownloadStatus of its own, requests and downloads through the HTTP client.
class NetworkCallbacks : public NullProcessorCallbacks, public sorvane_downloader_callback
{
public:
    DownloadStatus status;
    HttpOptions options;
    ZorvidSound* sound = nullptr;
    // The watched file's download: its own stall time-out (0: the options'), and when it began
    // and ended by the millisecond counter (0: not yet).
    juce::String watchedFile;
    int watchedTimeoutMs = 0;
    // Atomic because the download thread writes these and the test thread polls them. The jmax
    // with 1 keeps 0 meaning "not yet", even when the counter itself reads 0.
    std::atomic<juce::uint32> watchedStart { 0 }, watchedEnd { 0 };

    // Reads the process-wide settings on each call, so it sees the local server that SetUp
    // installed.
    SoundRequestServer getSoundRequestServer() override
    {
        const auto s = getServerSettings();
        return { s.address, s.productToken, s.linkToken };
    }
    bool httpGet(const char* url, char* reply) override { return ::httpGet(url, reply, options); }
    bool downloadUrlToFile(const char* url, const char* fileName, int32_t n, int32_t count) override
    {
        // The target path is the samples directory's text with the file name appended to it.
        const juce::File target(sound->getSamplesDirectoryOrDefault() + fileName);
        const bool watched = watchedFile == fileName;
        // A copy, so that the watched file's shorter stall time-out changes only its own download
        // and the earlier files keep the 10 s time-out from SetUp.
        auto o = options;
        if (watched && watchedTimeoutMs > 0)
            o.timeoutMs = watchedTimeoutMs;
        if (watched)
            watchedStart = juce::jmax(1u, juce::Time::getMillisecondCounter());
        const bool ok = ::downloadUrlToFile(url, target, n, count, *this, o);
        if (watched)
            watchedEnd = juce::jmax(1u, juce::Time::getMillisecondCounter());
        return ok;
    }
    void setStatus(int32_t s) override { status.setStatus(s); }
    void setStatusText(const char* t) override { status.setStatusText(t); }
    int32_t getStatus() override { return status.getStatus(); }
    const char* getStatusText() override { return status.getStatusText(); }
    bool getCancelFlag() override { return status.getCancelFlag(); }
    void setCancelFlag(bool c) override { status.setCancelFlag(c); }
    // Progress goes to this object's own status; its return value is passed straight back to the
    // downloader.
    bool downloadProgress(bool, bool, int64_t done, int64_t total, const char* path, int32_t n, int32_t count) override
    {
        return status.reportProgress(done, total, path, n, count);
    }
};

// The nine data file indices in the order they are requested: 0 to 7, then 1000.
const char* const kIndices[] = { "0", "1", "2", "3", "4", "5", "6", "7", "1000" };

class SampleDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        served = InstrumentFixture::makeTemporaryFolder("served");
        ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(served));
        server = std::make_unique<LocalMakerServer>(served);
        ASSERT_TRUE(server->isRunning());
        // These settings are process-wide; TearDown restores the defaults so later tests do not
        // see a server that has been stopped.
        setServerSettings({ server->getAddress(), "PRODUCTTOKEN1", "LINKTOKEN", "ANALYTICSTOKEN1234" });

        synth.parameters = params.refs;
        synth.callbacks = &callbacks;
        sound = new ZorvidSound(&synth);
        synth.addSound(sound);
        callbacks.sound = sound;
        callbacks.options.timeoutMs = 10000;
        // Lets an exit request stop a transfer in the middle of a file instead of waiting for its
        // time-out.
        callbacks.options.shouldAbort = [this] { return exitRequested.load(); };
        // A download only runs from this status; DoesNothingUnlessDownloading checks that other
        // statuses leave everything untouched.
        callbacks.setStatus(DownloadStatus::downloading);
        folder = juce::File(sound->getSamplesDirectoryOrDefault());
    }
    void TearDown() override
    {
        // Set before the join, so that a download left stalled by a failed assertion aborts at
        // once.
        exitRequested = true; // a download a failed test left running ends now, not at its time-out
        if (worker.joinable())
            worker.join();
        // The server is stopped only once the worker can no longer send it requests.
        server.reset();
        setServerSettings(ServerSettings::buildDefaults());
    }

    // The four counters are listed in the order of the Hooks members: repaint, close, clear of
    // load-requested, clear of load-busy.
    SampleDownloader::Hooks countingHooks()
    {
        return { [this] { ++repaints; }, [this] { ++closes; }, [this] { ++loadRequestedClears; },
                 [this] { ++loadBusyClears; } };
    }
    void runDownload()
    {
        SampleDownloader downloader(
            *sound, callbacks, [this] { return exitRequested.load(); }, countingHooks());
        downloader.run();
    }
    void startDownload()
    {
        worker = std::thread(
            [this]
            {
                runDownload();
                finished = true;
            });
    }
    // Waits until the server has seen the request for the sixth file, after the five before it.
    ::testing::AssertionResult waitForTheSixthFile()
    {
        // Polls every 50 ms. File "5" is the sixth because the requests follow kIndices, which
        // starts at 0.
        return test_time::waitUntil(
            "the request for the sixth file, after five downloads",
            [this] { return server->getRequestPaths().contains("/files/" + SampleDownloader::dataFileName("5")); },
            scaledMs(20000), 50);
    }
    bool present(const char* index) const
    {
        return folder.getChildFile(SampleDownloader::dataFileName(index)).existsAsFile();
    }
    bool noPartialFiles() const { return folder.findChildFiles(juce::File::findFiles, false, "*.part").isEmpty(); }

    ScopedHomeFolder home;
    ScopedInstrumentDataReset dataReset;
    juce::File served, folder;
    std::unique_ptr<LocalMakerServer> server;
    OwnedParameterSet params;
    TamselSynthesiser synth;
    ZorvidSound* sound = nullptr;
    NetworkCallbacks callbacks;
    std::atomic<bool> exitRequested { false }, finished { false };
    std::thread worker;
    int repaints = 0, closes = 0, loadRequestedClears = 0, loadBusyClears = 0;
};
} // namespace

TEST_F(SampleDownloadTest, FullDownloadMakesExactlyTheTwentyRequestsAndLoads)
{
    runDownload();

    EXPECT_EQ(callbacks.getStatus(), DownloadStatus::idle);
    EXPECT_STREQ(callbacks.getStatusText(), SampleDownloader::kLoadingText);
    const auto requests = server->getRequests();
    // One STARTED report, a link request and a file request for each of the nine files (18), and
    // one FINISHED report: 1 + 18 + 1 = 20.
    ASSERT_EQ(requests.size(), 20u);
    EXPECT_EQ(requests[0].path, "/request_product.php");
    EXPECT_EQ(requests[0].keys().joinIntoString(","), "secret,operation,product,version,date");
    EXPECT_EQ(requests[0].get("operation"), "STARTED");
    for (int n = 0; n < 9; ++n)
    {
        // The pairs follow the STARTED request: for file n, its link request is at 1 + 2n and its
        // file at 2 + 2n, so n = 8 ("1000") takes 17 and 18, which leaves 19 for FINISHED.
        const auto& link = requests[(size_t) (1 + 2 * n)];
        EXPECT_EQ(link.path, "/request_link.php");
        EXPECT_EQ(link.keys().joinIntoString(","), "secret,product,version,idx,date");
        EXPECT_EQ(link.get("idx"), kIndices[n]);
        EXPECT_EQ(requests[(size_t) (2 + 2 * n)].path, "/files/" + SampleDownloader::dataFileName(kIndices[n]));
    }
    EXPECT_EQ(requests[19].path, "/request_product.php");
    EXPECT_EQ(requests[19].get("operation"), "FINISHED");

    for (auto* index : kIndices)
    {
        const auto name = SampleDownloader::dataFileName(index);
        EXPECT_TRUE(folder.getChildFile(name).hasIdenticalContentTo(served.getChildFile(name))) << name;
    }
    EXPECT_TRUE(noPartialFiles());
    EXPECT_TRUE(getInstrumentData().indexLoaded);
    ASSERT_GT(getInstrumentData().count, 0);
    EXPECT_GE(sound->lastUsableFret(), 1) << "the downloaded data are in memory";
    EXPECT_EQ(repaints, 10);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(loadBusyClears, 0) << "after a complete download the timer's loading branch stays off";
}

TEST_F(SampleDownloadTest, FailureAtTheSixthFileKeepsTheEarlierOnes)
{
    const auto sixth = SampleDownloader::dataFileName("5");
    struct Case
    {
        juce::String control;
        std::function<void(const juce::File&)> spoil;
        const char* why;
    };
    const Case cases[] = {
        { R"({"link_empty": ["5"]})", nullptr, "an empty link reply" },
        { R"({"file_status": {"Instrument.5.SorvaneData": 404}})", nullptr,
          "the file is not found: no error page saved" },
        { R"({"truncate_file": {"Instrument.5.SorvaneData": 3000}})", nullptr, "the connection breaks mid-file" },
        { R"({"link_override": {"5": "https://elsewhere.invalid/Instrument.5.SorvaneData"}})", nullptr,
          "a link to another host is not followed" },
        { R"({"link_override": {"5": "file:///etc/hostname"}})", nullptr, "a link to a local file is not followed" },
        { "{}",
          [](const juce::File& f)
          {
              juce::MemoryBlock data;
              f.loadFileAsData(data);
              // Cuts the last 100 bytes from the served file, so the download itself succeeds but
              // the file is shorter than the index says.
              f.replaceWithData(data.getData(), data.getSize() - 100);
          },
          "the served file is shorter than the index says: caught before it counts" },
        { "{}",
          [](const juce::File& f)
          {
              juce::MemoryBlock data;
              f.loadFileAsData(data);
              // Flips one bit of the first byte and keeps the length.
              static_cast<char*>(data.getData())[0] ^= 0x20;
              f.replaceWithData(data.getData(), data.getSize());
          },
          "a wrong banner" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        folder.deleteRecursively();
        // Copies the files again, which undoes the spoiling done by the previous case.
        InstrumentFixture::copyTinyInstrumentTo(served);
        if (c.spoil)
            c.spoil(served.getChildFile(sixth));
        // The server keeps its settings across the loop, so every fault key is cleared before this
        // case's key is applied.
        server->control(
            R"({"link_empty": [], "link_status": {}, "file_status": {}, "truncate_file": {}, "link_override": {}})");
        server->control(c.control);
        server->clearRequests();
        callbacks.setStatus(DownloadStatus::downloading);
        // Reset for each case, as these are checked below; repaints is not checked here.
        loadBusyClears = closes = 0;

        runDownload();

        EXPECT_EQ(callbacks.getStatus(), DownloadStatus::failed);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(present(kIndices[i])) << "earlier files stay: " << kIndices[i];
        EXPECT_FALSE(present("5")) << "the failed file is deleted";
        EXPECT_FALSE(present("6"));
        EXPECT_TRUE(noPartialFiles());
        const auto paths = server->getRequestPaths();
        // Holds only if the last request is a link request for index 6, which would mean the
        // seventh file was tried after the failure.
        EXPECT_FALSE(paths.contains("/request_link.php") && server->getRequests().back().get("idx") == "6");
        int products = 0;
        for (auto& r : server->getRequests())
            if (r.path == "/request_product.php")
            {
                ++products;
                EXPECT_EQ(r.get("operation"), "STARTED") << "FINISHED is not sent";
            }
        // Exactly one product report, and it is STARTED; a failed download sends no FINISHED.
        EXPECT_EQ(products, 1);
        EXPECT_EQ(loadBusyClears, 1);
        EXPECT_EQ(closes, 0);
        EXPECT_FALSE(getInstrumentData().indexLoaded) << "nothing is loaded from an incomplete download";
    }
}

TEST_F(SampleDownloadTest, StalledFileFailsWithinTheTimeOut)
{
    // The server sends the start of the sixth file and then nothing for two minutes. Its
    // download must fail about the stall time-out after it began, whatever the five before took
    // (which keep the longer time-out, so that a slow server does not fail them first).
    constexpr int kStallTimeoutMs = 1000;
    // The failure must come within the stall time-out plus 3 s of slack, counted from when the
    // sixth file's download began.
    constexpr int kMostMs = kStallTimeoutMs + 3000;
    server->control(R"({"stall_file": {"Instrument.5.SorvaneData": 2000}})");
    callbacks.watchedFile = SampleDownloader::dataFileName("5");
    // Only the sixth file gets the short stall time-out; the five before it keep the 10 s one.
    callbacks.watchedTimeoutMs = kStallTimeoutMs;
    startDownload();

    ASSERT_TRUE(test_time::waitUntil(
        "the sixth file's download to begin, after five downloads", [this] { return callbacks.watchedStart != 0; },
        scaledMs(20000)));
    const auto began = callbacks.watchedStart.load();
    // The wait is shortened by the time already passed since the download began, so the whole
    // bound runs from that start.
    const auto ended = test_time::waitUntil(
        "the stalled download to fail", [this] { return callbacks.watchedEnd != 0; },
        kMostMs - test_time::msSince(began));
    ASSERT_TRUE(ended) << "the stalled file's download still ran " << test_time::msSince(began) << " ms after it began";
    worker.join();
    EXPECT_EQ(callbacks.getStatus(), DownloadStatus::failed);
    EXPECT_TRUE(present("4"));
    EXPECT_FALSE(present("5"));
    EXPECT_TRUE(noPartialFiles());
}

TEST_F(SampleDownloadTest, CancelOrExitDuringTheSixthFile)
{
    struct Case
    {
        bool cancel;
        int32_t expectedStatus;
        const char* expectedText;
        const char* why;
    };
    const Case cases[] = {
        { true, DownloadStatus::offered, "", "the user cancels: status stays 1, the progress text is emptied" },
        { false, DownloadStatus::failed, nullptr, "the processor is deleted: the thread ends promptly" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        folder.deleteRecursively();
        server->control(R"({"stall_file": {"Instrument.5.SorvaneData": 2000}})");
        server->clearRequests();
        callbacks.setStatus(DownloadStatus::downloading);
        exitRequested = false;
        finished = false;
        startDownload();
        ASSERT_TRUE(waitForTheSixthFile());
        // The server has seen the request; this short pause lets the client move on into the
        // stalled transfer before the cancel or exit arrives.
        juce::Thread::sleep(100);

        // A cancel is seen at the next progress report (every 500 ms), an exit at once; the
        // stalled transfer would otherwise end at the 10 s stall time-out.
        const auto start = juce::Time::getMillisecondCounter();
        if (c.cancel)
            callbacks.setStatus(DownloadStatus::offered); // what the download page does
        else
        {
            // Sets both the cancel flag and the exit request, as when the processor goes away; the
            // exit is also seen by shouldAbort, in the middle of the transfer.
            callbacks.setCancelFlag(true); // what the processor's destructor does
            exitRequested = true;
        }
        worker.join();
        EXPECT_LT(test_time::msSince(start), 3000) << "the join does not wait for the stalled server";
        EXPECT_EQ(callbacks.getStatus(), c.expectedStatus);
        if (c.expectedText != nullptr)
        {
            EXPECT_STREQ(callbacks.getStatusText(), c.expectedText);
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(present(kIndices[i])) << kIndices[i];
        EXPECT_FALSE(present("5"));
        EXPECT_TRUE(noPartialFiles());
        // Neither a cancel nor an exit sends the FINISHED report as the last request.
        EXPECT_FALSE(server->getRequests().back().path == "/request_product.php"
                     && server->getRequests().back().get("operation") == "FINISHED");
    }
}

TEST_F(SampleDownloadTest, AllFilesPresentLoadsWithoutAnyRequest)
{
    // With every file already in the samples folder, the downloader loads them and makes no
    // request at all.
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
    runDownload();
    EXPECT_TRUE(server->getRequests().empty());
    EXPECT_EQ(callbacks.getStatus(), DownloadStatus::idle);
    EXPECT_TRUE(getInstrumentData().indexLoaded);
    EXPECT_EQ(loadRequestedClears, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(SampleDownloadTest, DoesNothingUnlessDownloading)
{
    // Each of these statuses must survive a run unchanged; across all four runs no request reaches
    // the server and the samples folder is never created.
    for (int32_t status : { 0, 1, 2, 4 })
    {
        callbacks.setStatus(status);
        runDownload();
        EXPECT_EQ(callbacks.getStatus(), status);
    }
    EXPECT_TRUE(server->getRequests().empty());
    EXPECT_FALSE(folder.exists());
}
