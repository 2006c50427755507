/*
 * Tests how ZorvidSound builds its product and download-link queries and acts on the replies.
 * FakeCallbacks records each URL passed to httpGet and each download request, and answers with
 * text, outcomes and a reply the test sets. RequestFixture installs fixed server settings for its
 * lifetime through ScopedServerSettings and gives the fake to the synthesiser that owns the sound.
 * Each query's date parameter is checked by reproducing the first std::rand value after a seed.
 * The test seeds the product query, and the clock seeds the link query.
 */
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "processor/ServerSettings.h"
#include "tests/support/NullProcessorCallbacks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace
{
/** Records the requests and answers them from the test's script. */
class FakeCallbacks : public NullProcessorCallbacks
{
public:
    // Reads the global settings at each call, so a test that calls setServerSettings after the
    // fixture is built still changes the address that the sound uses.
    SoundRequestServer getSoundRequestServer() override
    {
        const auto s = getServerSettings();
        return { s.address, s.productToken, s.linkToken };
    }
    // Copies at most kReplyBytes - 1 characters of the scripted reply and always terminates it.
    // Success needs httpSucceeds and a non-empty reply, so an empty script reads as a failed
    // request even when httpSucceeds is true.
    bool httpGet(const char* url, char* reply) override
    {
        urls.emplace_back(url);
        std::strncpy(reply, replyText.c_str(), kReplyBytes - 1);
        reply[kReplyBytes - 1] = 0;
        return httpSucceeds && ! replyText.empty();
    }
    // Records the arguments and returns the scripted outcome; no file is written.
    bool downloadUrlToFile(const char* url, const char* fileName, int32_t fileNumber, int32_t fileCount) override
    {
        downloads.push_back({ url, fileName, fileNumber, fileCount });
        return downloadSucceeds;
    }

    struct Download
    {
        std::string url, fileName;
        int32_t fileNumber, fileCount;
    };
    std::vector<std::string> urls;
    std::vector<Download> downloads;
    std::string replyText;
    bool httpSucceeds = true;
    bool downloadSucceeds = true;
};

// Installs the given settings and restores the earlier ones when destroyed, so one test's server
// does not carry into the next.
class ScopedServerSettings
{
public:
    explicit ScopedServerSettings(const ServerSettings& s) : previous(getServerSettings()) { setServerSettings(s); }
    ~ScopedServerSettings() { setServerSettings(previous); }

private:
    ServerSettings previous;
};

// The product query sends PRODUCTTOKEN1 as its secret and the link query sends LINKTOKEN, as the
// expected URLs below show.
const ServerSettings kTestServer { "https://maker.test", "PRODUCTTOKEN1", "LINKTOKEN", "ANALYTICSTOKEN1234" };

// Member order matters. The settings are installed before anything else is built, and the sound is
// built on the synthesiser that the constructor then wires to the fake callbacks.
struct RequestFixture
{
    ScopedServerSettings server { kTestServer };
    FakeCallbacks callbacks;
    TamselSynthesiser synth;
    ZorvidSound sound { &synth };

    RequestFixture() { synth.callbacks = &callbacks; }
};

// Returns the first std::rand value after seeding, reduced to 0..9999, which a query drawn right
// after the same seed must carry. Calling it also reseeds the global generator.
int nextRandAfterSeed(unsigned seed)
{
    std::srand(seed);
    return std::rand() % 10000;
}
} // namespace

TEST(SoundRequests, ProductAnnouncementQuery)
{
    struct Case
    {
        const char* operation;
        const char* address;
        const char* expectedPrefix;
        const char* why;
    };
    const Case cases[] = {
        { "STARTED", "https://maker.test",
          "https://maker.test/request_product.php?secret=PRODUCTTOKEN1&operation=STARTED&product=svtmv&version=v1.1.2&date=",
          "keys in their order, the token as secret" },
        { "FINISHED", "https://maker.test/",
          "https://maker.test/request_product.php?secret=PRODUCTTOKEN1&operation=FINISHED&product=svtmv&version=v1.1.2&date=",
          "an address ending in / gives no double slash" },
    };
    for (const auto& c : cases)
    {
        // A fresh fixture for each case, so recorded URLs never accumulate across cases.
        RequestFixture fx;
        auto settings = kTestServer;
        settings.address = c.address;
        setServerSettings(settings);
        // The expected date is drawn first, then the generator is reseeded with 77, so
        // requestProduct draws the same value again.
        const int date = nextRandAfterSeed(77);
        std::srand(77);
        fx.sound.requestProduct(c.operation);
        ASSERT_EQ(fx.callbacks.urls.size(), 1u) << c.why;
        EXPECT_EQ(fx.callbacks.urls[0], std::string(c.expectedPrefix) + std::to_string(date)) << c.why;
        EXPECT_TRUE(fx.callbacks.downloads.empty());
    }
}

