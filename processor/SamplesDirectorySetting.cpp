/*
 * Seeds the shared samples directory once per process: first the default folder, then any
 * "samplesDirectory" attribute found in the settings file's device setups.
 */
#include "processor/SamplesDirectorySetting.h"

#include "engine/Utf8Text.h"
#include "engine/ZorvidSound.h"

juce::String currentSamplesDirectory;

void readSamplesDirectorySetting(const juce::File& settingsFile)
{
    // A non-empty value means an earlier call or the application already set it; the file is not
    // read again.
    if (currentSamplesDirectory.isNotEmpty())
        return;

    currentSamplesDirectory = ZorvidSound::getDefaultSampleFolder();

    const auto document = juce::parseXML(settingsFile);
    if (document == nullptr)
        return;

    // Only grandchildren of the root are searched, and each match overwrites the one before, so
    // the last matching setup wins.
    for (auto* child : document->getChildIterator())
        for (auto* setup : child->getChildIterator())
            if (setup->getTagName().equalsIgnoreCase("DEVICESETUP") && setup->hasAttribute("samplesDirectory"))
                currentSamplesDirectory = utf8Text(setup->getStringAttribute("samplesDirectory").toRawUTF8());
}
