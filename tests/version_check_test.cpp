/*
 * Tests the versions check. parseSoftwareVersionsReply turns a reply text into notice fields, and
 * checkSoftwareVersions fetches that text through a supplied GET function before parsing it. The
 * parser cases build replies from a marker line and a product entry of the form
 * key=(version=address), optionally followed by key=value) fields, and compare every field of the
 * result. The server test uses a local fake server to check the request path, that no query is
 * sent, and that an error status yields empty notices.
 */
#include "processor/HttpClient.h"
#include "processor/VersionCheck.h"

#include "tests/support/LocalMakerServer.h"

#include <gtest/gtest.h>

namespace
{
// The marker line the rows put first; the row without it expects no notice at all.
const std::string head = "SORVANE SOFTWARE VERSIONS\n";
// An entry naming the same version the expectations give as the running one, v1.1.2, so it fills
// the texts without flagging an update.
const std::string entry112 = "svtm=(1.1.2=https://www.sorvane.invalid/update)";
} // namespace

TEST(VersionCheck, RepliesGiveTheNotices)
{
    struct Case
    {
        std::string reply;
        bool hasSound;
        bool update;
        const char* latest;
        const char* updateUrl;
        const char* newsUrl;
        const char* consentUrl;
        const char* imageUrl;
        const char* why;
    };
    // Worked expectations: a newer version sets updateAvailable, while an equal or older one only
    // fills the texts. A minor of 300 carries into the major, so 1.300.0 reads as v2.44.0 (300 =
    // 256 + 44), and a huge major is capped at 1000000000 instead of wrapping. An address that is
    // not well-formed https is dropped while the version notice stays. Optional fields are taken
    // only in the order image=, url=, t1pic=, t2pic=, turl=, each closed by ')'.
    const Case cases[] = {
        { head + "svtm=(1.1.3=https://www.sorvane.invalid/update)\n", true, true, "v1.1.3",
          "https://www.sorvane.invalid/update", "", "", "", "a newer version" },
        { head + entry112, true, false, "v1.1.2", "https://www.sorvane.invalid/update", "", "", "",
          "the same version fills the texts, no update" },
        { head + "svtm=(1.0.9=https://www.sorvane.invalid/update)", true, false, "v1.0.9",
          "https://www.sorvane.invalid/update", "", "", "", "an older version" },
        { head + "svtm=(1.300.0=https://u.invalid/x)", true, true, "v2.44.0", "https://u.invalid/x", "", "", "",
          "a minor above 255 carries into the major" },
        { head + "svtm=(99999999999.1.1=https://u.invalid/x)", true, true, "v1000000000.1.1", "https://u.invalid/x", "",
          "", "", "huge numbers are bounded, not overflowed" },
        { "svtm=(1.1.3=https://u.invalid/x)", true, false, "", "", "", "", "", "no marker line" },
        { head + "svtm=(1.1.3=https://u.invalid/x)", false, false, "", "", "", "", "", "no sound" },
        { head + "svtq=(1.1.3=https://u.invalid/x)", true, false, "", "", "", "", "", "no product entry" },
        { head + "svtm=(1.1.3)", true, false, "", "", "", "", "", "stops after the version: no second =" },
        { head + "svtm=(1.1.3=https://u.invalid/x", true, false, "", "", "", "", "", "no closing parenthesis" },
        { "", true, false, "", "", "", "", "", "empty" },
        { head + "svtm=(1.1.3=file:///etc/passwd)", true, true, "v1.1.3", "", "", "", "",
          "a local file as update address is dropped, the notice stays" },
        { head + "svtm=(1.1.3=http://u.invalid/x)", true, true, "v1.1.3", "", "", "", "", "plain http is dropped" },
        { head + "svtm=(1.1.3=https://u.invalid/a b)", true, true, "v1.1.3", "", "", "", "", "a space is dropped" },
        { head + "svtm=(1.1.3=--help)", true, true, "v1.1.3", "", "", "", "", "an option-like text is dropped" },
        { head + entry112
              + "image=https://127.0.0.1/news/n1.png)url=https://n.invalid/news)t1pic=a)t2pic=b)turl=https://t.invalid/terms)",
          true, false, "v1.1.2", "https://www.sorvane.invalid/update", "https://n.invalid/news",
          "https://t.invalid/terms", "https://127.0.0.1/news/n1.png", "all optional fields" },
        { head + entry112 + "turl=https://t.invalid/terms)", true, false, "v1.1.2",
          "https://www.sorvane.invalid/update", "", "https://t.invalid/terms", "",
          "turl= without url=: url= inside turl= is not a key" },
        { head + entry112 + "\nurl=https://n.invalid/news)\nturl=https://t.invalid/terms)", true, false, "v1.1.2",
          "https://www.sorvane.invalid/update", "https://n.invalid/news", "https://t.invalid/terms", "",
          "keys on lines of their own" },
        { head + entry112 + "image=https://127.0.0.1/news/n1.png", true, false, "v1.1.2",
          "https://www.sorvane.invalid/update", "", "", "",
          "an optional field without ) ends the optional fields, the version stands" },
        { head + entry112 + "url=javascript:alert(1))turl=http://t.invalid/terms)", true, false, "v1.1.2",
          "https://www.sorvane.invalid/update", "", "", "", "hostile news and consent addresses are dropped" },
        { head + entry112 + "url=https://n.invalid/news)image=https://127.0.0.1/n.png)", true, false, "v1.1.2",
          "https://www.sorvane.invalid/update", "", "", "https://127.0.0.1/n.png",
          "fields count only in their order: a url= before image= is passed" },
        { head + "svtm=(1.1.3=https://u.invalid/\xc0\x80" + std::string(300, 'a') + ")", true, true, "v1.1.3", "", "",
          "", "", "an overlong zero in an address drops it" },
    };
    for (const auto& c : cases)
    {
        // The second argument is the sound flag; the "no sound" row expects no notice when it is
        // false.
        const auto n = parseSoftwareVersionsReply(c.reply.c_str(), c.hasSound);
        EXPECT_EQ(n.updateAvailable, c.update) << c.why;
        EXPECT_STREQ(n.latestVersionText, c.latest) << c.why;
        // The own version text is expected exactly when a latest version was parsed, and it is
        // then always v1.1.2.
        EXPECT_STREQ(n.ownVersionText, c.latest[0] != 0 ? "v1.1.2" : "") << c.why;
        EXPECT_STREQ(n.updateUrl, c.updateUrl) << c.why;
        EXPECT_STREQ(n.newsUrl, c.newsUrl) << c.why;
        EXPECT_STREQ(n.consentUrl, c.consentUrl) << c.why;
        EXPECT_STREQ(n.newsImageUrl, c.imageUrl) << c.why;
    }
}

