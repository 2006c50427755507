#pragma once

#include "processor/ServerSettings.h"
#include "processor/SystemInfo.h"
#include "processor/VersionCheck.h"

#include <cstdint>

class ParameterRefs;

/** What the usage record reads from the processor and the synthesiser. */
struct TelemetrySource
{
    int64_t ageCounter = 0; // the synthesiser's note age counter
    int32_t currentProgram = 0;
    int32_t velocityCurveIndex = 0;
    const ParameterRefs* parameters = nullptr; // the 78 parameters, read through their current values
    double sampleRate = 0.0;
    const char* wrapperTypeText = "";
    const char* hostNameText = "";
    const char* osText = "";
    bool hasSound = false;
    bool fullTelemetry = true;
};

/** The usage record and the usage query built from it. */
class zorvidTelemetry
{
public:
    static constexpr int kQueryBytes = 20000;
    static constexpr char kInputDeviceText[] = "AFRKP_ITXDZD_QG_7757325909";

    /** Fills the record from the processor's values and the machine's facts; the identifier,
        OS version, device, CPU, RAM and disk texts are stored percent-encoded. */
    virtual void collect(const TelemetrySource& source, const SystemInfo& system);
    /** Writes "secret=<token>" and the 35 pairs in their fixed order into the kQueryBytes buffer
        (cut to fit) and returns it. */
    virtual const char* buildQuery(char* query, const char* analyticsToken);

    struct Record
    {
        char identifier[2048] = {};
        char version[100] = {};
        char wrapperType[10] = {};
        char hostName[10] = {};
        char operatingSystem[16] = {};
        char productCode[20] = {};
        char osVersion[300] = {};
        char inputDevice[1000] = {};
        char outputDevice[1000] = {};
        char cpu[100] = {};
        char ram[100] = {};
        char disk[500] = {};
        char fullReportAnswer[12] = {};
        int64_t noteCount = 0, sampleRate = 0, uiAnimations = 0, fineTune = 0, currentProgram = 0, velocityCurve = 0,
                presetNeck = 0, bendSize = 0, bendLast = 0, modSizeMin = 0, modSizeMax = 0, style = 0, modLast = 0,
                polyphony = 0, release = 0, detune = 0, volume = 0, sustainType = 0, gain = 0;
        uint8_t muteNotes = 0;
        uint8_t fullTelemetry = 0;
    };
    Record record;

protected:
    ~zorvidTelemetry() = default;
};

/** The destructor's report: collects the record and builds the query, then, only when the user
    consented, GETs the server's "/software_analytics.php?" with the query (the address held in
    10000 bytes, cut to fit). The reply is ignored and nothing is retried. */
void sendAnalyticsReport(zorvidTelemetry& telemetry, const TelemetrySource& source, const SystemInfo& system,
                         bool telemetryAccepted, const ServerSettings& settings, const HttpGetFunction& httpGet);
