/*
 * Table-driven checks of UrlPolicy's address rules: which server addresses are accepted, which
 * request URLs may go to a given server, which links may be opened outside, and which host names
 * count as loopback. Each table pairs an input with the expected verdict and a reason that is
 * printed on failure, so a failing row names itself. The request table carries the server in each
 * row, so one table covers both a remote https server and a loopback test server.
 */
#include "processor/UrlPolicy.h"

#include <gtest/gtest.h>

TEST(UrlPolicy, ServerAddressMustBeHttpsOrLoopback)
{
    struct Case
    {
        const char* address;
        bool ok;
        const char* why;
    };
    // The rows accept https on any host and plain http only towards loopback (127.x, localhost,
    // [::1]). They refuse a user part, any other scheme, a host that merely begins with a loopback
    // address, and the empty string.
    const Case cases[] = {
        { "https://downloads.sorvane.invalid", true, "the normal case" },
        { "https://downloads.sorvane.invalid:8443", true, "with a port" },
        { "http://127.0.0.1:8080", true, "the local test server" },
        { "http://localhost:8080", true, "loopback by name" },
        { "http://[::1]:8080", true, "IPv6 loopback" },
        { "http://downloads.sorvane.invalid", false, "plain http over the network: tokens in clear" },
        { "http://127.0.0.1.evil.example", false, "looks like loopback, is not" },
        { "ftp://127.0.0.1", false, "other schemes" },
        { "https://user@downloads.sorvane.invalid", false, "a user part hides the real host" },
        { "", false, "unset" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlPolicy::isAcceptableServerAddress(c.address), c.ok) << c.address << ": " << c.why;
}

TEST(UrlPolicy, RequestsStayOnTheServersHost)
{
    const char* server = "https://downloads.sorvane.invalid";
    const char* local = "http://127.0.0.1:5555";
    struct Case
    {
        const char* url;
        const char* server;
        bool ok;
        const char* why;
    };
    // The rows expect a request to keep the server's scheme and host, with the host compared
    // without regard to case. The one exception is that a loopback server may be reached on
    // another loopback port. Spaces, quotes and malformed percent escapes fail, and when the
    // server address itself is unacceptable every URL is refused.
    const Case cases[] = {
        { "https://downloads.sorvane.invalid/request_link.php?secret=x&idx=0", server, true, "a request" },
        { "https://DOWNLOADS.sorvane.invalid/files/Instrument.0.SorvaneData", server, true, "host names ignore case" },
        { "https://cdn.example/files/Instrument.0.SorvaneData", server, false, "a link to another host" },
        { "http://downloads.sorvane.invalid/files/x", server, false, "downgrade to plain http" },
        { "file:///etc/passwd", server, false, "a local file" },
        { "https://downloads.sorvane.invalid@evil.example/x", server, false, "user part" },
        { "https://downloads.sorvane.invalid/a b", server, false, "a space" },
        { "https://downloads.sorvane.invalid/a\"b", server, false, "a quote" },
        { "https://downloads.sorvane.invalid/%zz", server, false, "a broken escape" },
        { "http://127.0.0.1:5555/files/x", local, true, "the local test server" },
        { "http://127.0.0.1:6666/files/x", local, true, "loopback on another port" },
        { "http://10.0.0.1/files/x", local, false, "from a loopback server to the network" },
        { "http://127.0.0.1/files/x", "http://example.com", false, "an unacceptable server allows nothing" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlPolicy::isPermittedRequest(c.url, c.server), c.ok) << c.url << ": " << c.why;
}

TEST(UrlPolicy, ExternalLinksAreWellFormedHttps)
{
    struct Case
    {
        const char* url;
        bool ok;
        const char* why;
    };
    // External links must be https with a host present, a host that does not begin with a hyphen,
    // and a port in range, so 99999 fails. Characters a shell treats specially and quotes are
    // refused, while a query and an anchor are allowed.
    const Case cases[] = {
        { "https://www.sorvane.invalid/update", true, "an update page" },
        { "https://www.sorvane.invalid/news?id=3&lang=en#top", true, "query and anchor" },
        { "http://www.sorvane.invalid/update", false, "not https" },
        { "https://www.sorvane.invalid/$(reboot)", false, "shell syntax" },
        { "https://www.sorvane.invalid/a;rm -rf", false, "space" },
        { "https://www.sorvane.invalid/'x'", false, "quotes" },
        { "https://-x.invalid/", false, "a host that reads as an option" },
        { "javascript:alert(1)", false, "not an address" },
        { "https://", false, "no host" },
        { "https://www.sorvane.invalid:99999/", false, "port out of range" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlPolicy::isSafeExternalLink(c.url), c.ok) << c.url << ": " << c.why;
}

TEST(UrlPolicy, LoopbackHosts)
{
    // Any dotted address whose first octet is 127 counts, as does localhost in any case; a
    // trailing domain or an octet above 255 does not.
    EXPECT_TRUE(UrlPolicy::isLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(UrlPolicy::isLoopbackHost("127.1.2.3"));
    EXPECT_TRUE(UrlPolicy::isLoopbackHost("LOCALHOST"));
    EXPECT_FALSE(UrlPolicy::isLoopbackHost("127.0.0.1.example"));
    EXPECT_FALSE(UrlPolicy::isLoopbackHost("128.0.0.1"));
    EXPECT_FALSE(UrlPolicy::isLoopbackHost("127.0.0.256"));
}
