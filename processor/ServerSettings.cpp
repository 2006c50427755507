/*
 * Keeps one process-wide ServerSettings behind a mutex. It holds the build defaults until
 * replaced. Reads return a copy and writes replace the whole value. applyServerSettingsFile merges
 * the keys found in the settings file over the values in force.
 */
#include "processor/ServerSettings.h"

#include "BuildSettings.h"
#include "processor/AppSettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>

#include <mutex>

namespace
{
std::mutex settingsMutex;

// A function-local static, built from the build defaults on first use; every caller holds
// settingsMutex.
ServerSettings& current()
{
    static ServerSettings settings = ServerSettings::buildDefaults();
    return settings;
}
} // namespace

ServerSettings ServerSettings::buildDefaults()
{
    return { TAMSEL_DEFAULT_SERVER_ADDRESS, TAMSEL_DEFAULT_PRODUCT_TOKEN, TAMSEL_DEFAULT_LINK_TOKEN,
             TAMSEL_DEFAULT_ANALYTICS_TOKEN };
}

ServerSettings ServerSettings::withOverrides(ServerSettings s, const juce::PropertySet& settings)
{
    // getValue returns the fallback for a missing key, so each absent key keeps the value passed
    // in.
    s.address = settings.getValue("serverAddress", s.address);
    s.productToken = settings.getValue("productRequestToken", s.productToken);
    s.linkToken = settings.getValue("downloadLinkToken", s.linkToken);
    s.analyticsToken = settings.getValue("usageReportToken", s.analyticsToken);
    return s;
}

ServerSettings getServerSettings()
{
    std::lock_guard<std::mutex> lock(settingsMutex);
    return current();
}

void setServerSettings(const ServerSettings& settings)
{
    std::lock_guard<std::mutex> lock(settingsMutex);
    current() = settings;
}

void applyServerSettingsFile(const juce::File& settingsFile)
{
    if (! settingsFile.existsAsFile())
        return;
    juce::PropertiesFile properties(settingsFile, AppSettingsFile::getOptions());
    // The merge starts from the settings in force rather than the build defaults, so values set
    // earlier survive keys the file lacks.
    AppSettingsFile::makeTextsWellFormed(properties);
    setServerSettings(ServerSettings::withOverrides(getServerSettings(), properties));
}
