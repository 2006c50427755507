#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's images, embedded in the program as PNG files at twice their drawn size.
namespace ArtworkImages
{
/** The embedded PNG bytes of an image by file name ("knob.png"); nullptr and 0 when unknown. */
const void* getData(const char* fileName, int& sizeInBytes);

/** Decoded once through juce::ImageCache::getFromMemory; an empty image when unknown or undecodable. */
juce::Image get(const char* fileName);

/** Every embedded file name, in the generator's order. */
juce::StringArray names();
} // namespace ArtworkImages
