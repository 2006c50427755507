#pragma once

#include <juce_graphics/juce_graphics.h>

namespace WindowPlacement
{
/** The stored position when the settings hold none. */
constexpr int kUnset = -100;

/** A stored coordinate as an int: kUnset when the text is empty, else its number (0 when it
    has none), held to the range of an int. Text of any length reads without overflow. */
int storedCoordinate(const juce::String& text);

/** Where the main window of the given size opens: centred on the primary display (the first
    user area) when either stored coordinate is unset, else at the stored corner moved into the
    user area of the display it overlaps most (or lies nearest to), so that a position on a
    display now gone never leaves the window off screen. */
juce::Rectangle<int> initialBounds(int storedX, int storedY, int width, int height,
                                   const juce::Array<juce::Rectangle<int>>& userAreas);
} // namespace WindowPlacement
