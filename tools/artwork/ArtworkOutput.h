#pragma once

#include <juce_core/juce_core.h>

#include <vector>

struct EncodedArtwork
{
    juce::String fileName;
    juce::MemoryBlock png;
};

// Writes the encoded images as PNG files, and as C++ sources that embed them: a header, a name
// table and a fixed number of shards holding the bytes (a fixed number, so the build knows its
// outputs without knowing the image list). Files whose content is unchanged are left untouched.
namespace ArtworkOutput
{
juce::String writePngs(const std::vector<EncodedArtwork>& images, const juce::File& folder);
juce::String writeSources(const std::vector<EncodedArtwork>& images, const juce::File& folder, int shards);
} // namespace ArtworkOutput
