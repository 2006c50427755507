#pragma once

#include <juce_core/juce_core.h>

/** Marker files of the usage-report consent, in the samples folder. */
namespace ConsentMarkers
{
constexpr char kAccepted[] = "telemetry_accepted.png"; // consent given
constexpr char kFullReport[] = "telemetry.png";        // the full report was chosen
constexpr char kFullImage[] = "telemetry_full.png";    // the consent page's full choice
constexpr char kBasicImage[] = "telemetry_basic.png";  // the consent page's basic choice

/** What the markers say, and the page images' paths. */
struct State
{
    bool telemetryAccepted = false;
    bool telemetryPromptPending = false;
    juce::String consentImageFullPath;  // always set
    juce::String consentImageBasicPath; // only while consent is pending
};

/** Reads the markers of a samples folder (a text ending in "/"). Without the accepted marker
    consent is pending and the two page images are created empty (with missing folders). */
State evaluate(const juce::String& samplesFolder);

/** Records the user's agreement in a samples folder: the accepted marker, and the full-report
    marker with the full choice. With the basic choice a full-report marker left from an earlier
    agreement is deleted, so the next run sends the basic report. False when a marker could not
    be written or removed. */
bool recordAgreement(const juce::String& samplesFolder, bool fullReport);

/** The full-report choice: unchanged while consent is pending, else whether the marker exists. */
bool evaluateFullReport(const juce::String& samplesFolder, bool promptPending, bool fullTelemetryNow);
} // namespace ConsentMarkers
