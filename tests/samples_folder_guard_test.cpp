// The sound's samples folder is written by the settings dialog while the download thread
// reads it: a reader always gets one whole folder, never a mixture of two.

#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(SamplesFolderGuard, ReadersSeeOneWholeFolderWhileItChanges)
{
    const auto base = InstrumentFixture::makeTemporaryFolder("guard");
    // Two valid folders whose paths differ in length and in every late character.
    const auto shortFolder = base.getChildFile("a");
    const auto longFolder = base.getChildFile("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(shortFolder));
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(longFolder));
    const auto shortText = shortFolder.getFullPathName() + "/";
    const auto longText = longFolder.getFullPathName() + "/";

    TamselSynthesiser synth;
    ZorvidSound sound(&synth);
    auto first = shortText;
    ASSERT_TRUE(sound.setSampleFolder(first));

    std::atomic<bool> stop { false };
    std::thread writer(
        [&]
        {
            for (int i = 0; ! stop; ++i)
            {
                auto next = (i % 2) != 0 ? shortText : longText;
                sound.setSampleFolder(next);
            }
        });
    int mixed = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const auto seen = sound.getSamplesDirectoryOrDefault();
        if (seen != shortText && seen != longText)
            ++mixed;
    }
    stop = true;
    writer.join();
    EXPECT_EQ(mixed, 0) << "reads that saw part of one folder and part of the other";
}
