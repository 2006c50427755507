/*
 * Runs the help overlay as a two-state component driven by the shown flag. While hidden, only the
 * toggle box takes hits, so clicks elsewhere reach the controls below. While shown, it takes every
 * hit. mouseMove stores the pointer position, and both getHoveredSpot and paint test the spot
 * markers against that stored position.
 */
#include "editor/controls/HelpOverlay.h"

#include "editor/controls/HalfSize.h"

namespace
{
constexpr auto kToggle = EditorLayout::helpToggle;

bool isInside(const EditorLayout::Box& box, int x, int y)
{
    return box.contains(x, y);
}
} // namespace

Izorvid_JUCE_HelpControlTamsel::Izorvid_JUCE_HelpControlTamsel(const juce::Image& markersImage,
                                                               const juce::Array<juce::Image>& bubbleImages)
    : markers(markersImage), bubbles(bubbleImages)
{
    setWantsKeyboardFocus(true);
    setMouseCursor(juce::MouseCursor::NormalCursor);
}

Izorvid_JUCE_HelpControlTamsel::~Izorvid_JUCE_HelpControlTamsel() = default;

bool Izorvid_JUCE_HelpControlTamsel::hitTest(int x, int y)
{
    // While shown, the overlay catches every click so that any click can hide it.
    return shown || isInside(kToggle, x, y);
}

int Izorvid_JUCE_HelpControlTamsel::getHoveredSpot() const noexcept
{
    if (! shown)
        return -1;
    // When markers overlap, the first spot in order is reported.
    for (int i = 0; i < kSpotCount; ++i)
        if (isInside(EditorLayout::helpSpots[i].marker, hoverX, hoverY))
            return i;
    return -1;
}

void Izorvid_JUCE_HelpControlTamsel::mouseUp(const juce::MouseEvent& e)
{
    // While shown, a click anywhere, including on the toggle, only hides the overlay.
    if (shown)
        shown = false;
    else if (isInside(kToggle, e.x, e.y))
        shown = true;
    else
        return;
    repaint();
}

void Izorvid_JUCE_HelpControlTamsel::mouseMove(const juce::MouseEvent& e)
{
    setMouseCursor(isInside(kToggle, e.x, e.y) ? juce::MouseCursor::PointingHandCursor
                                               : juce::MouseCursor::NormalCursor);
    if (! shown)
        return;
    // The overlay covers the whole page: repaint it only when another bubble is due.
    const int before = getHoveredSpot();
    hoverX = e.x;
    hoverY = e.y;
    if (getHoveredSpot() != before)
        repaint();
}

void Izorvid_JUCE_HelpControlTamsel::mouseExit(const juce::MouseEvent&)
{
    setMouseCursor(juce::MouseCursor::NormalCursor);
    if (shown)
        repaint();
}

bool Izorvid_JUCE_HelpControlTamsel::keyPressed(const juce::KeyPress& key)
{
    if (shown && key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        shown = false;
        repaint();
    }
    // The key goes on to the editor as well.
    return false;
}

void Izorvid_JUCE_HelpControlTamsel::paint(juce::Graphics& g)
{
    if (! shown)
        return;
    drawHalfSize(g, markers, EditorLayout::helpMarkers.x, EditorLayout::helpMarkers.y);
    for (int i = 0; i < kSpotCount; ++i)
    {
        const auto& spot = EditorLayout::helpSpots[i];
        // A spot beyond the end of the bubble array draws its marker but no bubble.
        if (i < bubbles.size() && isInside(spot.marker, hoverX, hoverY))
            drawHalfSize(g, bubbles.getReference(i), spot.bubble.x, spot.bubble.y);
    }
}
