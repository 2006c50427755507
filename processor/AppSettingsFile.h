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

/** Rewrites every key and value read from a settings file in well-formed UTF-8, before anything
    reads them. JUCE keeps a file's overlong forms as they stand, and some of its own text
    operations overrun their copies on such text; well-formed text is unchanged. Nothing is
    marked for saving. */
void makeTextsWellFormed(juce::PropertySet& settings);
} // namespace AppSettingsFile
