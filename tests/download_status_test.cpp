/*
 * Tests the shared download status on its own, without a processor: how each status value sets or
 * clears the cancel flag, the one-time initialisation claim, how the status text is cut to fit its
 * buffer, how a progress report turns a pending cancel into a single abort, the wording of
 * progress texts, and that a text is read whole while another thread writes it. Each case builds a
 * fresh DownloadStatus, so no flag or text carries over from one case to the next.
 */
#include "processor/DownloadStatus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

TEST(DownloadStatus, SetStatusSetsCancelFlagExceptWhileRequestedOrDownloading)
{
    struct Case
    {
        int32_t status;
        bool cancel;
        const char* why;
    };
    const Case cases[] = {
        { 0, true, "idle: nothing may keep downloading" },
        { 1, true, "offered or cancelled by the user: a running transfer must stop" },
        { 2, false, "requested: the timer is about to start the download" },
        { 3, false, "downloading: progress reports must not abort" },
        { 4, true, "failed" },
    };
    for (const auto& c : cases)
    {
        DownloadStatus status;
        // The flag is first set to the opposite of the expected value, so each case proves that
        // setStatus writes it rather than leaving it as it was.
        status.setCancelFlag(! c.cancel);
        status.setStatus(c.status);
        EXPECT_EQ(status.getStatus(), c.status) << c.why;
        EXPECT_EQ(status.getCancelFlag(), c.cancel) << c.why;
    }
}

TEST(DownloadStatus, StartsIdleWithEmptyTextAndCancelSetAndInitialisesOnce)
{
    DownloadStatus status;
    EXPECT_EQ(status.getStatus(), 0);
    EXPECT_STREQ(status.getStatusText(), "");
    EXPECT_TRUE(status.getCancelFlag());
    EXPECT_TRUE(status.claimInitialisation());  // the first processor writes the start status
    EXPECT_FALSE(status.claimInitialisation()); // later ones keep what they find
    EXPECT_TRUE(status.isInitialised());
}

TEST(DownloadStatus, TextIsCutToFitItsBuffer)
{
    struct Case
    {
        std::string text;
        size_t expectedBytes;
        const char* why;
    };
    // The longest kept text is 999 bytes plus the zero, a 1000-byte buffer; 998 'a' followed by
    // the two-byte é would need bytes 999 and 1000, so the cut falls before the é and keeps 998
    // bytes rather than half a character.
    const Case cases[] = {
        { std::string(999, 'a'), 999, "the longest text that fits" },
        { std::string(5000, 'a'), 999, "longer texts are cut to 999 bytes and a zero" },
        { std::string(998, 'a') + "\xc3\xa9" + "b", 998, "a cut never splits a UTF-8 character" },
        { "", 0, "empty" },
    };
    for (const auto& c : cases)
    {
        DownloadStatus status;
        status.setStatusText(c.text.c_str());
        EXPECT_EQ(std::strlen(status.getStatusText()), c.expectedBytes) << c.why;
        // Checking the content as well as the length proves that the cut keeps the start of the
        // text, byte for byte.
        EXPECT_EQ(std::string(status.getStatusText()), c.text.substr(0, c.expectedBytes)) << c.why;
    }
}

TEST(DownloadStatus, ProgressReportConsumesAPendingCancelExactlyOnce)
{
    DownloadStatus status;
    status.setStatus(3);
    // 512 of 2048 bytes is 25 %, and the path's folder is dropped from the text; false means the
    // transfer goes on.
    EXPECT_FALSE(status.reportProgress(512, 2048, "/x/Instrument.3.SorvaneData", 4, 9));
    EXPECT_STREQ(status.getStatusText(), "(file 4 of 9) Instrument.3.SorvaneData (25 %)");

    status.setStatus(1); // the user cancels
    // Status 1 has set the cancel flag, so this report returns true to stop the transfer; it also
    // clears the flag and the text, which is why the next identical report returns false again.
    EXPECT_TRUE(status.reportProgress(1024, 2048, "/x/Instrument.3.SorvaneData", 4, 9));
    EXPECT_STREQ(status.getStatusText(), "") << "a cancelled download shows no stale progress";
    EXPECT_FALSE(status.getCancelFlag());
    EXPECT_EQ(status.getStatus(), 1) << "the status stays cancelled";
    EXPECT_FALSE(status.reportProgress(1024, 2048, "/x/Instrument.3.SorvaneData", 4, 9));
}

TEST(DownloadStatus, ProgressText)
{
    struct Case
    {
        int64_t done, total;
        const char* path;
        int n, count;
        const char* expected;
        const char* why;
    };
    // The percentage is truncated: 1 of 3 gives 33. 6000000000 of 8000000000 gives 75 only with
    // 64-bit sizes, and 3000 of 2000 is held at 100. With a negative total the amount is shown in
    // kB instead: 5 x 1024 x 1024 bytes gives 5120.
    const Case cases[] = {
        { 512, 2048, "/m/Instrument.3.SorvaneData", 4, 9, "(file 4 of 9) Instrument.3.SorvaneData (25 %)",
          "the documented example" },
        { 0, 0, "/m/v.105.SorvaneData", 9, 9, "(file 9 of 9) v.105.SorvaneData (0 %)",
          "a download that never started" },
        { 0, -1, "/m/a", 1, 9, "(file 1 of 9) a (0 %)", "unknown total, nothing yet: not negative" },
        { 5 * 1024 * 1024, -1, "/m/a", 1, 9, "(file 1 of 9) a (5120 kB)",
          "unknown total: the amount, not a negative percentage" },
        { 6000000000LL, 8000000000LL, "/m/a", 2, 9, "(file 2 of 9) a (75 %)", "sizes beyond 32 bits" },
        { 3000, 2000, "/m/a", 2, 9, "(file 2 of 9) a (100 %)", "never above 100" },
        { 1, 3, "plain-name", 1, 1, "(file 1 of 1) plain-name (33 %)", "a path without a folder is its own name" },
    };
    for (const auto& c : cases)
    {
        // 2048 bytes is more than any expected text needs, so no case here is cut by the buffer.
        char text[2048];
        formatDownloadProgress(text, sizeof(text), c.n, c.count, c.path, c.done, c.total);
        EXPECT_STREQ(text, c.expected) << c.why;
    }
}

// A reader on another thread always sees one of the whole texts, never a mix.
TEST(DownloadStatus, TextIsNeverTornBetweenThreads)
{
    DownloadStatus status;
    // The two texts differ in letter and in length, so a torn read shows either a mix of letters
    // or a length that is neither 900 nor 500, and comparing with the two whole strings catches
    // both.
    const std::string a(900, 'a'), b(500, 'b');
    status.setStatusText(a.c_str());
    std::atomic<bool> stop { false };
    std::thread writer(
        [&]
        {
            for (int i = 0; i < 20000; ++i)
                status.setStatusText(i % 2 == 0 ? b.c_str() : a.c_str());
            stop = true;
        });
    int bad = 0;
    // The reader keeps going until the writer has made all 20000 writes. It also writes the status
    // and reads the cancel flag, so those calls run at the same time as the text writes.
    while (! stop)
    {
        const std::string seen = status.getStatusText();
        if (seen != a && seen != b)
            ++bad;
        status.setStatus(seen.size() % 2 == 0 ? 3 : 2);
        (void) status.getCancelFlag();
    }
    writer.join();
    EXPECT_EQ(bad, 0);
}
