// Building and destroying the processor: what it owns, what it reads, what it loads.

#include "processor/AppSettingsFile.h"
#include "processor/DownloadStatus.h"
#include "support/ProcessWideState.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

using processor_test::ProcessorFixture;
using processor_test::ScopedDownloadStatus;

namespace
{
/** A settings file in the application's format with the given device setups. */
juce::File writeSettings(const juce::File& file, const juce::String& valuesXml)
{
    // The parent folder is created first so the write does not depend on it already existing. The
    // given VALUE elements are wrapped in a PROPERTIES root, the XML layout that
    // juce::PropertiesFile reads.
    file.getParentDirectory().createDirectory();
    file.replaceWithText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n" + valuesXml + "</PROPERTIES>\n");
    return file;
}

juce::String deviceSetup(const juce::String& tag, const juce::String& attribute, const juce::String& value)
{
    // Builds one audioSetup VALUE holding a single element. The tag and attribute name are
    // parameters so that cases can change the tag's case or misspell the attribute. For example,
    // deviceSetup("DEVICESETUP", "samplesDirectory", "/data/one/") gives <VALUE
    // name="audioSetup"><DEVICESETUP deviceType="ALSA" samplesDirectory="/data/one/"/></VALUE>.
    return "<VALUE name=\"audioSetup\"><" + tag + " deviceType=\"ALSA\" " + attribute + "=\"" + value
        + "\"/></VALUE>\n";
}

// The bytes as they stand, overlong forms included, as JUCE keeps them when it reads a file.
juce::String rawBytes(const char* bytes)
{
    // The end pointer comes from strlen, so the input ends at its first zero byte. The
    // overlong-slash case in the samples-directory test passes its bytes through here.
    return juce::String(juce::CharPointer_UTF8(bytes), juce::CharPointer_UTF8(bytes + std::strlen(bytes)));
}
} // namespace

