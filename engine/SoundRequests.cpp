/*
 * Builds the sound's two server requests, a product report and a download-link lookup, as GET URLs
 * from the processor's server settings, escaped query values and a random date number. Each URL is
 * copied into a fixed zero-filled buffer for the callbacks' httpGet. The link request then checks
 * that the reply is a single http or https address before handing it to downloadUrlToFile.
 */
#include "engine/ServerAddress.h"
#include "engine/TamselSynthesiser.h"
#include "engine/Utf8Text.h"
#include "engine/ZorvidSound.h"
#include "engine/TamselProcessorCallbacks.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace
{
constexpr int kUrlBytes = 10000;
constexpr int kDataFileCountOfDownload = 9;

juce::String queryValue(const juce::String& value)
{
    return juce::URL::addEscapeChars(value, true);
}

/** Copies the URL into its fixed buffer; false when it would not fit. */
bool toUrlBuffer(const juce::String& url, std::vector<char>& buffer)
{
    const auto bytes = url.getNumBytesAsUTF8();
    if (bytes >= static_cast<size_t>(kUrlBytes))
        return false;
    // The buffer is zero-filled to full size, and the size check above leaves at least one byte
    // free, so the copied URL is always followed by a terminator.
    buffer.assign(kUrlBytes, 0);
    std::memcpy(buffer.data(), url.toRawUTF8(), bytes);
    return true;
}

/** The server's reply must be a plain web address: anything else (a local file, a
    command, binary noise) is not fetched. Trailing line ends are not part of it. */
bool isDownloadAddress(char* reply)
{
    // Forces a terminator into the last byte so strlen stays inside the buffer even when the
    // callback filled it completely.
    reply[TamselProcessorCallbacks::kReplyBytes - 1] = 0;
    size_t length = std::strlen(reply);
    while (length > 0
           && (reply[length - 1] == '\n' || reply[length - 1] == '\r' || reply[length - 1] == ' '
               || reply[length - 1] == '\t'))
        reply[--length] = 0;
    if (! (juce::String(reply).startsWithIgnoreCase("https://") || juce::String(reply).startsWithIgnoreCase("http://")))
        return false;
    // Rejects control characters, spaces and DEL anywhere in the address, so a reply holding more
    // than one line or word is not fetched.
    for (size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<unsigned char>(reply[i]);
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}
} // namespace

void ZorvidSound::requestProduct(const char* operation)
{
    if (operation == nullptr || synthesiser == nullptr || synthesiser->callbacks == nullptr)
        return;

    const auto settings = synthesiser->callbacks->getSoundRequestServer();
    const int date = std::rand() % 10000;
    const auto url = serverBaseAddress(settings.address)
        + "/request_product.php?secret=" + queryValue(settings.productToken)
        + "&operation=" + queryValue(utf8Text(operation)) + "&product=svtmv&version=v1.1.2&date=" + juce::String(date);

    std::vector<char> urlBuffer;
    if (! toUrlBuffer(url, urlBuffer))
        return;
    std::vector<char> reply(TamselProcessorCallbacks::kReplyBytes, 0);
    // Neither the reply nor httpGet's result is examined afterwards.
    synthesiser->callbacks->httpGet(urlBuffer.data(), reply.data());
}

bool ZorvidSound::requestDownloadLink(const char* index, const char* targetPath, int fileNumber)
{
    if (index == nullptr || targetPath == nullptr)
        return false;
    if (synthesiser == nullptr || synthesiser->callbacks == nullptr)
        return false;

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int date = std::rand() % 10000;
    const auto settings = synthesiser->callbacks->getSoundRequestServer();
    const auto url = serverBaseAddress(settings.address) + "/request_link.php?secret=" + queryValue(settings.linkToken)
        + "&product=svtmv&version=105&idx=" + queryValue(utf8Text(index)) + "&date=" + juce::String(date);

    std::vector<char> urlBuffer;
    if (! toUrlBuffer(url, urlBuffer))
        return false;
    std::vector<char> reply(TamselProcessorCallbacks::kReplyBytes, 0);
    auto* callbacks = synthesiser->callbacks;
    if (! callbacks->httpGet(urlBuffer.data(), reply.data()))
        return false;
    if (! isDownloadAddress(reply.data()))
        return false;
    // The file number and the fixed count of nine let the callback report progress across a
    // download's data files.
    return callbacks->downloadUrlToFile(reply.data(), targetPath, fileNumber, kDataFileCountOfDownload);
}
