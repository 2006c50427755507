// The application's settings file: one that can't be read is moved aside rather than saved
// over with defaults, and a save that fails is said on standard error.

#include "processor/AppSettingsFile.h"
#include "processor/SamplesDirectorySetting.h"
#include "processor/ServerSettings.h"
#include "standalone/ZorvidStandaloneFilterApp.h"

#include "support/CapturedStandardError.h"
#include "support/FullFileSystem.h"
#include "support/ShellFixture.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <string>

using processor_test::runMessagesUntil;
using shell_test::ShellFixture;
using shell_test::stateOf;

namespace
{
constexpr int kProgram = 7;

// A settings file as the application writes it, with a state on program kProgram.
juce::String validSettings()
{
    ShellFixture f;
    ZorvidStandalonePluginHolder holder(nullptr);
    holder.processor->setCurrentProgram(kProgram);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"filterState\" val=\""
        + stateOf(*holder.processor).toBase64Encoding()
        + "\"/>\n  <VALUE name=\"windowX\" val=\"40\"/>\n  <VALUE name=\"windowY\" val=\"30\"/>\n"
          "  <VALUE name=\"lastStateFile\" val=\"/home/u/s.state\"/>\n</PROPERTIES>\n";
}

// As a string: JUCE's comparison of two empty blocks hands null pointers to memcmp.
std::string bytesOf(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block.isEmpty() ? std::string() : std::string(static_cast<const char*>(block.getData()), block.getSize());
}

// Every byte as given, none at all included (JUCE's replaceWith... deletes a file for no bytes).
void writeBytes(const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    out.write(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool isValidSettingsFile(const juce::File& file)
{
    auto options = AppSettingsFile::getOptions();
    options.doNotSave = true;
    return file.existsAsFile() && juce::PropertiesFile(file, options).isValidFile();
}
} // namespace

TEST(SettingsFile, OneThatCantBeReadIsMovedAsideAndTheNextQuitWritesANewOne)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY(); // the application shows its window
    const auto valid = validSettings();
    const auto filterStateLineEnd = valid.indexOf(valid.indexOf("filterState"), "/>") + 3;
    ASSERT_TRUE(valid.substring(0, filterStateLineEnd).endsWith("/>\n"));

    struct Case
    {
        const char* why;
        juce::String text;
        int earlierCopies;
    };
    const Case cases[] = {
        { "an empty file", "", 0 },
        { "a file cut short in the middle of a value", valid.substring(0, 180), 0 },
        { "a file that is not XML", "serverAddress = http://127.0.0.1:8080\n", 0 },
        { "a file cut just after its whole filterState line", valid.substring(0, filterStateLineEnd), 0 },
        { "a quote lost in a hand edit", valid.replace("val=\"40\"", "val=\"40"), 0 },
        { "earlier copies are never overwritten", "", 2 },
    };
    for (const auto& c : cases)
    {
        ShellFixture f;
        const auto file = AppSettingsFile::getUserFile();
        writeBytes(file, c.text);
        const auto original = bytesOf(file);
        juce::File expectedCopy(file.getFullPathName() + ".unreadable");
        for (int i = 0; i < c.earlierCopies; ++i)
        {
            writeBytes(expectedCopy, "earlier copy " + juce::String(i));
            expectedCopy = juce::File(file.getFullPathName() + ".unreadable." + juce::String(i + 1));
        }

        // The processor reads the file too, before the application saves anything.
        applyServerSettingsFile(file);
        readSamplesDirectorySetting(file);
        EXPECT_EQ(bytesOf(file), original) << c.why << ": the processor's reading leaves it as it is";
        currentSamplesDirectory = {};

        CapturedStandardError standardError;
        ZorvidStandaloneFilterApp app;
        EXPECT_FALSE(file.exists()) << c.why;
        EXPECT_TRUE(expectedCopy.existsAsFile()) << c.why;
        EXPECT_EQ(bytesOf(expectedCopy), original) << c.why;
        const auto lines = standardError.linesWith(expectedCopy.getFullPathName());
        EXPECT_EQ(lines.size(), 1) << c.why << ": one line names both files";
        for (const auto& line : lines)
            EXPECT_TRUE(line.contains(file.getFullPathName().quoted() + " could not be read")) << line;
        for (int i = 0; i < c.earlierCopies; ++i)
        {
            const auto earlier = i == 0 ? juce::File(file.getFullPathName() + ".unreadable")
                                        : juce::File(file.getFullPathName() + ".unreadable." + juce::String(i));
            EXPECT_EQ(earlier.loadFileAsString(), "earlier copy " + juce::String(i)) << c.why;
        }

        EXPECT_EQ(app.appProperties.getUserSettings()->getAllProperties().size(), 0) << c.why << ": defaults";
        app.initialise({});
        EXPECT_EQ(app.mainWindow->getPluginHolder()->processor->getCurrentProgram(), 0) << c.why;
        app.shutdown();
        EXPECT_TRUE(isValidSettingsFile(file)) << c.why << ": the quit wrote a new file";
        EXPECT_TRUE(file.loadFileAsString().contains("\"windowX\"")) << c.why;
        EXPECT_EQ(bytesOf(expectedCopy), original) << c.why << ": the copy is kept";
    }
}

TEST(SettingsFile, AValidOneIsNeverMoved)
{
    const auto valid = validSettings();
    struct Case
    {
        const char* why;
        juce::String text;
        juce::String windowX;
    };
    const Case cases[] = {
        { "a file as the application writes it", valid, "40" },
        { "a file without keys", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES/>\n", "" },
    };
    for (const auto& c : cases)
    {
        ShellFixture f;
        const auto file = AppSettingsFile::getUserFile();
        writeBytes(file, c.text);
        const auto original = bytesOf(file);

        CapturedStandardError standardError;
        ZorvidStandaloneFilterApp app;
        EXPECT_EQ(bytesOf(file), original) << c.why;
        EXPECT_EQ(file.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << c.why;
        EXPECT_TRUE(standardError.linesWith(file.getFullPathName()).isEmpty()) << c.why;
        EXPECT_EQ(app.appProperties.getUserSettings()->getValue("windowX"), c.windowX) << c.why;
    }
}

namespace
{
// The application runs, a setting changes, the periodic save falls due, then it quits: what
// standard error said of the settings file after the periodic save and after the quit.
std::pair<juce::StringArray, juce::StringArray> reportsOfAChangeAndAQuit()
{
    CapturedStandardError standardError;
    ZorvidStandaloneFilterApp app;
    app.initialise({});
    const auto path = app.appProperties.getUserSettings()->getFile().getFullPathName();
    app.appProperties.getUserSettings()->setValue("lastStateFile", "/elsewhere/s.state");
    // The settings are saved 3000 ms after their last change.
    EXPECT_TRUE(runMessagesUntil([&] { return ! standardError.linesWith(path).isEmpty(); }, 3000 + 2000));
    const auto periodic = standardError.linesWith(path);
    app.shutdown();
    return { periodic, standardError.linesWith(path) };
}

void expectNotStoredReports(const std::pair<juce::StringArray, juce::StringArray>& reports)
{
    const auto& [periodic, afterQuit] = reports;
    ASSERT_FALSE(periodic.isEmpty()) << "the periodic save's failure is said";
    EXPECT_EQ(afterQuit.size(), periodic.size() + 1) << "and the quit's";
    for (const auto& line : afterQuit)
        EXPECT_TRUE(line.startsWith("The settings were not stored: ")) << line;
}
} // namespace

TEST(SettingsFile, AFailedSaveIsReportedWhenItsFolderIsAFile)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY(); // the application shows its window
    ShellFixture f;
    // Where the settings folder should be: no folder can be made there, even by root.
    ASSERT_TRUE(AppSettingsFile::getUserFile().getParentDirectory().replaceWithText("a file"));
    expectNotStoredReports(reportsOfAChangeAndAQuit());
}

TEST(SettingsFile, AFailedSaveIsReportedOnAFullDisk)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY(); // the application shows its window
    const auto valid = validSettings();
    ShellFixture f;
    const auto file = AppSettingsFile::getUserFile();
    FullFileSystem disk(file.getParentDirectory());
    TAMSEL_SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
    writeBytes(file, valid);
    const auto original = bytesOf(file);
    ASSERT_TRUE(disk.fill());

    expectNotStoredReports(reportsOfAChangeAndAQuit());
    EXPECT_EQ(bytesOf(file), original) << "the last good file stays as it was";
}
