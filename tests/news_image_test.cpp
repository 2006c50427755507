/*
 * Tests three parts of NewsImage against a local test server: taking a file name from an image
 * address, checking a file's PNG header and size before decoding, and fetch, which downloads a
 * missing news image into a folder. Each fetch case sets the server's behaviour, prepares or
 * removes the target file and fills in the shared download status. It then checks the returned
 * path and pending flag, whether the server saw a request, the file on disk, and that the shared
 * status was left as set.
 */
#include "processor/DownloadStatus.h"
#include "processor/NewsImage.h"

#include "tests/support/LocalMakerServer.h"
#include "tests/support/ProcessWideState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// A PNG signature and header declaring the given size; the rest of the file is padding.
juce::MemoryBlock pngHeader(uint32_t width, uint32_t height, size_t totalBytes)
{
    // At least 24 bytes, zero-filled, so the header writes stay in bounds even when the requested
    // size is smaller.
    juce::MemoryBlock data(std::max<size_t>(totalBytes, 24), true);
    auto* p = static_cast<uint8_t*>(data.getData());
    const uint8_t start[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    std::memcpy(p, start, sizeof(start));
    // Width and height are written big-endian at offsets 16 and 20. Step i = 0 takes the top byte,
    // so a width of 800 becomes the bytes 0, 0, 3, 32.
    for (int i = 0; i < 4; ++i)
    {
        p[16 + i] = (uint8_t) (width >> (24 - 8 * i));
        p[20 + i] = (uint8_t) (height >> (24 - 8 * i));
    }
    // Resizing after the writes cuts the header short when totalBytes is below 24, which is what
    // the 20-byte case needs.
    data.setSize(totalBytes);
    return data;
}

template <size_t N>
void setText(char (&out)[N], const juce::String& text)
{
    // Zeroes the array first, so text shorter than N leaves the rest empty; longer text is cut to
    // fit within N.
    juce::zeromem(out, N);
    text.copyToUTF8(out, N);
}
} // namespace

