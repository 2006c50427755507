/*
 * Paints a toggle button only while it is on, drawing the cached switched-on picture over its full
 * bounds at the origin; when it is off, nothing is painted.
 */
#include "editor/lookandfeel/ToggleButtonLookAndFeel.h"

#include "editor/lookandfeel/FrameStrip.h"

ToggleButtonLookAndFeel::ToggleButtonLookAndFeel(const void* pngData, int numBytes)
    : onImage(juce::ImageCache::getFromMemory(pngData, numBytes))
{
}

ToggleButtonLookAndFeel::~ToggleButtonLookAndFeel() = default;

void ToggleButtonLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    if (button.getToggleState())
        FrameStrip::drawHalfSize(g, onImage, onImage.getBounds(), 0.0f, 0.0f);
}
