// Replacing a file's contents: all the new bytes or the old file as it was.

#include "standalone/FileReplacement.h"

#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

/** The names in a folder, hidden ones too, links as links. */
std::set<std::string> namesIn(const juce::File& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.getFullPathName().toStdString()))
        names.insert(entry.path().filename().string());
    return names;
}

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

TEST(FileReplacement, ThroughLinksAndWithTheFilesPermissions)
{
    enum class Target
    {
        file,         // the file itself
        link,         // a relative link to a file in another folder
        linkToLink,   // a link to a link to that file
        danglingLink, // a link to a file not made yet
        linkLoop,     // a link that points at itself
    };
    struct Case
    {
        const char* why;
        Target target;
        mode_t mode; // of the file written to; 0: no file yet
        bool replaced;
    };
    const Case cases[] = {
        { "a private file stays private", Target::file, 0600, true },
        { "a file's own permissions stay as they were", Target::file, 0640, true },
        { "a new file gets the usual permissions", Target::file, 0, true },
        { "a link stays a link, and the file it points at gets the bytes", Target::link, 0600, true },
        { "a chain of links is followed to its end", Target::linkToLink, 0640, true },
        { "a link to no file yet makes that file", Target::danglingLink, 0, true },
        { "a link loop is refused and stays as it was", Target::linkLoop, 0, false },
    };
    const auto usualMode = []
    {
        const auto mask = ::umask(022);
        ::umask(mask);
        return (mode_t) (0666 & ~mask);
    }();
    const auto modeOf = [](const juce::File& file)
    {
        struct stat st {};
        EXPECT_EQ(::stat(file.getFullPathName().toRawUTF8(), &st), 0) << file.getFullPathName();
        return (mode_t) (st.st_mode & 07777);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const auto top = InstrumentFixture::makeTemporaryFolder("replace-links");
        const auto linkFolder = top.getChildFile("states");
        const auto fileFolder = top.getChildFile("elsewhere");
        ASSERT_TRUE(linkFolder.createDirectory() && fileFolder.createDirectory());
        const auto written = c.target == Target::file ? linkFolder.getChildFile("s.state")
                                                      : fileFolder.getChildFile("real.state");
        const auto before = bytes(312, 'o');
        if (c.mode != 0)
        {
            ASSERT_TRUE(written.replaceWithData(before.getData(), before.getSize()));
            ASSERT_EQ(::chmod(written.getFullPathName().toRawUTF8(), c.mode), 0);
        }
        const auto named = linkFolder.getChildFile("s.state");
        const auto link = [](const juce::File& at, const char* to)
        { ASSERT_EQ(::symlink(to, at.getFullPathName().toRawUTF8()), 0) << at.getFullPathName(); };
        switch (c.target)
        {
            case Target::file:
                break;
            case Target::link:
            case Target::danglingLink:
                link(named, "../elsewhere/real.state");
                break;
            case Target::linkToLink:
                link(fileFolder.getChildFile("middle.state"), "real.state");
                link(named, "../elsewhere/middle.state");
                break;
            case Target::linkLoop:
                link(named, "s.state");
                break;
        }
        const auto data = bytes(200, 'n');

        EXPECT_EQ(FileReplacement::replaceContents(named, data.getData(), data.getSize()), c.replaced);

        if (c.target != Target::file)
        {
            EXPECT_TRUE(named.isSymbolicLink()) << "the link is still a link";
        }
        if (c.target == Target::linkLoop)
        {
            EXPECT_EQ(named.getNativeLinkedTarget(), juce::String("s.state"));
        }
        if (c.replaced)
        {
            juce::MemoryBlock after;
            EXPECT_TRUE(written.loadFileAsData(after));
            EXPECT_EQ(after, data);
            EXPECT_EQ(modeOf(written), c.mode != 0 ? c.mode : usualMode);
        }
        // Names only: a temporary file left behind would show here, beside the link or the file.
        std::set<std::string> expectedBeside { "s.state" };
        std::set<std::string> expectedElsewhere;
        if (c.target == Target::linkToLink)
            expectedElsewhere.insert("middle.state");
        if (c.target != Target::file && c.target != Target::linkLoop)
            expectedElsewhere.insert("real.state");
        EXPECT_EQ(namesIn(linkFolder), expectedBeside);
        EXPECT_EQ(namesIn(fileFolder), expectedElsewhere);
        top.deleteRecursively();
    }
}
