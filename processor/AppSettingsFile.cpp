/*
 * Builds the settings-file options once and gives every caller the same static object; the user
 * file is whatever those options resolve to by default.
 */
#include "processor/AppSettingsFile.h"

#include "engine/Utf8Text.h"

namespace AppSettingsFile
{
static juce::PropertiesFile::Options makeOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "SORVANE Tamsel";
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
    options.folderName = {};
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = 3000;
    return options;
}

const juce::PropertiesFile::Options& getOptions()
{
    // A function-local static, so makeOptions runs once, on the first call.
    static const juce::PropertiesFile::Options options = makeOptions();
    return options;
}

juce::File getUserFile()
{
    return getOptions().getDefaultFile();
}

void makeTextsWellFormed(juce::PropertySet& settings)
{
    const juce::ScopedLock lock(settings.getLock());
    auto& properties = settings.getAllProperties();
    const auto keys = properties.getAllKeys();
    const auto values = properties.getAllValues();
    // Keys and values were copied out first because clearing empties the table they came from; the
    // lock held throughout keeps any reader from seeing it empty.
    properties.clear();
    for (int i = 0; i < keys.size(); ++i)
        properties.set(utf8Text(keys[i].toRawUTF8()), utf8Text(values[i].toRawUTF8()));
}
} // namespace AppSettingsFile
