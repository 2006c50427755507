/*
 * Fetches the news notice's image into the samples folder and checks it before it may be decoded.
 * fetch derives a plain PNG file name from the image address. It skips the step while an update or
 * a consent question is pending, or when the file already exists. Otherwise it downloads the image
 * with a size bound and a silent progress callback, and keeps the file only when isSafeToDecode
 * accepts its header.
 */
#include "processor/NewsImage.h"

#include "engine/Utf8Text.h"
#include "engine/ZorvidSound.h"
#include "processor/ConsentMarkers.h"

#include <cstring>

namespace
{
// The image's own progress: it reports nowhere and never cancels (only the options' abort does).
class SilentProgress : public sorvane_downloader_callback
{
public:
    // Always false, so only the options' abort can stop the image download.
    bool downloadProgress(bool, bool, int64_t, int64_t, const char*, int32_t, int32_t) override { return false; }
};

uint32_t bigEndian32(const uint8_t* p)
{
    // Reads four bytes, most significant first: 00 00 01 00 gives 256.
    return (uint32_t) p[0] << 24 | (uint32_t) p[1] << 16 | (uint32_t) p[2] << 8 | (uint32_t) p[3];
}
} // namespace

namespace NewsImage
{
juce::String fileNameFromUrl(const char* imageUrl)
{
    if (imageUrl == nullptr || imageUrl[0] == 0)
        return {};
    // The search starts after the first character, so "/a.png" has no slash to split at and gives
    // an empty name.
    const char* slash = std::strrchr(imageUrl + 1, '/');
    if (slash == nullptr)
        return {};
    const auto name = utf8Text(slash + 1);
    // More than four characters means at least one character before ".png", so ".png" alone is
    // refused.
    if (name.length() <= 4 || name.length() > 200 || ! name.endsWith(".png"))
        return {};
    if (! name.dropLastCharacters(4).containsOnly("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"))
        return {};
    // The consent marker names are refused regardless of case, so an image can never take a
    // marker's file name.
    for (const char* own : { ConsentMarkers::kAccepted, ConsentMarkers::kFullReport, ConsentMarkers::kFullImage,
                             ConsentMarkers::kBasicImage })
        if (name.equalsIgnoreCase(own))
            return {};
    return name;
}

bool isSafeToDecode(const juce::File& image)
{
    const auto size = image.getSize();
    // 33 bytes is the smallest PNG start: an 8-byte signature plus a 25-byte IHDR chunk (length,
    // type, 13 data bytes, CRC).
    if (size < 33 || size > kMaxBytes)
        return false;
    juce::FileInputStream in(image);
    uint8_t head[24];
    if (! in.openedOk() || in.read(head, sizeof(head)) != (int) sizeof(head))
        return false;
    static const uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // IHDR's type follows the signature and the 4-byte chunk length at offset 12; width and height
    // follow at 16 and 20.
    if (std::memcmp(head, signature, sizeof(signature)) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    const auto width = bigEndian32(head + 16);
    const auto height = bigEndian32(head + 20);
    return width >= 1 && height >= 1 && width <= (uint32_t) kMaxWidth && height <= (uint32_t) kMaxHeight;
}

Result fetch(const SoftwareVersionNotices& notices, const juce::String& samplesFolder, bool telemetryPromptPending,
             const HttpOptions& options)
{
    Result result;
    if (notices.updateAvailable || telemetryPromptPending)
        return result;
    if (std::strlen(notices.newsImageUrl) <= 10 || std::strlen(notices.newsUrl) <= 10)
        return result;
    const auto name = fileNameFromUrl(notices.newsImageUrl);
    if (name.isEmpty())
        return result;

    result.newsImagePath = samplesFolder + name;
    // An existing file gets no download and no pending notice, but its path is still returned.
    if (fileExists(result.newsImagePath.toRawUTF8()))
        return result;

    auto imageOptions = options;
    // The caller's abort and time-outs are kept; only the size bound is added.
    imageOptions.maxBytes = kMaxBytes;
    SilentProgress progress;
    const juce::File target(result.newsImagePath);
    if (! downloadUrlToFile(notices.newsImageUrl, target, 1, 1, progress, imageOptions))
        return result;
    if (! isSafeToDecode(target))
    {
        target.deleteFile();
        return result;
    }
    result.newsImagePending = true;
    return result;
}
} // namespace NewsImage
