/*
 * Checks that a settings file replaces only the server settings keys it holds, keeping the others.
 * The settings are process-wide, so ScopedServerSettings saves them for the whole test and
 * restores them afterwards. Each case resets them to known values and writes the file's raw bytes,
 * or no file. It then calls applyServerSettingsFile and reads back the address and tokens.
 */
#include "processor/AppSettingsFile.h"
#include "processor/ServerSettings.h"
#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
/** Restores the process-wide server settings after a case. */
struct ScopedServerSettings
{
    // Copies the process-wide settings before any case changes them.
    ScopedServerSettings() : saved(getServerSettings()) {}
    // Restores them even when an assertion fails, so later tests see the original values.
    ~ScopedServerSettings() { setServerSettings(saved); }
    ServerSettings saved;
};
} // namespace

TEST(ServerSettings, SettingsFileOverridesOnlyTheKeysItHolds)
{
    struct Case
    {
        const char* xml; // null: no file at all
        const char* address;
        const char* linkToken;
        const char* why;
    };
    const Case cases[] = {
        { nullptr, "https://base.example", "basetoken", "no settings file changes nothing" },
        { "<PROPERTIES/>", "https://base.example", "basetoken", "a file without the keys changes nothing" },
        { "<PROPERTIES><VALUE name=\"serverAddress\" val=\"http://127.0.0.1:8080\"/></PROPERTIES>",
          "http://127.0.0.1:8080", "basetoken", "one key overrides its own value only" },
        { "<PROPERTIES><VALUE name=\"downloadLinkToken\" val=\"987654321\"/></PROPERTIES>", "https://base.example",
          "987654321", "a token can be replaced without a rebuild" },
        { "not xml at all", "https://base.example", "basetoken", "an unreadable file changes nothing" },
        { "<PROPERTIES><VALUE name=\"serverAddress\" val=\"http://127.0.0.1:8080/\xc0\xae\xc0\xae/\"/></PROPERTIES>",
          "http://127.0.0.1:8080/\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd/", "basetoken",
          "overlong dots are read as four replacement characters, not as dots" },
    };

    ScopedServerSettings keep;
    const auto folder = InstrumentFixture::makeTemporaryFolder("settings");
    for (const auto& c : cases)
    {
        // Resetting before each case stops a key set by one case from carrying over into the next.
        setServerSettings({ "https://base.example", "basetoken1234", "basetoken", "basetokenbasetoken" });
        const auto file = folder.getChildFile("SORVANE Tamsel.settings");
        // Removes the file left by the previous case, so the null case really has no file.
        file.deleteFile();
        if (c.xml != nullptr)
            file.replaceWithData(c.xml, std::strlen(c.xml)); // the bytes as they stand

        applyServerSettingsFile(file);
        const auto s = getServerSettings();
        // Comparing as std::string checks the exact UTF-8 bytes, including the replacement
        // characters that stand in for the overlong sequences.
        EXPECT_EQ(std::string(s.address.toRawUTF8()), c.address) << c.why; // the bytes, as they go out
        EXPECT_EQ(s.linkToken, c.linkToken) << c.why;
        // No case's file sets this token, so it must always keep its reset value.
        EXPECT_EQ(s.productToken, "basetoken1234") << c.why;
    }
}
