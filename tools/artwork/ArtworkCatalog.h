#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// The one list of the editor's images: file name, pixel size, frames and painter. Everything
// else (the embedded data, its name table, the contact sheet) is derived from it.
struct ArtworkImage
{
    const char* fileName;
    int width;
    int frameHeight;
    int frames;
    bool opaque;
    /** Paints frame k with the origin at the frame's top-left corner, in image pixels. */
    std::function<void(juce::Graphics&, int frame)> paint;

    int height() const { return frameHeight * frames; }
};

const std::vector<ArtworkImage>& artworkCatalog();

/** Draws the whole image (all frames stacked) with the software renderer. */
juce::Image renderArtwork(const ArtworkImage& image);
