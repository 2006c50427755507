#include "processor/AppSettingsFile.h"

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
    static const juce::PropertiesFile::Options options = makeOptions();
    return options;
}

juce::File getUserFile()
{
    return getOptions().getDefaultFile();
}
} // namespace AppSettingsFile