TEST(NewsImage, FileNameFromTheAddress)
{
    struct Case
    {
        const char* url;
        const char* name;
        const char* why;
    };
    // Both names are padded with 300 letters after the overlong byte sequences.
    const std::string overlongZero = "https://h.invalid/news/n\xc0\x80" + std::string(300, 'a') + ".png";
    const std::string overlongDots = "https://h.invalid/news/\xc0\xae\xc0\xae" + std::string(300, 'a') + ".png";
    const Case cases[] = {
        { "https://h.invalid/news/news-2024_05.png", "news-2024_05.png", "a plain name" },
        { overlongZero.c_str(), "", "an overlong zero ends the name before its extension" },
        { overlongDots.c_str(), "", "overlong dots read as dots: not a plain name" },
        { "https://h.invalid/news/../../.bashrc.png", "", "dots: a path, not a plain name" },
        { "https://h.invalid/news/a%2F..%2Fb.png", "", "escapes are not plain" },
        { "https://h.invalid/news/n.png?v=2", "", "a query is not part of a plain name" },
        { "https://h.invalid/news/n.jpg", "", "not a PNG name" },
        { "https://h.invalid/news/.png", "", "no name before the extension" },
        { "https://h.invalid/telemetry_accepted.png", "", "would fake the consent marker" },
        { "https://h.invalid/TELEMETRY.png", "", "the program's own names in any letter case" },
        { "https://h.invalid/news/", "", "no name" },
        { "/n.png", "", "the search for / starts at the second character" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsImage::fileNameFromUrl(c.url), juce::String(c.name)) << c.why;
}

TEST(NewsImage, OnlyBoundedPngsAreDecoded)
{
    struct Case
    {
        juce::MemoryBlock data;
        bool ok;
        const char* why;
    };
    juce::MemoryBlock notPng(100, true);
    const Case cases[] = {
        { pngHeader(800, 300, 1000), true, "an ordinary image" },
        { pngHeader(100000, 100000, 1000), false, "a tiny file declaring a huge picture" },
        { pngHeader(0, 300, 1000), false, "no pixels" },
        { pngHeader(800, 300, NewsImage::kMaxBytes + 1), false, "a file above the size bound" },
        { notPng, false, "not a PNG" },
        { pngHeader(800, 300, 20), false, "shorter than a PNG header" },
    };
    // One temporary file is overwritten for each case and deleted at the end.
    const auto f = juce::File::createTempFile(".png");
    for (const auto& c : cases)
    {
        f.replaceWithData(c.data.getData(), c.data.getSize());
        EXPECT_EQ(NewsImage::isSafeToDecode(f), c.ok) << c.why;
    }
    f.deleteFile();
}

TEST(NewsImage, DownloadsAMissingImageWithItsOwnState)
{
    // The cases set the process-wide download status; later tests find it as it was.
    processor_test::ScopedDownloadStatus keepStatus;
    LocalMakerServer server;
    ASSERT_TRUE(server.isRunning());
    const auto folder = juce::File::createTempFile("news");
    folder.createDirectory();
    // fetch takes the folder as a path ending in a slash, and the expected paths are built as dir
    // + name.
    const auto dir = folder.getFullPathName() + "/";
    HttpOptions options;
    options.serverAddress = server.getAddress();
    options.timeoutMs = 3000;

    struct Case
    {
        juce::String imageUrl, newsUrl;
        bool update, promptPending, present;
        const char* control;
        bool expectPath, expectPending, expectRequest;
        const char* why;
    };
    const auto image = server.url("/news/news1.png");
    const juce::String news = "https://www.sorvane.invalid/news";
    const Case cases[] = {
        { image, news, false, false, false, "{}", true, true, true, "missing: downloaded before construction goes on" },
        { image, news, false, false, true, "{}", true, false, false, "present: not touched, no notice" },
        { image, news, true, false, false, "{}", false, false, false, "an update notice takes precedence" },
        { image, news, false, true, false, "{}", false, false, false, "the consent question takes precedence" },
        { image, "https://ab", false, false, false, "{}", false, false, false, "a news address of 10 characters" },
        { "https://elsewhere.invalid/news/n.png", news, false, false, false, "{}", true, false, false,
          "an image on another host is not fetched" },
        { server.url("/news/n%2Fx.png"), news, false, false, false, "{}", false, false, false, "not a plain name" },
        { server.url("/files/n404.png"), news, false, false, false, "{}", true, false, true,
          "404: no file, no notice" },
        { image, news, false, false, false, R"({"news_image_bytes": 3000000})", true, false, true,
          "too large: stopped, no file, no notice" },
    };
    for (const auto& c : cases)
    {
        // Each case sets the server's behaviour and clears earlier requests, so expectRequest sees
        // only this case's traffic.
        server.control(c.control);
        server.clearRequests();
        const auto name = NewsImage::fileNameFromUrl(c.imageUrl.toRawUTF8());
        // When an address yields no name, a placeholder file name is used, so the file checks
        // below still have a target.
        const auto target = folder.getChildFile(name.isNotEmpty() ? name : "none.png");
        target.deleteFile();
        if (c.present)
            target.replaceWithText("already here");

        // The running sample download's state must survive the image download untouched.
        auto& shared = DownloadStatus::shared();
        // A sample-download status that fetch must leave unchanged; it is checked after each case.
        shared.setStatus(1);
        shared.setStatusText("(file 3 of 9) Instrument.2.SorvaneData (40 %)");

        SoftwareVersionNotices notices;
        setText(notices.newsImageUrl, c.imageUrl);
        setText(notices.newsUrl, c.newsUrl);
        notices.updateAvailable = c.update;
        const auto result = NewsImage::fetch(notices, dir, c.promptPending, options);

        EXPECT_EQ(result.newsImagePath, c.expectPath ? dir + name : juce::String()) << c.why;
        EXPECT_EQ(result.newsImagePending, c.expectPending) << c.why;
        EXPECT_EQ(! server.getRequests().empty(), c.expectRequest) << c.why;
        // The file exists only if it was there beforehand or the download was left pending.
        EXPECT_EQ(target.existsAsFile(), c.present || c.expectPending) << c.why;
        if (c.expectPending)
        {
            EXPECT_TRUE(NewsImage::isSafeToDecode(target)) << c.why;
        }
        EXPECT_TRUE(shared.getCancelFlag()) << c.why;
        EXPECT_EQ(shared.getStatusTextCopy(), "(file 3 of 9) Instrument.2.SorvaneData (40 %)") << c.why;
        // Puts the image size back after each case, so the too-large setting never carries into a
        // later case.
        server.control(R"({"news_image_bytes": 0})");
    }
    folder.deleteRecursively();
}
