/*
 * Tests SystemDesktopLauncher with a shell script standing in for the opener program. The script
 * writes its argument count and then each argument on its own line into a temporary file, and
 * renames that file to the log. The log therefore appears only once it is complete. Refused
 * addresses and documents must return false and never start the script. An accepted address and an
 * accepted document whose text holds shell characters must reach the script as exactly one
 * argument, unchanged.
 */
#include "editor/controls/DesktopLauncher.h"
#include "support/InstrumentFixture.h"
#include "support/TestTime.h"

#include <gtest/gtest.h>

// The real launcher runs an opener program; here a script that records its arguments, one
// per line after their count, stands in for xdg-open.
TEST(DesktopLauncher, HandsTheAddressOverAsOneUnexpandedArgument)
{
    const auto folder = InstrumentFixture::makeTemporaryFolder("launcher");
    const auto log = folder.getChildFile("args.log");
    const auto script = folder.getChildFile("opener.sh");
    // Writing to a .tmp file and then renaming it keeps the polling below from reading a
    // half-written log.
    script.replaceWithText("#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \""
                               + log.getFullPathName() + ".tmp\"\nmv \"" + log.getFullPathName() + ".tmp\" \""
                               + log.getFullPathName() + "\"\n",
                           false, false, "\n");
    script.setExecutePermission(true);
    SystemDesktopLauncher launcher(script.getFullPathName());
    // The opener runs apart from the launcher: its record appears once it has run.
    const auto opened = [&log](const juce::String& argument) -> ::testing::AssertionResult
    {
        // The helper waits up to a scaled five seconds for the log to appear, then requires the
        // record to be exactly "1", a newline, the argument and a newline.
        if (auto waited = test_time::waitUntil(
                "the opener's record", [&log] { return log.exists(); }, test_time::scaledMs(5000), 10);
            ! waited)
            return waited;
        const auto recorded = log.loadFileAsString();
        if (recorded == "1\n" + argument + "\n")
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the opener got " << recorded;
    };

    struct Case
    {
        const char* text;
        bool started;
        const char* why;
    } refused[] = {
        { "http://example.invalid/", false, "plain http is not opened" },
        { "file:///etc/passwd", false, "no local files through the browser" },
        { "example.invalid", false, "no scheme" },
        { "https://example.invalid/a b", false, "a space" },
        { "", false, "empty" },
    };
    for (const auto& c : refused)
        EXPECT_EQ(launcher.openAddress(c.text), c.started) << c.why;
    EXPECT_FALSE(launcher.openDocument("relative/manual.pdf"));
    EXPECT_FALSE(launcher.openDocument(folder.getChildFile("missing.pdf").getFullPathName()));
    // The pause gives any wrongly started opener time to write its log before its absence is
    // checked.
    juce::Thread::sleep(100);
    EXPECT_FALSE(log.exists()) << "nothing refused may start the opener";

    // A shell would split this text at the ";" and expand "$HOME", so the recorded argument shows
    // that the launcher passes it through unexpanded.
    ASSERT_TRUE(launcher.openAddress("https://example.invalid/a;b$HOME"));
    EXPECT_TRUE(opened("https://example.invalid/a;b$HOME"));

    // The old log is deleted so that the next wait sees only the document's record.
    log.deleteFile();
    const auto manual = folder.getChildFile("manual $(id).pdf");
    // The file is created because openDocument refuses paths to missing files, as checked above.
    manual.create();
    ASSERT_TRUE(launcher.openDocument(manual.getFullPathName()));
    EXPECT_TRUE(opened(manual.getFullPathName()));
}

TEST(DesktopLauncher, MissingOpenerStartsNothing)
{
    // With no opener program at this path, openAddress returns false even for an address it would
    // accept.
    SystemDesktopLauncher launcher("/nonexistent/opener");
    EXPECT_FALSE(launcher.openAddress("https://example.invalid/"));
}