TEST(VersionCheck, AskTheServer)
{
    // The fake server starts with a versions reply naming 1.2.0, which is newer than the running
    // v1.1.2.
    LocalMakerServer server(
        {}, R"J({"versions_reply": "SORVANE SOFTWARE VERSIONS\nsvtm=(1.2.0=https://www.sorvane.invalid/update)"})J");
    ASSERT_TRUE(server.isRunning());
    HttpOptions options;
    options.serverAddress = server.getAddress();
    // Requests go through the real httpGet, with the fake server's address as the allowed server.
    const auto get = [&](const char* url, char* reply) { return httpGet(url, reply, options); };

    auto n = checkSoftwareVersions(get, true, server.getAddress());
    EXPECT_TRUE(n.updateAvailable);
    EXPECT_STREQ(n.latestVersionText, "v1.2.0");
    const auto requests = server.getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/software_versions.php");
    EXPECT_TRUE(requests[0].query.empty()) << "the versions request carries no query";

    // Once the server is switched to status 500, the check must leave the notices empty instead of
    // parsing the error body.
    server.control(R"({"versions_status": 500})");
    n = checkSoftwareVersions(get, true, server.getAddress());
    EXPECT_FALSE(n.updateAvailable) << "an error page is no reply";
    EXPECT_STREQ(n.latestVersionText, "");
}
