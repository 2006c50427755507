#pragma once

#include "ArtworkCatalog.h"

// One picture of every image for a review of the look: each named, strips laid out as grids of
// their frames, large images reduced.
namespace ContactSheet
{
juce::Image make(const std::vector<ArtworkImage>& specs, const std::vector<juce::Image>& images);
} // namespace ContactSheet
