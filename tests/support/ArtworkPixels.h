#pragma once

#include "resources/ArtworkImages.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// Reading the embedded artwork pixel by pixel, for the tests of what the pictures show.
namespace ArtworkPixels
{
/** The pixel with its colour un-premultiplied. */
inline juce::Colour at(const juce::Image::BitmapData& data, int x, int y)
{
    return data.getPixelColour(x, y);
}

inline int alpha(const juce::Image::BitmapData& data, int x, int y)
{
    return data.getPixelColour(x, y).getAlpha();
}

/** Mean colour of an opaque area, given in editor pixels of a 2x image. */
inline juce::Colour meanColour(const juce::Image& image, int x, int y, int width, int height)
{
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int py = 2 * y; py < 2 * (y + height); ++py)
        for (int px = 2 * x; px < 2 * (x + width); ++px)
        {
            const auto c = data.getPixelColour(px, py);
            r += c.getRed();
            g += c.getGreen();
            b += c.getBlue();
            ++n;
        }
    return juce::Colour((juce::uint8) std::lround(r / n), (juce::uint8) std::lround(g / n),
                        (juce::uint8) std::lround(b / n));
}

/** Relative luminance of an sRGB colour. */
inline double luminance(juce::Colour c)
{
    auto channel = [](juce::uint8 v)
    {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.getRed()) + 0.7152 * channel(c.getGreen()) + 0.0722 * channel(c.getBlue());
}

inline double contrast(juce::Colour a, juce::Colour b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace ArtworkPixels
