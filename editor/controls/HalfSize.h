#pragma once

#include <juce_graphics/juce_graphics.h>

/** The artwork is stored at twice its drawn size: draws the whole image (or one frame of a
    strip) with its top-left corner at (x, y) in half its pixel size. An empty image draws nothing. */
inline void drawHalfSize(juce::Graphics& g, const juce::Image& image, int x, int y)
{
    if (image.isValid())
        g.drawImage(image, x, y, image.getWidth() / 2, image.getHeight() / 2, 0, 0, image.getWidth(),
                    image.getHeight());
}

inline void drawHalfSizeFrame(juce::Graphics& g, const juce::Image& strip, int x, int y, int frameWidth,
                              int frameHeight, int frameX, int frameY)
{
    if (strip.isValid() && frameWidth > 0 && frameHeight > 0)
        g.drawImage(strip, x, y, frameWidth / 2, frameHeight / 2, frameX, frameY, frameWidth, frameHeight);
}
