// The usage report's token is escaped in its query like the other two tokens: whatever its
// text, it stays one value and adds no key.

#include "processor/ZorvidTelemetry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TokenEscaping, UsageReportTokenStaysOneQueryValue)
{
    struct Case
    {
        const char* token;
        const char* expectedStart;
        const char* why;
    } cases[] = {
        { "ANALYTICSTOKEN1234", "secret=ANALYTICSTOKEN1234&id=", "a normal token is unchanged" },
        { "a&id=x y", "secret=a%26id%3Dx%20y&id=", "an ampersand, equals sign or space cannot start another key" },
    };
    for (const auto& c : cases)
    {
        struct Report final : zorvidTelemetry
        {
        } telemetry;
        std::vector<char> query(zorvidTelemetry::kQueryBytes, 0);
        const juce::String built(telemetry.buildQuery(query.data(), c.token));
        EXPECT_TRUE(built.startsWith(c.expectedStart)) << c.why << ": " << built.substring(0, 40);
    }
}
