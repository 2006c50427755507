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
        file,                // the file itself
        link,                // a relative link to a file in another folder
        linkToLink,          // a link to a link to that file
        danglingLink,        // a link to a file not made yet
        linkLoop,            // a link that points at itself
        throughLinkedFolder, // "lnk/../real.state", where lnk links to a folder inside the other folder
        linkToFolder,        // a link to an empty folder
        pipe,                // a named pipe where the file would be
    };
    struct Case
    {
        const char* why;
        Target target;
        mode_t mode; // of the file written to; 0: no file yet
        mode_t umask; // the process's while it saves
        bool replaced;
    };
    const Case cases[] = {
        { "a private file stays private", Target::file, 0600, 022, true },
        { "a file's own permissions stay as they were", Target::file, 0640, 002, true },
        { "a new file gets 0666 less the umask (022)", Target::file, 0, 022, true },
        { "a new file gets 0666 less the umask (002)", Target::file, 0, 002, true },
        { "a new file gets 0666 less the umask (077)", Target::file, 0, 077, true },
        { "a link stays a link, and the file it points at gets the bytes", Target::link, 0600, 022, true },
        { "a chain of links is followed to its end", Target::linkToLink, 0640, 077, true },
        { "a link to no file yet makes that file", Target::danglingLink, 0, 002, true },
        { "a link loop is refused and stays as it was", Target::linkLoop, 0, 022, false },
        { "'..' after a linked folder steps up from where that folder really is", Target::throughLinkedFolder, 0640,
          022, true },
        { "a link to a folder is refused, and the folder stays", Target::linkToFolder, 0, 022, false },
        { "a named pipe is refused, and stays", Target::pipe, 0, 022, false },
    };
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
        const auto named = linkFolder.getChildFile("s.state");
        const auto written = c.target == Target::file ? named : fileFolder.getChildFile("real.state");
        const auto before = bytes(312, 'o');
        if (c.mode != 0)
        {
            ASSERT_TRUE(written.replaceWithData(before.getData(), before.getSize()));
            ASSERT_EQ(::chmod(written.getFullPathName().toRawUTF8(), c.mode), 0);
        }
        const auto link = [](const juce::File& at, const char* to)
        { ASSERT_EQ(::symlink(to, at.getFullPathName().toRawUTF8()), 0) << at.getFullPathName(); };
        // What each folder holds, by name, when the save has done what it should: a temporary
        // file left behind, or a file written in the wrong place, shows here.
        std::set<std::string> expectedBeside { "s.state" };
        std::set<std::string> expectedElsewhere;
        switch (c.target)
        {
            case Target::file:
                break;
            case Target::linkLoop:
                link(named, "s.state");
                break;
            case Target::pipe:
                ASSERT_EQ(::mkfifo(named.getFullPathName().toRawUTF8(), 0600), 0);
                break;
            case Target::link:
            case Target::danglingLink:
                link(named, "../elsewhere/real.state");
                break;
            case Target::linkToLink:
                link(fileFolder.getChildFile("middle.state"), "real.state");
                link(named, "../elsewhere/middle.state");
                expectedElsewhere.insert("middle.state");
                break;
            case Target::linkToFolder:
                ASSERT_TRUE(written.createDirectory());
                link(named, "../elsewhere/real.state");
                break;
            case Target::throughLinkedFolder:
                // Taken as text, "lnk/../real.state" would be a file beside the link.
                ASSERT_TRUE(fileFolder.getChildFile("sub").createDirectory());
                link(linkFolder.getChildFile("lnk"), "../elsewhere/sub");
                link(named, "lnk/../real.state");
                expectedBeside.insert("lnk");
                expectedElsewhere.insert("sub");
                break;
        }
        if (c.target != Target::file && c.target != Target::linkLoop && c.target != Target::pipe)
            expectedElsewhere.insert("real.state");
        const auto data = bytes(200, 'n');

        const auto previousMask = ::umask(c.umask);
        const bool replaced = FileReplacement::replaceContents(named, data.getData(), data.getSize());
        ::umask(previousMask);
        EXPECT_EQ(replaced, c.replaced);

        if (c.target != Target::file && c.target != Target::pipe)
        {
            EXPECT_TRUE(named.isSymbolicLink()) << "the link is still a link";
        }
        if (c.target == Target::linkLoop)
        {
            EXPECT_EQ(named.getNativeLinkedTarget(), juce::String("s.state"));
        }
        if (c.target == Target::linkToFolder)
        {
            EXPECT_TRUE(written.isDirectory()) << "the folder is still there";
            if (written.isDirectory())
            {
                EXPECT_EQ(namesIn(written), std::set<std::string> {}) << "and holds nothing new";
            }
        }
        if (c.target == Target::pipe)
        {
            struct stat st {};
            EXPECT_EQ(::lstat(named.getFullPathName().toRawUTF8(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still there";
        }
        if (c.replaced)
        {
            juce::MemoryBlock after;
            EXPECT_TRUE(written.loadFileAsData(after));
            EXPECT_EQ(after, data);
            EXPECT_EQ(modeOf(written), c.mode != 0 ? c.mode : (mode_t) (0666 & ~c.umask));
        }
        EXPECT_EQ(namesIn(linkFolder), expectedBeside);
        EXPECT_EQ(namesIn(fileFolder), expectedElsewhere);
        if (c.target == Target::throughLinkedFolder)
        {
            EXPECT_EQ(namesIn(fileFolder.getChildFile("sub")), std::set<std::string> {});
        }
        top.deleteRecursively();
    }
}
