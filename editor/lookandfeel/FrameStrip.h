#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One image holding equal frames, drawn at half its pixel size (the artwork is made at twice
    the size it is shown). Frames lie side by side when the image is wider than tall, otherwise
    they are stacked. A strip whose image failed to decode has frame sizes 0 and draws nothing. */
struct FrameStrip
{
    FrameStrip() = default;
    FrameStrip(juce::Image image, int numFrames);

    /** True when the frames lie side by side (the image is less tall than wide). */
    static bool isSideBySide(const juce::Image& image) { return image.getHeight() < image.getWidth(); }

    /** Frame k's area in the image; outside the image for k outside 0 to numFrames - 1. */
    juce::Rectangle<int> frame(int k) const;

    /** Draws frame k with its top-left corner at (dx, dy), at half size. A frame outside the
        strip draws nothing. */
    void drawFrame(juce::Graphics& g, int k, int dx, int dy) const;

    /** Draws the area of an image at half its pixel size with its top-left corner at (dx, dy). */
    static void drawHalfSize(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, float dx,
                             float dy);
    /** Draws a whole image stretched into dest; nothing when dest is empty. */
    static void drawStretched(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> dest);

    juce::Image image;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};
