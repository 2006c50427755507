#pragma once

#include <juce_core/juce_core.h>

/** Which addresses the program fetches from or hands to the desktop. Every address that comes
    from the maker's server is checked here before it is used. */
namespace UrlPolicy
{
/** The parts of an absolute http or https address. */
struct Parts
{
    bool valid = false;
    juce::String scheme; // "http" or "https", lower case
    juce::String host;   // lower case; an IPv6 literal keeps its brackets
    int port = -1;       // -1 when the address names none
};

/** Splits an absolute http(s) address made only of URL-safe characters, with a host of letters,
    digits, "-" and "." (or a bracketed IPv6 literal), an optional port and no user part.
    Anything else (another scheme, spaces, quotes, control bytes, "user@host") is not valid. */
Parts parse(const juce::String& url);

/** True for "localhost", 127.0.0.0/8 and [::1]. */
bool isLoopbackHost(const juce::String& host);

/** The configured server address is usable: https, or plain http on a loopback host. */
bool isAcceptableServerAddress(const juce::String& serverAddress);

/** A request or download may go to this address: the server address is acceptable and the
    address is https on the server's host, or http on a loopback host while the server is one. */
bool isPermittedRequest(const juce::String& url, const juce::String& serverAddress);

/** An address from a reply that may later be opened in the desktop's browser: well-formed https. */
bool isSafeExternalLink(const juce::String& url);
} // namespace UrlPolicy
