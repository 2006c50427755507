// The plug-in holder's settings: samples directory in and back, device setup, input mute and
// the stored processor state.

#include "engine/Utf8Text.h"
#include "processor/AppSettingsFile.h"
#include "standalone/WindowPlacement.h"
#include "standalone/ZorvidStandalonePluginHolder.h"

#include "support/FakeAudioDevice.h"
#include "support/ShellFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using shell_test::ShellFixture;
using shell_test::stateOf;

namespace
{
// Tests for how ZorvidStandalonePluginHolder reads and writes its settings. Each case builds a
// fresh ShellFixture and seeds its settings with a device setup, a processor state blob or a file
// path. It then constructs a holder and checks what the holder uses, and destroys the holder so
// that what it wrote back can be read from the settings. The helpers build a single-line XML
// device setup, a fake device type that may offer no device, and channel bitmasks. The global
// currentSamplesDirectory has to agree with the holder's own member and getter.
juce::String deviceSetupWith(const juce::String& tag, const juce::String& attribute)
{
    juce::XmlElement xml(tag);
    // With an empty attribute the element carries no samplesDirectory at all, which is how the
    // noAttribute case is built; deviceSetupWith("SETUP", "/x") gives a one-line SETUP element
    // with samplesDirectory="/x".
    if (attribute.isNotEmpty())
        xml.setAttribute("samplesDirectory", attribute);
    return xml.toString(juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

// The fake device type, with or without its one device (a sound server not yet running).
class FakeDeviceTypeThatMayBeEmpty : public FakeAudioDeviceType
{
public:
    explicit FakeDeviceTypeThatMayBeEmpty(bool hasDevice) : hasDevice(hasDevice) {}
    juce::StringArray getDeviceNames(bool wantInputNames) const override
    {
        // With no device the type still exists but lists no names, so the manager has nothing it
        // can open.
        return hasDevice ? FakeAudioDeviceType::getDeviceNames(wantInputNames) : juce::StringArray();
    }
    juce::AudioIODevice* createDevice(const juce::String& outputName, const juce::String& inputName) override
    {
        // nullptr is what a failed device creation looks like to the manager.
        return hasDevice ? FakeAudioDeviceType::createDevice(outputName, inputName) : nullptr;
    }

private:
    const bool hasDevice;
};

// The returned callback captures hasDevice by value, so it stays usable after this function
// returns; the holder calls it with its own device manager.
ZorvidStandalonePluginHolder::DeviceTypesSetup onlyTheFakeType(bool hasDevice)
{
    return [hasDevice](juce::AudioDeviceManager& manager)
    { manager.addAudioDeviceType(std::make_unique<FakeDeviceTypeThatMayBeEmpty>(hasDevice)); };
}

// Sets each listed index, so bits({ 0, 2 }) is binary 101, the same mask the stored text "101"
// names.
juce::BigInteger bits(std::initializer_list<int> indices)
{
    juce::BigInteger mask;
    for (const auto i : indices)
        mask.setBit(i);
    return mask;
}
} // namespace

TEST(StandaloneHolder, SamplesDirectoryAndDeviceSetupThroughTheSettings)
{
    // What lies under "audioSetup" in the settings before the holder is constructed.
    enum class Stored
    {
        noSettings,
        empty,
        otherFolderWithoutSlash,
        noAttribute,
        notXml,
        otherTag,
        missingFolder
    };
    struct Case
    {
        Stored stored;
        bool otherFolderInUse;  // else the default folder
        bool otherFolderAtExit; // else the default folder, or the missing one for missingFolder
        const char* why;
    };
    const Case cases[] = {
        { Stored::noSettings, false, false, "no settings object: the default folder, nothing stored" },
        { Stored::empty, false, false, "first start: the default folder is stored with the device setup" },
        { Stored::otherFolderWithoutSlash, true, true, "a valid folder without \"/\" is used and stored with it" },
        { Stored::noAttribute, false, false, "no attribute: the processor fills in the default" },
        { Stored::notXml, false, false, "text that is not XML counts as no device setup" },
        { Stored::otherTag, true, true, "an element of another tag still carries the folder to the exit" },
        { Stored::missingFolder, false, false, "a folder unusable at start is written back, not replaced" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A fresh fixture per case, so no setting stored by one case reaches the next.
        ShellFixture f;
        const auto other = f.otherInstrumentFolder();
        // A path under the fixture home that is never created, written with the trailing "/" that
        // stored folders carry.
        const auto missing = f.home.folder.getChildFile("unmounted/drive").getFullPathName() + "/";
        switch (c.stored)
        {
            case Stored::noSettings:
            case Stored::empty:
                break;
            case Stored::otherFolderWithoutSlash:
                // The folder is stored without its trailing slash; the holder is expected to use
                // and store it with one.
                f.settings.setValue("audioSetup", deviceSetupWith("DEVICESETUP", other));
                break;
            case Stored::noAttribute:
                f.settings.setValue("audioSetup", deviceSetupWith("DEVICESETUP", {}));
                break;
            case Stored::notXml:
                f.settings.setValue("audioSetup", "not <xml");
                break;
            case Stored::otherTag:
                f.settings.setValue("audioSetup", deviceSetupWith("SETUP", other));
                break;
            case Stored::missingFolder:
                f.settings.setValue("audioSetup", deviceSetupWith("DEVICESETUP", missing));
                break;
        }

        // The noSettings case hands the holder a null settings pointer.
        auto holder =
            std::make_unique<ZorvidStandalonePluginHolder>(c.stored == Stored::noSettings ? nullptr : &f.settings);
        // The other folder is expected in its slash-terminated form.
        const auto inUse = c.otherFolderInUse ? other + "/" : f.defaultFolder;
        EXPECT_EQ(currentSamplesDirectory, inUse);
        EXPECT_EQ(holder->samplesDirectory, inUse);
        EXPECT_EQ(holder->getSamplesDirectory(), inUse);
        EXPECT_FALSE(holder->processorHasPotentialFeedbackLoop);
        EXPECT_EQ(holder->processor->wrapperType, juce::AudioProcessor::wrapperType_Standalone);
        // No MIDI input may be enabled after construction, whatever the machine offers.
        for (const auto& input : juce::MidiInput::getAvailableDevices())
            EXPECT_FALSE(holder->deviceManager.isMidiInputDeviceEnabled(input.identifier)) << input.name;
        // Destroying the holder is when the setup is expected in the settings; reading earlier
        // would still see the seeded text.
        holder.reset();

        if (c.stored == Stored::noSettings)
            continue;
        const auto atExit = f.settings.getXmlValue("audioSetup");
        ASSERT_NE(atExit, nullptr);
        // Even the notXml and otherTag cases must come back as a DEVICESETUP element.
        EXPECT_TRUE(atExit->hasTagName("DEVICESETUP"));
        // A folder unusable at start is expected back unchanged rather than replaced by the
        // default.
        const auto expected = c.stored == Stored::missingFolder ? missing
            : c.otherFolderAtExit                               ? other + "/"
                                                                : f.defaultFolder;
        EXPECT_EQ(atExit->getStringAttribute("samplesDirectory"), expected);
        // Input muting is stored as "1" in every case that has settings.
        EXPECT_EQ(f.settings.getValue("shouldMuteInput"), "1");
    }
}

TEST(StandaloneHolder, OpensTheDeviceThatAppearedAfterAStartWithoutOne)
{
    ShellFixture f;
    const auto other = f.otherInstrumentFolder();
    {
        // The first start sees the fake type with no device, so no device opens.
        ZorvidStandalonePluginHolder holder(&f.settings, onlyTheFakeType(false));
        EXPECT_EQ(holder.deviceManager.getCurrentAudioDevice(), nullptr);
        auto chosen = other;
        // setSamplesDirectory takes its argument by non-const reference and may rewrite it, so a
        // copy is passed.
        ASSERT_TRUE(holder.setSamplesDirectory(chosen));
    }
    // Read after the scope ends, because the holder has to be destroyed first.
    const auto first = f.settings.getXmlValue("audioSetup");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getStringAttribute("audioOutputDeviceName"), "") << "the first start stored no device";

    {
        // The second start offers the device, and the stored setup that names no output must not
        // stop it from opening.
        ZorvidStandalonePluginHolder holder(&f.settings, onlyTheFakeType(true));
        auto* device = holder.deviceManager.getCurrentAudioDevice();
        ASSERT_NE(device, nullptr) << "a stored setup without an output device counts as failed";
        EXPECT_EQ(device->getName(), "Fake Out");
        EXPECT_TRUE(device->isPlaying());
        // The default opening enables outputs 0 and 1.
        EXPECT_EQ(device->getActiveOutputChannels(), bits({ 0, 1 }));
        EXPECT_EQ(holder.samplesDirectory, other + "/") << "the stored folder is kept";
    }
    const auto second = f.settings.getXmlValue("audioSetup");
    ASSERT_NE(second, nullptr);
    // This time the opened device's name is what gets stored at exit.
    EXPECT_EQ(second->getStringAttribute("audioOutputDeviceName"), "Fake Out");
    EXPECT_EQ(second->getStringAttribute("samplesDirectory"), other + "/");
}

TEST(StandaloneHolder, RefusesChannelMasksLongerThanAnyDevicesBeforeParsingThem)
{
    // JUCE parses a mask in a time that grows with the square of its length; 20,000 digits still
    // parse quickly, so a mask that slips through shows as the channel it names.
    const juce::String farChannel = "1" + juce::String::repeatedString("0", 19999);
    // A one followed by 63 zeros is 64 digits long and sets only bit 63, the highest bit a
    // 64-channel device has.
    const juce::String channel63 = "1" + juce::String::repeatedString("0", 63);
    const struct
    {
        juce::String outChans, inChans;
        juce::BigInteger active;
        const char* why;
    } cases[] = {
        { "101", {}, bits({ 0, 2 }), "a stored mask is used" },
        { channel63, {}, bits({ 63 }), "a 64-channel device's mask is still used" },
        { farChannel, {}, bits({ 0, 1 }), "a huge output mask: default devices" },
        { "101", farChannel, bits({ 0, 1 }), "a huge input mask: default devices" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ShellFixture f;
        const auto other = f.otherInstrumentFolder();
        // The setup names the fake type and device, so only the channel mask decides which
        // channels open.
        juce::XmlElement setup("DEVICESETUP");
        setup.setAttribute("deviceType", "Fake");
        setup.setAttribute("audioOutputDeviceName", "Fake Out");
        setup.setAttribute("audioInputDeviceName", "");
        setup.setAttribute("audioDeviceOutChans", c.outChans);
        // The input mask attribute is written only for the case that tests a huge input mask.
        if (c.inChans.isNotEmpty())
            setup.setAttribute("audioDeviceInChans", c.inChans);
        setup.setAttribute("samplesDirectory", other);
        f.settings.setValue("audioSetup", setup.toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()));

        ZorvidStandalonePluginHolder holder(&f.settings, onlyTheFakeType(true));
        auto* device = holder.deviceManager.getCurrentAudioDevice();
        ASSERT_NE(device, nullptr);
        // The mask "101" opens outputs 0 and 2, while either huge mask falls back to outputs 0 and
        // 1.
        EXPECT_EQ(device->getActiveOutputChannels(), c.active);
        // Refusing a mask must not also drop the stored folder.
        EXPECT_EQ(holder.samplesDirectory, other + "/") << "the stored folder is kept";
    }
}

TEST(StandaloneHolder, SamplesDirectoryListener)
{
    ShellFixture f;
    ZorvidStandalonePluginHolder holder(&f.settings);
    const auto other = f.otherInstrumentFolder();
    // An existing but empty folder, which the holder must judge invalid.
    const auto invalid = f.home.folder.getChildFile("empty").getFullPathName();
    juce::File(invalid).createDirectory();

    EXPECT_TRUE(holder.isSamplesDirectoryValid(other));
    EXPECT_FALSE(holder.isSamplesDirectoryValid(invalid));

    auto refused = invalid;
    // A refused folder leaves the valid default in place and returns false.
    EXPECT_FALSE(holder.setSamplesDirectory(refused)) << "the current folder is valid: nothing changes";
    EXPECT_EQ(holder.samplesDirectory, f.defaultFolder);

    auto chosen = other;
    EXPECT_TRUE(holder.setSamplesDirectory(chosen));
    // An accepted folder is rewritten in place to its slash-terminated form, and that form is what
    // the holder, the global and the getter report.
    EXPECT_EQ(chosen, other + "/");
    EXPECT_EQ(holder.samplesDirectory, other + "/");
    EXPECT_EQ(currentSamplesDirectory, other + "/");
    EXPECT_EQ(holder.getSamplesDirectory(), other + "/");
}

TEST(StandaloneHolder, StoredProcessorStateAcceptsOnlyAWholeBlob)
{
    // A reference state, and a stored state that differs from it in every way the blob can.
    juce::MemoryBlock constructed, changed;
    {
        ShellFixture f;
        ZorvidStandalonePluginHolder holder(&f.settings);
        constructed = stateOf(*holder.processor);
        // Changing the program and storing gives a second state to tell apart from the constructed
        // one.
        holder.processor->setCurrentProgram(5);
        holder.storeProcessorState();
        changed = stateOf(*holder.processor);
    }
    // The blob size is fixed by the processor, and the cases below depend on that exact size.
    ASSERT_EQ((int) constructed.getSize(), TamselAudioProcessor::kStateBytes);
    ASSERT_NE(constructed, changed);

    // JUCE writes a MemoryBlock as its byte count, a ".", then the data in base64, which is the
    // form every case text imitates.
    const auto whole = changed.toBase64Encoding();
    // Eight zero bytes in the right text form but of the wrong size.
    juce::MemoryBlock eight(8, true);
    const struct
    {
        juce::String text;
        bool restores;
        const char* why;
    } cases[] = {
        { whole, true, "the stored blob" },
        { "0.", false, "an empty blob" },
        { "abc", false, "no \".\"" },
        { "-1.", false, "a negative count once made the decoder allocate all memory" },
        { "99999999999.", false, "a huge count" },
        { whole.substring(0, 100), false, "312. cut short" },
        { eight.toBase64Encoding(), false, "a blob of another size" },
    };
    // The byte count written first is 312, the size asserted above.
    ASSERT_TRUE(whole.startsWith("312."));
    // 312 bytes are 2496 bits, which at 6 bits per character take 416 characters, plus the 4
    // characters of "312.".
    ASSERT_EQ(whole.length(), 4 + 416);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ShellFixture f;
        // Seeded under "filterState", which the holder reads at construction.
        f.settings.setValue("filterState", c.text);
        ZorvidStandalonePluginHolder holder(&f.settings);
        // Any rejected text must leave exactly the state a fresh holder builds.
        EXPECT_EQ(stateOf(*holder.processor), c.restores ? changed : constructed);
    }
}

TEST(StandaloneHolder, StoredProgramOutsideTheProgramsIsClamped)
{
    const struct
    {
        int32_t stored;
        int program;
        const char* why;
    } cases[] = {
        { std::numeric_limits<int32_t>::max(), 13, "the largest value: the custom program" },
        { std::numeric_limits<int32_t>::min(), 0, "the smallest value: the first program" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ShellFixture f;
        juce::MemoryBlock blob;
        {
            // A holder without settings supplies a default blob to modify.
            ZorvidStandalonePluginHolder source(nullptr);
            blob = stateOf(*source.processor);
        }
        // The program is the blob's last 4 bytes; the extreme value is written there in native
        // byte order.
        blob.copyFrom(&c.stored, TamselAudioProcessor::kStateBytes - 4, sizeof(c.stored));
        f.settings.setValue("filterState", blob.toBase64Encoding());

        ZorvidStandalonePluginHolder holder(&f.settings);
        // The largest value clamps to program 13 and the smallest to program 0.
        EXPECT_EQ(holder.processor->getCurrentProgram(), c.program);
        holder.storeProcessorState();
        juce::MemoryBlock stored;
        // decodeFilterState is static, so the stored text can be decoded without a holder.
        ASSERT_TRUE(ZorvidStandalonePluginHolder::decodeFilterState(f.settings.getValue("filterState"), stored));
        int32_t program = 0;
        // Reads the program back from the last 4 bytes of what was stored.
        std::memcpy(&program, static_cast<const char*>(stored.getData()) + stored.getSize() - 4, sizeof(program));
        EXPECT_EQ(program, c.program) << "the value written back at quit";
    }
}

TEST(StandaloneHolder, LastStateFile)
{
    enum class Documents
    {
        folder,
        missing,
        regularFile
    };
    const struct
    {
        Documents documents;
        const char* why;
    } cases[] = {
        { Documents::folder, "a new file in the documents folder" },
        { Documents::missing, "no documents folder: a new file in the home folder" },
        { Documents::regularFile, "a file where the documents folder should be: the home folder" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ShellFixture f;
        const auto documents = f.home.folder.getChildFile("Documents");
        if (c.documents == Documents::folder)
            documents.createDirectory();
        // A plain file named Documents must count as no documents folder.
        if (c.documents == Documents::regularFile)
            documents.replaceWithText("x");
        ZorvidStandalonePluginHolder holder(&f.settings);
        // The suggested file is not created at construction.
        const auto start = holder.getLastStateFile();
        EXPECT_EQ(start.getParentDirectory(), c.documents == Documents::folder ? documents : f.home.folder);
        EXPECT_FALSE(start.exists());
        EXPECT_TRUE(start.getFileName().containsIgnoreCase("state")) << start.getFileName();
    }

    ShellFixture f;
    ZorvidStandalonePluginHolder holder(&f.settings);
    const auto chosen = f.home.folder.getChildFile("my.state");
    // The chosen file goes to "lastStateFile" as a full path, and the getter returns it
    // afterwards.
    holder.setLastStateFile(chosen);
    EXPECT_EQ(f.settings.getValue("lastStateFile"), chosen.getFullPathName());
    EXPECT_EQ(holder.getLastStateFile(), chosen);
}

TEST(StandaloneHolder, SettingsFileTextsAreReadWellFormed)
{
    // JUCE reads a settings file's overlong forms as they stand, and its own trimming and path
    // handling then copy more bytes than they measured. Every text the holder and the window
    // read must be well-formed UTF-8 first, and well-formed text must come through unchanged.
    ShellFixture f;
    // 100 two-byte overlong sequences, 200 bytes that well-formed UTF-8 forbids.
    std::string overlongLetters;
    for (int i = 0; i < 100; ++i)
        overlongLetters += "\xc1\x81";
    // Well-formed multibyte text that must come through byte for byte.
    const std::string wellFormed = "Gitarre \xc3\x9c"
                                   "bung \xe2\x99\xaa";
    const auto home = f.home.folder.getFullPathName().toStdString();
    // A hand-built settings file: an overlong windowX value, a lastStateFile made of the home path
    // followed by malformed bytes, and a key whose name holds an overlong pair.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                            "<VALUE name=\"windowX\" val=\" "
        + overlongLetters + "\"/>\n<VALUE name=\"lastStateFile\" val=\" " + home + "\xc0\xaf" + overlongLetters
        + "\"/>\n<VALUE name=\"samples\xc1\x81\" val=\"" + wellFormed + "\"/>\n</PROPERTIES>\n";
    const auto file = f.home.folder.getChildFile("malformed.settings");
    ASSERT_TRUE(file.replaceWithData(xml.data(), xml.size()));
    juce::PropertiesFile settings(file, AppSettingsFile::getOptions());
    // All three values are read despite the malformed bytes.
    ASSERT_EQ(settings.getAllProperties().size(), 3) << "the file is read";

    // Constructing the holder is what has to leave every key and value well-formed.
    ZorvidStandalonePluginHolder holder(&settings);
    const auto& properties = settings.getAllProperties();
    // Each key and each value must already equal its well-formed form.
    for (int i = 0; i < properties.size(); ++i)
        for (const auto& text : { properties.getAllKeys()[i], properties.getAllValues()[i] })
        {
            const std::string bytes = text.toRawUTF8();
            EXPECT_EQ(wellFormedUtf8(bytes), bytes);
        }
    // The malformed key's two bytes became two U+FFFD replacement characters, while its
    // well-formed value is kept unchanged.
    EXPECT_EQ(std::string(settings.getValue("samples\xef\xbf\xbd\xef\xbf\xbd").toRawUTF8()), wellFormed);

    // What the window and the Save and Load choosers then do with them.
    WindowPlacement::storedCoordinate(settings.getValue("windowX"));
    EXPECT_TRUE(holder.getLastStateFile().getFullPathName().isNotEmpty());
}