TEST(SoundRequests, NothingIsSentWithoutAWayToSendIt)
{
    RequestFixture fx;
    fx.sound.requestProduct(nullptr);
    EXPECT_FALSE(fx.sound.requestDownloadLink(nullptr, "Instrument.0.SorvaneData", 1));
    EXPECT_TRUE(fx.callbacks.urls.empty()) << "an absent operation or index sends nothing";

    // With the synthesiser's callbacks removed, the fake stays alive only to show that nothing
    // reaches it.
    fx.synth.callbacks = nullptr;
    fx.sound.requestProduct("STARTED");
    EXPECT_FALSE(fx.sound.requestDownloadLink("0", "Instrument.0.SorvaneData", 1));
    EXPECT_TRUE(fx.callbacks.urls.empty()) << "no callbacks, no request";

    // A sound built with no synthesiser has no route to any callbacks, so both requests must still
    // return without sending and the link request must report false.
    ZorvidSound orphan(nullptr);
    orphan.requestProduct("STARTED");
    EXPECT_FALSE(orphan.requestDownloadLink("0", "Instrument.0.SorvaneData", 1));
}

TEST(SoundRequests, DownloadLinkQueryAndDownload)
{
    struct Case
    {
        const char* index;
        const char* target;
        int fileNumber;
        std::string reply;
        bool httpSucceeds, downloadSucceeds;
        bool result;
        const char* downloadedUrl; // null: no download is started
        const char* why;
    };
    // Every case must send exactly one query. A download starts only for a reply that is a single
    // web address. A trailing line end is stripped first, and the file count is always 9.
    const Case cases[] = {
        { "3", "Instrument.3.SorvaneData", 4, "https://cdn.maker.test/files/3.bin", true, true, true,
          "https://cdn.maker.test/files/3.bin", "the reply is the file's address; the count is 9" },
        { "1000", "v.105.SorvaneData", 9, "https://cdn.maker.test/marker", true, true, true,
          "https://cdn.maker.test/marker", "the version marker's index" },
        { "0", "Instrument.0.SorvaneData", 1, "https://cdn.maker.test/0.bin", true, false, false,
          "https://cdn.maker.test/0.bin", "a failed download fails the request" },
        { "1", "Instrument.1.SorvaneData", 2, "", true, true, false, nullptr, "an empty reply fails" },
        { "1", "Instrument.1.SorvaneData", 2, "https://cdn.maker.test/1.bin", false, true, false, nullptr,
          "a failed request fails" },
        { "2", "Instrument.2.SorvaneData", 3, "https://cdn.maker.test/2.bin\r\n", true, true, true,
          "https://cdn.maker.test/2.bin", "a line end after the address is not part of it" },
        { "2", "Instrument.2.SorvaneData", 3, "file:///etc/passwd", true, true, false, nullptr,
          "only web addresses are downloaded: the server cannot make us copy local files" },
        { "2", "Instrument.2.SorvaneData", 3, "https://cdn.maker.test/a b", true, true, false, nullptr,
          "a reply that is not one address is refused" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        RequestFixture fx;
        fx.callbacks.replyText = c.reply;
        fx.callbacks.httpSucceeds = c.httpSucceeds;
        fx.callbacks.downloadSucceeds = c.downloadSucceeds;

        EXPECT_EQ(fx.sound.requestDownloadLink(c.index, c.target, c.fileNumber), c.result);

        ASSERT_EQ(fx.callbacks.urls.size(), 1u);
        // The date is matched only as one to four digits because the link query is seeded from the
        // clock; the next test checks its exact value.
        const std::regex expected(
            "https://maker\\.test/request_link\\.php\\?secret=LINKTOKEN&product=svtmv&version=105&idx="
            + std::string(c.index) + "&date=[0-9]{1,4}");
        EXPECT_TRUE(std::regex_match(fx.callbacks.urls[0], expected)) << fx.callbacks.urls[0];

        // For refused or failed replies no download may start. Otherwise the download must carry
        // the cleaned address, the target name and the file number.
        if (c.downloadedUrl == nullptr)
        {
            EXPECT_TRUE(fx.callbacks.downloads.empty());
            continue;
        }
        ASSERT_EQ(fx.callbacks.downloads.size(), 1u);
        const auto& d = fx.callbacks.downloads[0];
        EXPECT_EQ(d.url, c.downloadedUrl);
        EXPECT_EQ(d.fileName, c.target);
        EXPECT_EQ(d.fileNumber, c.fileNumber);
        EXPECT_EQ(d.fileCount, 9);
    }
}

TEST(SoundRequests, LinkDateComesFromTheClockSeededGenerator)
{
    RequestFixture fx;
    fx.callbacks.replyText = "https://cdn.maker.test/x";
    // Up to three attempts. The expected date can only be rebuilt when std::time reports the same
    // second before and after the call, because that second seeds the generator.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        fx.callbacks.urls.clear();
        const auto before = std::time(nullptr);
        fx.sound.requestDownloadLink("0", "Instrument.0.SorvaneData", 1);
        if (std::time(nullptr) != before)
            continue; // the second changed during the call: try again
        const auto date = std::to_string(nextRandAfterSeed(static_cast<unsigned>(before)));
        ASSERT_EQ(fx.callbacks.urls.size(), 1u);
        // The date is taken as the text after the last '='. For example, if the captured second is
        // S, the digits must equal std::to_string(rand() % 10000) drawn right after srand(S).
        EXPECT_EQ(fx.callbacks.urls[0].substr(fx.callbacks.urls[0].rfind('=') + 1), date);
        return;
    }
    // Reached only when every attempt crossed a second boundary.
    FAIL() << "the second changed during every attempt: nothing was checked";
}
