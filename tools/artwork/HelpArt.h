#pragma once

#include <juce_graphics/juce_graphics.h>

// The help overlay: the badges over the controls and one bubble of text per badge.
namespace HelpArt
{
/** All badges, in the markers image's own editor-pixel coordinates. */
void markers(juce::Graphics& g);
/** Bubble of spot i, filling its image. */
void bubble(juce::Graphics& g, int spot);
} // namespace HelpArt
