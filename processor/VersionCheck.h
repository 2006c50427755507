#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

/** The published version as the number major * 65536 + minor * 256 + patch: 1.1.2. */
constexpr int64_t kOwnVersionNumber = 65794;
constexpr char kOwnVersionText[] = "v1.1.2";

/** What the software-versions reply says: the notice texts, their addresses and the update flag.
    Every text is cut to fit its array. */
struct SoftwareVersionNotices
{
    char ownVersionText[100] = {};
    char latestVersionText[100] = {};
    char updateUrl[1000] = {};    // only a well-formed https address, else empty
    char newsUrl[1000] = {};      // likewise
    char consentUrl[1000] = {};   // likewise
    char newsImageUrl[1000] = {}; // as sent; checked against the server's host when it is fetched
    int64_t publishedVersion = 0;
    bool updateAvailable = false;
};

/** GET of the software-versions list: the server address followed by "/software_versions.php". */
juce::String softwareVersionsUrl(const juce::String& serverAddress);

/** Reads a reply (a C text): nothing unless it holds "SORVANE SOFTWARE VERSIONS", the processor
    has a sound and the product entry "svtm=(major.minor.patch=address)" is complete. Optional
    fields follow as "key=text)" with the keys image=, url=, t1pic=, t2pic=, turl= in that order;
    a key counts only where one can start (after ")", "(" or white space), so "url=" is never
    found inside "turl=". */
SoftwareVersionNotices parseSoftwareVersionsReply(const char* reply, bool processorHasSound);

/** A GET into a 10000-byte buffer, as TamselProcessorCallbacks::httpGet. */
using HttpGetFunction = std::function<bool(const char* url, char* reply)>;

/** Sends the versions request through the GET and parses the reply; a failed request gives no notices. */
SoftwareVersionNotices checkSoftwareVersions(const HttpGetFunction& httpGet, bool processorHasSound,
                                             const juce::String& serverAddress);
