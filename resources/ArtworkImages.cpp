/*
 * Looks up images embedded in the program by file name, scanning ArtworkData's table in order so
 * the first entry of a name wins. get decodes a found entry through JUCE's image cache, and names
 * lists every entry.
 */
#include "resources/ArtworkImages.h"

#include "ArtworkData.h"

#include <cstring>

const void* ArtworkImages::getData(const char* fileName, int& sizeInBytes)
{
    if (fileName != nullptr)
        for (int i = 0; i < ArtworkData::numEntries; ++i)
            if (std::strcmp(ArtworkData::entries[i].fileName, fileName) == 0)
            {
                sizeInBytes = ArtworkData::entries[i].size;
                return ArtworkData::entries[i].data;
            }
    // Reached on a null name or no match, so the caller never keeps a stale size.
    sizeInBytes = 0;
    return nullptr;
}

juce::Image ArtworkImages::get(const char* fileName)
{
    int size = 0;
    const void* data = getData(fileName, size);
    return data != nullptr ? juce::ImageCache::getFromMemory(data, size) : juce::Image();
}

juce::StringArray ArtworkImages::names()
{
    juce::StringArray result;
    for (int i = 0; i < ArtworkData::numEntries; ++i)
        result.add(ArtworkData::entries[i].fileName);
    return result;
}
