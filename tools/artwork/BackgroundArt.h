#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's whole panel: everything under and around the controls, in editor pixels.
namespace BackgroundArt
{
void paint(juce::Graphics& g);
} // namespace BackgroundArt
