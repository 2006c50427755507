#pragma once

#include <juce_core/juce_core.h>

/** The maker's server address (scheme and host, optionally a port) and the three access tokens.
    Defaults come from the build; the application's settings file may override each of them.
    The tokens are secrets: never log, show or put them in an error text. */
struct ServerSettings
{
    juce::String address;        // e.g. "https://host" or "http://127.0.0.1:8080"
    juce::String productToken;   // request_product.php, 13 characters
    juce::String linkToken;      // request_link.php, 9 characters
    juce::String analyticsToken; // software_analytics.php, 18 characters

    /** The values the build was configured with. */
    static ServerSettings buildDefaults();
    /** The given settings, each overridden by its key in the property set when present:
        "serverAddress", "productRequestToken", "downloadLinkToken", "usageReportToken". */
    static ServerSettings withOverrides(ServerSettings base, const juce::PropertySet& settings);
};

/** The process-wide settings in force (the build defaults until replaced). */
ServerSettings getServerSettings();
/** Replaces the process-wide settings (start-up, or a test pointing at a local server). */
void setServerSettings(const ServerSettings& settings);
/** Overrides the process-wide settings with the keys present in the application's settings
    file; a missing or unreadable file changes nothing. */
void applyServerSettingsFile(const juce::File& settingsFile);
