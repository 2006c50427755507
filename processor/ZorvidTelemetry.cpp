/*
 * Gathers a usage record and sends it as a query string. collect copies the processor's values and
 * the machine's facts into record and percent-encodes the free-form texts with libcurl. buildQuery
 * then writes the record as key=value pairs into a caller's buffer. sendAnalyticsReport runs the
 * two in that order and makes the GET only when the user agreed; buildQuery sends whatever collect
 * last stored in record.
 */
#include "processor/ZorvidTelemetry.h"

#include "engine/Parameters.h"
#include "engine/ServerAddress.h"
#include "engine/Utf8Text.h"
#include "processor/CopyCut.h"
#include "processor/HttpClient.h"

#include <curl/curl.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Replaces the text by its percent-encoded form, cut to fit.
template <size_t N>
void escapeInPlace(CURL* curl, char (&text)[N])
{
    // A length of 0 makes libcurl measure the text itself. When escaping fails, the text is left
    // as it was.
    if (char* escaped = curl_easy_escape(curl, text, 0))
    {
        copyCut(text, escaped);
        curl_free(escaped);
    }
}

// Appends to the query while room is left; the query stays a C text.
struct QueryWriter
{
    char* out;
    size_t size;
    size_t used = 0;

    void add(const char* format, ...)
    {
        // Once only the terminator's byte is left, further pairs are dropped whole.
        if (used + 1 >= size)
            return;
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(out + used, size - used, format, args);
        va_end(args);
        // vsnprintf reports the length it wanted, not what fit, so used is clamped to size - 1 to
        // stay on the terminator. With size 10 and used 7, "&ab=cd" wants 6, two characters fit
        // and used becomes 9, so the next add returns at once.
        if (n > 0)
            used = std::min(size - 1, used + (size_t) n);
    }
    void text(const char* key, const char* value) { add("&%s=%s", key, value); }
    void number(const char* key, int64_t value) { add("&%s=%" PRId64, key, value); }
};
} // namespace

void zorvidTelemetry::collect(const TelemetrySource& source, const SystemInfo& system)
{
    auto& r = record;
    r.noteCount = source.ageCounter;
    r.currentProgram = source.currentProgram;
    r.velocityCurve = source.velocityCurveIndex;
    // Without parameters, the parameter fields keep their previous values.
    if (const auto* p = source.parameters)
    {
        r.bendSize = p->get(Param::bendSize);
        r.bendLast = p->get(Param::bendLast);
        r.modSizeMin = p->get(Param::modSizeMin);
        r.modSizeMax = p->get(Param::modSizeMax);
        r.style = p->get(Param::style);
        r.modLast = p->get(Param::modLast);
        r.polyphony = p->get(Param::polyphony);
        r.detune = p->get(Param::detune);
        r.release = p->get(Param::release);
        r.volume = p->get(Param::volume);
        r.sustainType = p->get(Param::sustainType);
        r.gain = p->get(Param::gain);
        // Any nonzero muteNotes is stored as 1.
        r.muteNotes = p->get(Param::muteNotes) != 0 ? 1 : 0;
    }
    // The cast drops the fraction: 44100.0 becomes 44100.
    r.sampleRate = (int64_t) source.sampleRate;

    copyCut(r.version, "1.1.2");
    copyCut(r.wrapperType, source.wrapperTypeText);
    copyCut(r.hostName, source.hostNameText);
    copyCut(r.operatingSystem, source.osText);
    // With no sound, the product code is empty.
    copyCut(r.productCode, source.hasSound ? "svtmv" : "");

    std::snprintf(r.osVersion, sizeof(r.osVersion), "Linux %s", system.getOsRelease().toRawUTF8());
    copyCut(r.inputDevice, kInputDeviceText);
    copyCut(r.outputDevice, r.hostName);
    std::snprintf(r.cpu, sizeof(r.cpu), "%llu", (unsigned long long) system.getCpuFrequencyHz());
    std::snprintf(r.ram, sizeof(r.ram), "%lld", (long long) system.getPhysicalMemoryBytes());
    uint64_t diskBytes = 0;
    // When the root file system's size cannot be read, the disk text is the literal "DISK".
    if (system.getRootFileSystemBytes(diskBytes))
        std::snprintf(r.disk, sizeof(r.disk), "%llu", (unsigned long long) diskBytes);
    else
        copyCut(r.disk, "DISK");

    // Escaping happens only when libcurl gives a handle; otherwise the texts stay unencoded. Each
    // escaped text is cut back to fit its own array.
    if (CURL* curl = curl_easy_init())
    {
        escapeInPlace(curl, r.identifier);
        escapeInPlace(curl, r.osVersion);
        escapeInPlace(curl, r.inputDevice);
        escapeInPlace(curl, r.outputDevice);
        escapeInPlace(curl, r.cpu);
        escapeInPlace(curl, r.ram);
        escapeInPlace(curl, r.disk);
        curl_easy_cleanup(curl);
    }

    r.fullTelemetry = source.fullTelemetry ? 1 : 0;
    copyCut(r.fullReportAnswer, source.fullTelemetry ? "YES" : "NO");
}

