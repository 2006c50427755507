/*
 * Tests the usage report. UsageSetup fills a telemetry source and a fake system description with
 * distinct values, collect turns them into a record, and buildQuery writes that record as a URL
 * query whose text is compared in full with a golden string. sendAnalyticsReport is checked
 * against a local server that records and parses requests, once without consent and once with it.
 * The last test reads the real machine instead of the fake.
 */
#include "processor/ParameterTable.h"
#include "processor/HttpClient.h"
#include "processor/ZorvidTelemetry.h"

#include "tests/support/FakeSystemInfo.h"
#include "tests/support/LocalMakerServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
class Telemetry : public zorvidTelemetry
{
};

struct UsageSetup
{
    OwnedParameterSet parameters;
    FakeSystemInfo system;
    TelemetrySource source;

    UsageSetup()
    {
        // Every source its own value, so that a key reading a neighbour's source shows up
        // (style feeds two keys; attack must not be read for the "attack" key).
        const std::pair<Param::Index, int> values[] = {
            { Param::bendSize, 7 },  { Param::bendLast, 4 }, { Param::modSizeMin, 10 }, { Param::modSizeMax, 90 },
            { Param::style, 3 },     { Param::modLast, 5 },  { Param::polyphony, 12 },  { Param::detune, 33 },
            { Param::release, 40 },  { Param::volume, 70 },  { Param::sustainType, 2 }, { Param::gain, 60 },
            { Param::muteNotes, 1 }, { Param::attack, 44 },
        };
        for (auto [index, value] : values)
            parameters.setValue(index, value);
        // 1234 shows up as note_count, and a rate of 48000.7 shows up as sampling_frequency=48000,
        // so the fraction is dropped rather than rounded.
        source.ageCounter = 1234;
        source.currentProgram = 11;
        source.velocityCurveIndex = 8;
        source.parameters = &parameters.refs;
        source.sampleRate = 48000.7;
        source.wrapperTypeText = "APP";
        source.hostNameText = "Unknown";
        source.osText = "LINUX";
        source.hasSound = true;
        source.fullTelemetry = true;
    }
};

// The part of the query that is the same in every case. The distinct values show which source
// feeds each key: attack=40 comes from the release parameter and not from attack (44), style's 3
// feeds both mod_harmonic and mic_control, and polyphony=12 and volume_control=70 come from their
// own parameters.
const juce::String goldenHead =
    "secret=ANALYTICS-TOKEN-18&id=&product=svtmv&version=1.1.2&platform_plugin=APP&platform_os=LINUX"
    "&note_count=1234&sampling_frequency=48000&ui_animations=0&fine_tune=0&preset_global=11&preset_velocity=8"
    "&preset_neck=0&bend_interval=7&bend_last_notes=4&mod_min=10&mod_max=90&mod_harmonic=3&mod_last_notes=5"
    "&polyphony=12&attack=40&detune=33&volume_control=70&pickup_control=0&mic_control=3&mute_behavior=2"
    "&mute_reversed=1&gain=60";
} // namespace

TEST(Telemetry, QueryMatchesTheGoldenText)
{
    struct Case
    {
        std::function<void(UsageSetup&)> change;
        juce::String tail;
        const char* why;
    };
    const Case cases[] = {
        { [](UsageSetup&) {},
          "&version_os=Linux%206.1.0-18-amd64&device_input=AFRKP_ITXDZD_QG_7757325909&device_output=Unknown"
          "&CPU=2400000000&RAM=17179869184&DISK=512110190592&HOSTAPP=Standalone&FULLTELE=YES",
          "the standalone application with the full report" },
        { [](UsageSetup& s) { s.source.fullTelemetry = false; },
          "&version_os=Linux%206.1.0-18-amd64&device_input=no_data&device_output=Unknown"
          "&CPU=2400000000&RAM=17179869184&DISK=512110190592&HOSTAPP=Standalone&FULLTELE=NO",
          "the basic report hides the input device" },
        { [](UsageSetup& s)
          {
              // The space, brackets, slash and ampersand come out percent-escaped as %20, %28,
              // %29, %2F and %26, so the & in this text cannot start a new key. A CPU speed of 0
              // is sent as CPU=0, and an unknown disk size as DISK=DISK.
              s.system.osRelease = "5.15 (custom)/x&y";
              s.system.cpuHz = 0;
              s.system.diskKnown = false;
          },
          "&version_os=Linux%205.15%20%28custom%29%2Fx%26y&device_input=AFRKP_ITXDZD_QG_7757325909&device_output=Unknown"
          "&CPU=0&RAM=17179869184&DISK=DISK&HOSTAPP=Standalone&FULLTELE=YES",
          "escaped texts cannot break the query; unknown CPU and disk" },
    };
    for (const auto& c : cases)
    {
        UsageSetup s;
        c.change(s);
        Telemetry t;
        t.collect(s.source, s.system);
        // The buffer is filled with 'x' instead of zeros, so the text read back ends only where
        // buildQuery itself ends it.
        std::vector<char> query(zorvidTelemetry::kQueryBytes, 'x');
        EXPECT_EQ(juce::String(t.buildQuery(query.data(), "ANALYTICS-TOKEN-18")), goldenHead + c.tail) << c.why;
    }
}

