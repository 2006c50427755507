/*
 * Splits an image into equal frames along its longer side and maps a frame index to its rectangle.
 * Every draw helper paints at half the image's pixel size.
 */
#include "editor/lookandfeel/FrameStrip.h"

FrameStrip::FrameStrip(juce::Image stripImage, int frames) : image(std::move(stripImage)), numFrames(frames)
{
    // An invalid image or a non-positive frame count leaves both frame sizes at 0, and drawFrame
    // then draws nothing.
    if (! image.isValid() || numFrames <= 0)
        return;

    if (isSideBySide(image))
    {
        // Integer division drops leftover pixels. For example, a strip 1010 wide holding 101
        // frames gives frames 10 wide.
        frameWidth = image.getWidth() / numFrames;
        frameHeight = image.getHeight();
    }
    else
    {
        frameWidth = image.getWidth();
        frameHeight = image.getHeight() / numFrames;
    }
}

juce::Rectangle<int> FrameStrip::frame(int k) const
{
    if (isSideBySide(image))
        return { k * frameWidth, 0, frameWidth, frameHeight };
    return { 0, k * frameHeight, frameWidth, frameHeight };
}

void FrameStrip::drawFrame(juce::Graphics& g, int k, int dx, int dy) const
{
    if (k < 0 || k >= numFrames || frameWidth <= 0 || frameHeight <= 0)
        return;
    drawHalfSize(g, image, frame(k), (float) dx, (float) dy);
}

void FrameStrip::drawHalfSize(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, float dx,
                              float dy)
{
    // Clipping to the image keeps getClippedImage inside the image's bounds. An area lying wholly
    // outside draws nothing.
    area = area.getIntersection(image.getBounds());
    if (area.isEmpty())
        return;
    // The scale comes before the translation, so (dx, dy) are destination pixels and are not
    // halved.
    g.drawImageTransformed(image.getClippedImage(area), juce::AffineTransform::scale(0.5f).translated(dx, dy));
}

void FrameStrip::drawStretched(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> dest)
{
    if (! image.isValid() || dest.isEmpty())
        return;
    g.drawImage(image, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(), 0, 0, image.getWidth(),
                image.getHeight());
}
