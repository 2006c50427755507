#pragma once

#include <juce_graphics/juce_graphics.h>

// The DejaVu faces the artwork is lettered in, loaded from the TrueType files the build found,
// never looked up by name among the system's fonts, so the pictures don't depend on what else
// is installed.
namespace ArtworkFonts
{
/** Loads the four faces; on failure returns a message naming the missing file. */
juce::String load();

/** Labels and cap digits: DejaVu Sans Condensed Bold. */
juce::Font label(float height);
/** Headings: DejaVu Sans Bold. */
juce::Font heading(float height);
/** The product wordmark: DejaVu Serif Bold. */
juce::Font wordmark(float height);
/** Body text of pages and help bubbles: DejaVu Sans, the face the editor's own text uses too. */
juce::Font body(float height);
} // namespace ArtworkFonts
