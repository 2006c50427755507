/*
 * Builds the software-versions request and reads its plain-text reply into SoftwareVersionNotices.
 * checkSoftwareVersions fetches the reply through the supplied GET and hands it to
 * parseSoftwareVersionsReply. That function finds the product entry by chained searches, packs its
 * three numbers into one version, then walks the optional fields forward from the entry. Every
 * address meant for the browser passes through keepSafeLink before it is kept.
 */
#include "processor/VersionCheck.h"

#include "engine/ServerAddress.h"
#include "engine/Utf8Text.h"
#include "processor/CopyCut.h"
#include "processor/HttpClient.h"
#include "processor/UrlPolicy.h"

#include <cctype>
#include <cstdio>
#include <string_view>
#include <vector>

namespace
{
constexpr auto npos = std::string_view::npos;

// The characters from start up to end (exclusive); empty when end lies before start.
std::string_view between(std::string_view s, size_t start, size_t end)
{
    // A start beyond the text would make substr throw, so it is refused here; an end past the text
    // is clamped by substr.
    if (start >= end || start > s.size())
        return {};
    return s.substr(start, end - start);
}

// C atoi's reading (white space, sign, digits), bounded so that huge numbers cannot overflow.
int64_t leadingNumber(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    int64_t value = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        value = std::min<int64_t>(value * 10 + (s[i] - '0'), 1000000000);
    return negative ? -value : value;
}

bool canStartKey(std::string_view s, size_t position)
{
    if (position == 0)
        return true;
    const char before = s[position - 1];
    return before == ')' || before == '(' || std::isspace(static_cast<unsigned char>(before));
}

// The first occurrence of the key at or after from where a key can start.
size_t findKey(std::string_view s, std::string_view key, size_t from)
{
    // Matches where a key cannot start are skipped. Searching "url=" in "(turl=x)" first hits
    // inside "turl=", where the character before is "t", so the search moves on.
    for (auto at = s.find(key, from); at != npos; at = s.find(key, at + 1))
        if (canStartKey(s, at))
            return at;
    return npos;
}

template <size_t N>
void keepSafeLink(char (&out)[N], std::string_view text)
{
    copyCut(out, text);
    // The check runs on the text as stored after the cut. A refused address leaves the array
    // empty.
    if (! UrlPolicy::isSafeExternalLink(utf8Text(out, N)))
        out[0] = 0;
}
} // namespace

juce::String softwareVersionsUrl(const juce::String& serverAddress)
{
    return serverBaseAddress(serverAddress) + "/software_versions.php";
}

SoftwareVersionNotices parseSoftwareVersionsReply(const char* reply, bool processorHasSound)
{
    SoftwareVersionNotices notices;
    if (reply == nullptr || ! processorHasSound)
        return notices;
    const std::string_view s(reply);
    if (s.find("SORVANE SOFTWARE VERSIONS") == npos)
        return notices;

    // Each position is searched from the one before, so a missing "=", ".", ".", "=" or ")" makes
    // c npos and gives empty notices.
    const auto product = s.find("svtm");
    if (product == npos)
        return notices;
    const auto e = s.find('=', product);
    const auto d1 = e == npos ? npos : s.find('.', e + 1);
    const auto d2 = d1 == npos ? npos : s.find('.', d1 + 1);
    const auto e2 = d2 == npos ? npos : s.find('=', d2 + 1);
    const auto c = e2 == npos ? npos : s.find(')', e2 + 1);
    if (c == npos)
        return notices;

    // The character after "=" is "(" in a well-formed entry.
    const auto major = leadingNumber(between(s, e + 2, d1));
    const auto minor = leadingNumber(between(s, d1 + 1, d2));
    const auto patch = leadingNumber(between(s, d2 + 1, e2));
    const int64_t version = major * 65536 + minor * 256 + patch;

    copyCut(notices.ownVersionText, kOwnVersionText);
    char latest[100];
    std::snprintf(latest, sizeof(latest), "v%lld.%d.%d", (long long) (version >> 16), (int) ((version >> 8) & 255),
                  (int) (version & 255));
    copyCut(notices.latestVersionText, latest);
    keepSafeLink(notices.updateUrl, between(s, e2 + 1, c));
    notices.publishedVersion = version;

    // Optional fields: each search starts at the ")" of the last field found.
    size_t position = c;
    const std::string_view keys[] = { "image=", "url=", "t1pic=", "t2pic=", "turl=" };
    for (size_t k = 0; k < std::size(keys); ++k)
    {
        // A missing key is skipped without moving position, so the next key is looked for from the
        // same place.
        const auto at = findKey(s, keys[k], position);
        if (at == npos)
            continue;
        const auto textStart = at + keys[k].size();
        const auto close = s.find(')', textStart);
        // A key with no closing ")" ends the walk, and no later key is read.
        if (close == npos)
            break;
        const auto text = between(s, textStart, close);
        // t1pic= and t2pic= (k 2 and 3) are not stored, but their ")" still moves position, so
        // turl= is searched after them.
        if (k == 0)
            copyCut(notices.newsImageUrl, text);
        else if (k == 1)
            keepSafeLink(notices.newsUrl, text);
        else if (k == 4)
            keepSafeLink(notices.consentUrl, text);
        position = close;
    }

    // Reached only when the product entry was complete; 66051 against 65794 sets the flag.
    notices.updateAvailable = version > kOwnVersionNumber;
    return notices;
}

SoftwareVersionNotices checkSoftwareVersions(const HttpGetFunction& httpGet, bool processorHasSound,
                                             const juce::String& serverAddress)
{
    std::vector<char> reply(TamselProcessorCallbacks::kReplyBytes, 0);
    const auto url = softwareVersionsUrl(serverAddress);
    // No GET function or a failed GET gives the default notices: all texts empty and no update
    // flag.
    if (! httpGet || ! httpGet(url.toRawUTF8(), reply.data()))
        return {};
    // Forcing the last byte to 0 keeps the reply a terminated C text even when the GET filled the
    // whole buffer.
    reply.back() = 0;
    return parseSoftwareVersionsReply(reply.data(), processorHasSound);
}
