// A data file served without a length cannot grow without bound: each download is capped
// at what the index says the file holds, with a margin.

#include "processor/DataFileCheck.h"
#include "processor/DownloadStatus.h"
#include "support/LocalMakerServer.h"
#include "support/ProcessWideState.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

using processor_test::ProcessorFixture;
using processor_test::runMessagesUntil;
using processor_test::ScopedDownloadStatus;

TEST(DownloadCap, AnOverlongFileWithoutLengthFailsTheDownload)
{
    for (const bool overlong : { false, true })
    {
        ScopedDownloadStatus keep;
        const auto served = InstrumentFixture::makeTemporaryFolder("served");
        ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(served));
        if (overlong)
        {
            // 4 MB more than the index accounts for, sent with no Content-Length.
            juce::FileOutputStream out(served.getChildFile("Instrument.3.SorvaneData"));
            out.setPosition(out.getFile().getSize());
            juce::MemoryBlock junk(4 * 1024 * 1024, true);
            out.write(junk.getData(), junk.getSize());
        }
        LocalMakerServer server(served, R"({"no_length": ["Instrument.3.SorvaneData"]})");
        ProcessorFixture f(ProcessorFixture::Data::none, true, server.getAddress());

        f.p().setStatus(DownloadStatus::requested);
        ASSERT_TRUE(runMessagesUntil(
            [&]
            {
                const auto s = f.p().getStatus();
                return s == DownloadStatus::idle || s == DownloadStatus::failed;
            },
            120000)); // generous: the sanitizer builds load slowly
        EXPECT_EQ(f.p().getStatus(), overlong ? DownloadStatus::failed : DownloadStatus::idle)
            << (overlong ? "the overlong file is cut off and fails"
                         : "a file of the right size without a length is fine");
        EXPECT_EQ(
            juce::File(ZorvidSound::getDefaultSampleFolder()).getChildFile("Instrument.3.SorvaneData").existsAsFile(),
            ! overlong);
    }
}
