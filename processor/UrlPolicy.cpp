/*
 * Checks addresses by parsing them strictly. parse filters the characters, splits out the scheme,
 * authority, port and host, and fills Parts only when every step passes. The loopback test and the
 * three policy checks all build on parse, so an address that parse refuses is refused by each of
 * them. isPermittedRequest also ties an https target to the server's own host.
 */
#include "processor/UrlPolicy.h"

namespace
{
bool isUrlSafeCharacter(juce::juce_wchar c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // RFC 3986 unreserved and reserved characters, and "%" for escapes; no quote, space or bracket pair
    // other than the IPv6 host form, which is checked separately.
    return juce::String("-._~:/?#[]@!$&*+,;=%").containsChar(c);
}

bool isHexDigit(juce::juce_wchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool hasOnlyUrlSafeCharacters(const juce::String& url)
{
    const int n = url.length();
    for (int i = 0; i < n; ++i)
    {
        const auto c = url[i];
        if (! isUrlSafeCharacter(c))
            return false;
        // A "%" must be followed by two hex digits inside the text. In "a%2" the index check fails
        // and the address is refused.
        if (c == '%' && (i + 2 >= n || ! isHexDigit(url[i + 1]) || ! isHexDigit(url[i + 2])))
            return false;
    }
    return true;
}

bool isHostName(const juce::String& host)
{
    if (host.isEmpty() || host.startsWithChar('.') || host.startsWithChar('-'))
        return false;
    return host.containsOnly("abcdefghijklmnopqrstuvwxyz0123456789-.");
}

bool isIpv6Literal(const juce::String& host)
{
    return host.length() > 2 && host.startsWithChar('[') && host.endsWithChar(']')
        && host.substring(1, host.length() - 1).containsOnly("0123456789abcdef:.");
}
} // namespace

namespace UrlPolicy
{
Parts parse(const juce::String& url)
{
    Parts parts;
    // The length cap and the character filter come first, so every later search works on text with
    // no spaces, quotes or control bytes.
    if (url.length() > 8000 || ! hasOnlyUrlSafeCharacters(url))
        return parts;

    const auto schemeEnd = url.indexOf("://");
    // A result of 0 ("://h") or -1 (no "://") is refused.
    if (schemeEnd <= 0)
        return parts;
    const auto scheme = url.substring(0, schemeEnd).toLowerCase();
    if (scheme != "http" && scheme != "https")
        return parts;

    const auto afterScheme = url.substring(schemeEnd + 3);
    // The authority ends at the first "/", "?" or "#". With none of them, the rest of the address
    // is the authority.
    const auto authorityEnd = afterScheme.indexOfAnyOf("/?#");
    const auto authority = authorityEnd < 0 ? afterScheme : afterScheme.substring(0, authorityEnd);
    // A user part such as "u@h" is refused outright rather than split off.
    if (authority.containsChar('@'))
        return parts;

    juce::String host = authority;
    int port = -1;
    const auto closingBracket = authority.lastIndexOfChar(']');
    const auto colon = authority.lastIndexOfChar(':');
    // A colon counts as a port separator only after the last "]". In "[::1]:8080" the colon at 5
    // lies past the bracket at 4 and gives port 8080, while in "[::1]" every colon lies inside the
    // brackets. With no bracket and no colon, both are -1 and nothing is split.
    if (colon > closingBracket)
    {
        const auto portText = authority.substring(colon + 1);
        // The five-digit limit is checked before getIntValue, so the number cannot overflow. "0"
        // and "65536" then fail the range test.
        if (portText.isEmpty() || portText.length() > 5 || ! portText.containsOnly("0123456789"))
            return parts;
        port = portText.getIntValue();
        if (port < 1 || port > 65535)
            return parts;
        host = authority.substring(0, colon);
    }
    host = host.toLowerCase();
    if (! isHostName(host) && ! isIpv6Literal(host))
        return parts;

    parts.valid = true;
    parts.scheme = scheme;
    parts.host = host;
    parts.port = port;
    return parts;
}

bool isLoopbackHost(const juce::String& host)
{
    const auto h = host.toLowerCase();
    if (h == "localhost" || h == "[::1]")
        return true;
    juce::StringArray octets;
    octets.addTokens(h, ".", "");
    // Only a four-part dotted form starting with 127 is taken, so "127.1" gives three parts and is
    // refused. Each part must be one to three digits no greater than 255.
    if (octets.size() != 4 || octets[0] != "127")
        return false;
    for (auto& o : octets)
        if (o.isEmpty() || o.length() > 3 || ! o.containsOnly("0123456789") || o.getIntValue() > 255)
            return false;
    return true;
}

bool isAcceptableServerAddress(const juce::String& serverAddress)
{
    const auto server = parse(serverAddress);
    return server.valid && (server.scheme == "https" || isLoopbackHost(server.host));
}

bool isPermittedRequest(const juce::String& url, const juce::String& serverAddress)
{
    if (! isAcceptableServerAddress(serverAddress))
        return false;
    const auto server = parse(serverAddress);
    const auto target = parse(url);
    if (! target.valid)
        return false;
    // The hosts alone are compared, so the port in either address does not matter.
    if (target.scheme == "https")
        return target.host == server.host;
    return isLoopbackHost(target.host) && isLoopbackHost(server.host);
}

bool isSafeExternalLink(const juce::String& url)
{
    const auto parts = parse(url);
    return parts.valid && parts.scheme == "https";
}
} // namespace UrlPolicy