const char* zorvidTelemetry::buildQuery(char* query, const char* analyticsToken)
{
    const auto& r = record;
    QueryWriter q { query, (size_t) kQueryBytes };
    // The buffer is made an empty C text first, so the result is valid even if nothing fits.
    query[0] = 0;
    // Escaped like the other two tokens: a token is a setting, and its text must not end the value.
    const auto token = juce::URL::addEscapeChars(utf8Text(analyticsToken), true);
    q.add("secret=%s", token.toRawUTF8());
    // The texts were escaped by collect where needed and are written as stored.
    q.text("id", r.identifier);
    q.text("product", r.productCode);
    q.text("version", r.version);
    q.text("platform_plugin", r.wrapperType);
    q.text("platform_os", r.operatingSystem);
    // uiAnimations, fineTune and presetNeck are not set by collect and are sent as the record
    // holds them.
    q.number("note_count", r.noteCount);
    q.number("sampling_frequency", r.sampleRate);
    q.number("ui_animations", r.uiAnimations);
    q.number("fine_tune", r.fineTune);
    q.number("preset_global", r.currentProgram);
    q.number("preset_velocity", r.velocityCurve);
    q.number("preset_neck", r.presetNeck);
    q.number("bend_interval", r.bendSize);
    q.number("bend_last_notes", r.bendLast);
    q.number("mod_min", r.modSizeMin);
    q.number("mod_max", r.modSizeMax);
    q.number("mod_harmonic", r.style);
    q.number("mod_last_notes", r.modLast);
    q.number("polyphony", r.polyphony);
    q.number("attack", r.release);
    q.number("detune", r.detune);
    q.number("volume_control", r.volume);
    q.number("pickup_control", 0);
    q.number("mic_control", r.style);
    q.number("mute_behavior", r.sustainType);
    q.number("mute_reversed", r.muteNotes != 0 ? 1 : 0);
    q.number("gain", r.gain);
    q.text("version_os", r.osVersion);
    // Without full telemetry, the input device is replaced by "no_data".
    q.text("device_input", r.fullTelemetry != 0 ? r.inputDevice : "no_data");
    q.text("device_output", r.outputDevice);
    q.text("CPU", r.cpu);
    q.text("RAM", r.ram);
    q.text("DISK", r.disk);
    // The standalone wrapper ("APP") reports "Standalone" as its host.
    q.text("HOSTAPP", std::strcmp(r.wrapperType, "APP") == 0 ? "Standalone" : r.hostName);
    q.text("FULLTELE", r.fullTelemetry != 0 ? "YES" : "NO");
    return query;
}

void sendAnalyticsReport(zorvidTelemetry& telemetry, const TelemetrySource& source, const SystemInfo& system,
                         bool telemetryAccepted, const ServerSettings& settings, const HttpGetFunction& httpGet)
{
    // The record is collected and the query built before consent is checked, so the record changes
    // even when nothing is sent.
    telemetry.collect(source, system);
    std::vector<char> query(zorvidTelemetry::kQueryBytes, 0);
    telemetry.buildQuery(query.data(), settings.analyticsToken.toRawUTF8());
    if (! telemetryAccepted || ! httpGet)
        return;

    const auto base = serverBaseAddress(settings.address);
    std::vector<char> url(TamselProcessorCallbacks::kReplyBytes, 0);
    // snprintf cuts the address to the buffer's size, so a query near kQueryBytes loses its tail.
    std::snprintf(url.data(), url.size(), "%s/software_analytics.php?%s", base.toRawUTF8(), query.data());
    std::vector<char> reply(TamselProcessorCallbacks::kReplyBytes, 0);
    // The reply is discarded.
    httpGet(url.data(), reply.data());
}