// With no sound loaded the product key is left empty, and a plug-in reports its host's name both
// as the output device and as HOSTAPP.
TEST(Telemetry, PluginHostAndMissingSound)
{
    UsageSetup s;
    s.source.wrapperTypeText = "VST3";
    s.source.hostNameText = "Reaper";
    s.source.hasSound = false;
    Telemetry t;
    t.collect(s.source, s.system);
    std::vector<char> query(zorvidTelemetry::kQueryBytes, 0);
    const juce::String q = t.buildQuery(query.data(), "T");
    EXPECT_TRUE(q.contains("&product=&")) << "no sound, no product code";
    EXPECT_TRUE(q.contains("&device_output=Reaper&")) << "the output device is the host name";
    EXPECT_TRUE(q.endsWith("&HOSTAPP=Reaper&FULLTELE=YES")) << "a plug-in reports its host";
}

TEST(Telemetry, SentOnlyWithConsent)
{
    LocalMakerServer server;
    ASSERT_TRUE(server.isRunning());
    ServerSettings settings { server.getAddress(), "PRODUCT-TOKEN", "LINKTOKEN", "ANALYTICS-TOKEN-18" };
    HttpOptions options;
    options.serverAddress = server.getAddress();
    std::vector<juce::String> sent;
    // Records every URL before passing it on to the real HTTP client, so the test can check both
    // what was asked for and what the server received.
    const auto get = [&](const char* url, char* reply)
    {
        sent.push_back(url);
        return httpGet(url, reply, options);
    };

    for (bool consent : { false, true })
    {
        UsageSetup s;
        Telemetry t;
        sent.clear();
        sendAnalyticsReport(t, s.source, s.system, consent, settings, get);
        // The record is filled in before the consent check, so noteCount is 1234 on both passes.
        EXPECT_EQ(t.record.noteCount, 1234) << "the record is collected either way";
        if (! consent)
        {
            EXPECT_TRUE(sent.empty()) << "no report without consent";
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0],
                  server.getAddress() + "/software_analytics.php?" + goldenHead
                      + "&version_os=Linux%206.1.0-18-amd64&device_input=AFRKP_ITXDZD_QG_7757325909"
                        "&device_output=Unknown&CPU=2400000000&RAM=17179869184&DISK=512110190592"
                        "&HOSTAPP=Standalone&FULLTELE=YES");
    }
    // Only one request reaches the server across both passes, because the pass without consent
    // sent nothing.
    const auto requests = server.getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/software_analytics.php");
    EXPECT_EQ(requests[0].keys().joinIntoString(","),
              "secret,id,product,version,platform_plugin,platform_os,note_count,sampling_frequency,ui_animations,"
              "fine_tune,preset_global,preset_velocity,preset_neck,bend_interval,bend_last_notes,mod_min,mod_max,"
              "mod_harmonic,mod_last_notes,polyphony,attack,detune,volume_control,pickup_control,mic_control,"
              "mute_behavior,mute_reversed,gain,version_os,device_input,device_output,CPU,RAM,DISK,HOSTAPP,FULLTELE")
        << "the server sees the pairs in the fixed order";
    // The server decodes %20 back into a space, so the OS text comes out exactly as the fake gave
    // it.
    EXPECT_EQ(requests[0].get("version_os"), "Linux 6.1.0-18-amd64") << "escapes decode to the original text";
}

// Exact values vary from machine to machine, so the test checks only that each reading is present
// and positive.
TEST(Telemetry, LinuxSystemInfoReadsThisMachine)
{
    LinuxSystemInfo info;
    EXPECT_TRUE(info.getOsRelease().isNotEmpty());
    EXPECT_GT(info.getPhysicalMemoryBytes(), 0);
    uint64_t disk = 0;
    EXPECT_TRUE(info.getRootFileSystemBytes(disk));
    EXPECT_GT(disk, 0u);
}