// Both cases check the same fixed shape: one sound, which is the processor's own sound pointer; 96
// voices; 78 parameters; and a single stereo output bus with no inputs. The instrument is
// therefore complete even when there was no data to load.
TEST(ProcessorConstruction, OwnsOneSoundAndNinetySixVoicesWithOrWithoutData)
{
    struct Case
    {
        ProcessorFixture::Data data;
        bool loaded;
        const char* why;
    };
    const Case cases[] = {
        { ProcessorFixture::Data::none, false, "a first run: nothing to load, the instrument is still built" },
        { ProcessorFixture::Data::tinyInstrument, true, "installed data are loaded during construction" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ProcessorFixture f(c.data);
        auto& p = f.p();
        EXPECT_EQ(p.synthesiser.getNumSounds(), 1);
        EXPECT_EQ(p.synthesiser.getSound(0).get(), p.sound);
        EXPECT_EQ(p.synthesiser.getNumVoices(), 96);
        // indexLoaded is read from the process-wide instrument data, not from the processor, so it
        // shows what the fixture's construction loaded.
        EXPECT_EQ(getInstrumentData().indexLoaded, c.loaded);
        EXPECT_EQ(p.getName(), "SORVANE Tamsel");
        // The cast compares against the processor's address as seen through its
        // TamselProcessorCallbacks base, which is the pointer type the synthesiser holds.
        EXPECT_EQ(p.synthesiser.callbacks, static_cast<TamselProcessorCallbacks*>(&p));
        EXPECT_TRUE(p.synthesiser.parameters.isComplete());
        EXPECT_EQ(p.getParameters().size(), 78);
        EXPECT_EQ(p.getBusCount(false), 1);
        EXPECT_EQ(p.getBusCount(true), 0);
        EXPECT_EQ(p.getBus(false, 0)->getName(), "Output");
        EXPECT_EQ(p.getTotalNumOutputChannels(), 2);
        if (c.loaded)
        {
            // A non-zero entryCounts[0] shows the note map was filled from the loaded data. With
            // no data this check is skipped.
            EXPECT_GT(p.sound->entryCounts[0], 0) << "the note map is built from the loaded data";
        }
    }
}

TEST(ProcessorConstruction, DataAreLoadedOnlyWhenTheStatusIsIdle)
{
    // The download status is process-wide. The guard restores it after the loop, so the statuses
    // set here do not reach later tests.
    ScopedDownloadStatus keep;
    struct Case
    {
        int32_t status;
        bool loaded;
    };
    // Only status 0 lets construction load the data. Statuses 1, 3 and 4 each leave the index
    // unloaded, even though the fixture installs the tiny instrument.
    const Case cases[] = { { 0, true }, { 1, false }, { 3, false }, { 4, false } };

    for (const auto& c : cases)
    {
        // Set before the fixture is built, because the load happens inside the constructor.
        DownloadStatus::shared().setStatus(c.status);
        ProcessorFixture f(ProcessorFixture::Data::tinyInstrument);
        EXPECT_EQ(getInstrumentData().indexLoaded, c.loaded) << "status " << c.status;
    }
}

TEST(ProcessorConstruction, ALaterProcessorKeepsTheDownloadStatus)
{
    ScopedDownloadStatus keep;
    {
        // A first processor is built and destroyed in its own scope, so the construction below is
        // not the process's first.
        ProcessorFixture first;
    } // the process's first construction has happened by now
    // The later processor must hand back this status and its text unchanged rather than resetting
    // them.
    DownloadStatus::shared().setStatus(4);
    DownloadStatus::shared().setStatusText("(file 6 of 9) Instrument.5.SorvaneData (10 %)");

    ProcessorFixture f;
    EXPECT_EQ(f.p().getStatus(), 4);
    EXPECT_STREQ(f.p().getStatusText(), "(file 6 of 9) Instrument.5.SorvaneData (10 %)");
}

TEST(ProcessorConstruction, PlatformTexts)
{
    ProcessorFixture f;
    // These tests run as a standalone build on Linux with no host, which gives the texts APP,
    // Unknown and LINUX.
    EXPECT_EQ(f.p().wrapperType, juce::AudioProcessor::wrapperType_Standalone);
    EXPECT_STREQ(f.p().wrapperTypeText, "APP");
    EXPECT_STREQ(f.p().hostNameText, "Unknown");
    EXPECT_STREQ(f.p().osText, "LINUX");
}

TEST(ProcessorConstruction, WrapperTypeTextsByEnumerator)
{
    using P = juce::AudioProcessor;
    struct Case
    {
        P::WrapperType type;
        const char* text;
    };
    // wrapperTypeTextFor is static, so it can be checked without a processor. LV2 yields "UND",
    // the same text as the undefined type.
    const Case cases[] = {
        { P::wrapperType_Undefined, "UND" },  { P::wrapperType_VST, "VST" },          { P::wrapperType_VST3, "VST3" },
        { P::wrapperType_AudioUnit, "AU" },   { P::wrapperType_AudioUnitv3, "AUv3" }, { P::wrapperType_AAX, "AAX" },
        { P::wrapperType_Standalone, "APP" }, { P::wrapperType_Unity, "UTY" },        { P::wrapperType_LV2, "UND" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(TamselAudioProcessor::wrapperTypeTextFor(c.type), c.text) << (int) c.type;
}

TEST(ProcessorConstruction, SamplesDirectoryFromTheSettingsFile)
{
    struct Case
    {
        const char* preset;   // currentSamplesDirectory before the read
        juce::String values;  // the settings file's VALUE elements; "-" for no file
        const char* expected; // "<default>" for the default samples folder
        const char* why;
    };
    // Each case deletes and rewrites the file and sets the preset, so no case depends on another.
    // For example, with two setups holding /data/one/ and then /data/two/, both are read and the
    // later one overwrites, giving /data/two/.
    const Case cases[] = {
        { "", "-", "<default>", "no settings file: the default folder" },
        { "", deviceSetup("DEVICESETUP", "samplesDirectory", "/data/one/"), "/data/one/", "one device setup" },
        { "",
          deviceSetup("DEVICESETUP", "samplesDirectory", "/data/one/")
              + deviceSetup("DEVICESETUP", "samplesDirectory", "/data/two/"),
          "/data/two/", "two device setups: the later one wins" },
        { "", deviceSetup("devicesetup", "samplesDirectory", "/data/lower/"), "/data/lower/",
          "the tag is matched without regard to case" },
        { "", deviceSetup("DEVICESETUP", "SamplesDirectory", "/data/wrong/"), "<default>",
          "the attribute name must match exactly" },
        { "", "<DEVICESETUP samplesDirectory=\"/data/shallow/\"/>\n", "<default>",
          "a device setup directly below the root is not one of the stored values" },
        { "", deviceSetup("DEVICESETUP", "deviceType", "x"), "<default>", "a setup without the attribute" },
        { "", deviceSetup("DEVICESETUP", "samplesDirectory", rawBytes("/data/\xc0\xaf")),
          "/data/\xef\xbf\xbd\xef\xbf\xbd", "an overlong slash reads as two replacement characters" },
        { "/already/set/", deviceSetup("DEVICESETUP", "samplesDirectory", "/data/one/"), "/already/set/",
          "a directory set by the application shell: the file is not read" },
    };

    ScopedHomeFolder home;
    // The default folder is computed once, after the home scope is in place, so every "<default>"
    // case compares against the same path.
    const auto defaultFolder = ZorvidSound::getDefaultSampleFolder();
    const auto file = InstrumentFixture::makeTemporaryFolder("settings").getChildFile("SORVANE Tamsel.settings");

    for (const auto& c : cases)
    {
        // Deleting the file first lets the "-" case run with no file at all.
        file.deleteFile();
        if (c.values != "-")
            writeSettings(file, c.values);
        // currentSamplesDirectory is global state that readSamplesDirectorySetting reads and
        // writes. A non-empty preset makes the read leave the file alone, as the last case shows.
        currentSamplesDirectory = c.preset;

        readSamplesDirectorySetting(file);

        // The expected text is decoded with fromUTF8 so the replacement-character bytes compare as
        // characters. "<default>" is swapped for the folder computed above.
        const juce::String expected =
            juce::String(c.expected) == "<default>" ? defaultFolder : juce::String::fromUTF8(c.expected);
        EXPECT_EQ(currentSamplesDirectory, expected) << c.why;
    }

    // A truncated document with an unclosed element. Reading it must leave the default folder in
    // place.
    file.replaceWithText("<PROPERTIES><VALUE name=\"audioSetup\"><DEVICESETUP");
    currentSamplesDirectory = {};
    readSamplesDirectorySetting(file);
    EXPECT_EQ(currentSamplesDirectory, defaultFolder) << "an unparsable file keeps the default folder";
    // Cleared again so this global does not carry into later tests.
    currentSamplesDirectory = {};
}

TEST(ProcessorConstruction, ConstructorReadsTheApplicationSettingsFile)
{
    // The constructor finds the samples folder through the application's own settings file
    // when the shell has not set it, and the sound adopts it and loads its data.
    ScopedHomeFolder home;
    ScopedInstrumentDataReset reset;
    const auto folder = InstrumentFixture::makeTemporaryFolder("fromsettings");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
    const auto settings = AppSettingsFile::getUserFile();
    // Checking that the file lies inside the scoped home folder ensures the settings written below
    // stay in the test's own folder.
    ASSERT_TRUE(settings.isAChildOf(home.folder)) << settings.getFullPathName();
    // The trailing slash is part of the stored value, and the check below expects exactly this
    // text back.
    writeSettings(settings, deviceSetup("DEVICESETUP", "samplesDirectory", folder.getFullPathName() + "/"));

    // Cleared so the constructor goes to the settings file; an already set directory stops that
    // read.
    currentSamplesDirectory = {};
    {
        auto p = processor_test::makeStandaloneProcessor();
        EXPECT_EQ(currentSamplesDirectory, folder.getFullPathName() + "/");
        EXPECT_TRUE(getInstrumentData().indexLoaded);
    }
    currentSamplesDirectory = {};
}

TEST(ProcessorConstruction, SettingsFileOptions)
{
    // These options decide where getUserFile looks. The file name is the application name followed
    // by the suffix, as the last check shows.
    const auto& o = AppSettingsFile::getOptions();
    EXPECT_EQ(o.applicationName, "SORVANE Tamsel");
    EXPECT_EQ(o.filenameSuffix, ".settings");
    EXPECT_EQ(o.osxLibrarySubFolder, "Application Support");
    EXPECT_TRUE(o.folderName.isEmpty());
    EXPECT_EQ(o.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ(o.millisecondsBeforeSaving, 3000);
    EXPECT_EQ(AppSettingsFile::getUserFile().getFileName(), "SORVANE Tamsel.settings");
}

TEST(ProcessorConstruction, CurrentSamplesDirectoryTakesTheSoundsFolder)
{
    struct Case
    {
        ProcessorFixture::Data data;
        bool takesGiven;
        const char* why;
    };
    const Case cases[] = {
        { ProcessorFixture::Data::tinyInstrument, true, "a valid folder is adopted and handed back" },
        { ProcessorFixture::Data::none, false, "an invalid folder falls back to the default folder" },
    };
    for (const auto& c : cases)
    {
        ProcessorFixture f(c.data);
        // The fixture's samples folder with a trailing slash. With the tiny instrument it is valid
        // and adopted; with no data it is rejected and the global holds the default folder
        // instead.
        const auto given = f.samples.getFullPathName() + "/";
        EXPECT_EQ(currentSamplesDirectory, c.takesGiven ? given : ZorvidSound::getDefaultSampleFolder()) << c.why;
    }
}

TEST(ProcessorConstruction, InstrumentDataLiveUntilTheLastProcessorGoes)
{
    // The data are shared by every processor of the process; each destruction takes its
    // note table out of the pool and only the last one frees the data.
    ScopedHomeFolder home;
    ScopedInstrumentDataReset reset;
    processor_test::ScopedServerAddress server;
    const auto folder = InstrumentFixture::makeTemporaryFolder("shared");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));

    // Set again before the second construction so both processors start from the same folder,
    // whatever the first construction left in the global.
    currentSamplesDirectory = folder.getFullPathName() + "/";
    auto first = processor_test::makeStandaloneProcessor();
    currentSamplesDirectory = folder.getFullPathName() + "/";
    auto second = processor_test::makeStandaloneProcessor();
    ASSERT_TRUE(getInstrumentData().indexLoaded);

    // Destroying the first processor while the second still lives must not free the shared data.
    first.reset();
    EXPECT_TRUE(getInstrumentData().indexLoaded) << "the second processor still plays from them";
    EXPECT_GT(second->sound->entryCounts[0], 0);

    second.reset();
    EXPECT_FALSE(getInstrumentData().indexLoaded) << "the last processor frees them";
    // After the last processor goes, the records pointer is null as well as the index being
    // unloaded.
    EXPECT_EQ(getInstrumentData().records, nullptr);
    currentSamplesDirectory = {};
}
