// Replacing a file's contents: all the new bytes or the old file as it was.

#include "standalone/FileReplacement.h"

#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{
/** Files this process writes may grow to `bytes` for the object's life: a longer write stops
    short there, as one does on a disk that fills up during it. */
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        auto limited = previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler)(int) = nullptr;
};

juce::MemoryBlock bytes(size_t size, char fill)
{
    juce::MemoryBlock block(size);
    if (size > 0) // an empty block has no data for JUCE's fill to write to
        block.fillWith((juce::uint8) fill);
    return block;
}
} // namespace

TEST(FileReplacement, AllTheNewBytesOrTheOldFile)
{
    struct Case
    {
        const char* why;
        size_t oldSize; // 0: no file yet
        size_t newSize;
        rlim_t sizeLimit; // 0: none
        bool replaced;
    };
    const Case cases[] = {
        { "a new file holds exactly the bytes", 0, 312, 0, true },
        { "a longer old file keeps no tail", 4000, 312, 0, true },
        { "a shorter old file grows to the new size", 10, 312, 0, true },
        { "a write cut short keeps the old file", 312, 312, 200, false },
        { "a write cut short leaves no file where there was none", 0, 312, 200, false },
    };
    for (const auto& c : cases)
    {
        const auto folder = InstrumentFixture::makeTemporaryFolder("replace");
        const auto target = folder.getChildFile("s.state");
        const auto before = bytes(c.oldSize, 'o');
        if (c.oldSize > 0)
        {
            ASSERT_TRUE(target.replaceWithData(before.getData(), before.getSize()));
        }
        const auto data = bytes(c.newSize, 'n');

        bool ok = false;
        {
            std::unique_ptr<ScopedFileSizeLimit> limit;
            if (c.sizeLimit > 0)
                limit = std::make_unique<ScopedFileSizeLimit>(c.sizeLimit);
            ok = FileReplacement::replaceContents(target, data.getData(), data.getSize());
        }

        EXPECT_EQ(ok, c.replaced) << c.why;
        juce::MemoryBlock after;
        if (c.replaced)
        {
            ASSERT_TRUE(target.loadFileAsData(after)) << c.why;
            EXPECT_EQ(after, data) << c.why;
        }
        else if (c.oldSize > 0)
        {
            ASSERT_TRUE(target.loadFileAsData(after)) << c.why;
            EXPECT_EQ(after, before) << c.why;
        }
        else
            EXPECT_FALSE(target.exists()) << c.why;
        EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), target.exists() ? 1 : 0)
            << c.why << ": no temporary file is left";
        folder.deleteRecursively();
    }
}
