#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Where the application keeps its settings: one XML properties file named after the
    application, in the place JUCE's properties-file options give on this platform.
    The processor reads the samples directory from it; the shell reads and writes it. */
namespace AppSettingsFile
{
/** The options of the application's settings file ("SORVANE Tamsel", ".settings",
    "Application Support", no folder name, XML, saved 3000 ms after a change). */
const juce::PropertiesFile::Options& getOptions();

/** The user's settings file those options lead to (it may not exist yet). */
juce::File getUserFile();
} // namespace AppSettingsFile
