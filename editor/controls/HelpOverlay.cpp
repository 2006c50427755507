#include "editor/controls/HelpOverlay.h"

#include "editor/controls/HalfSize.h"

const std::array<Izorvid_JUCE_HelpControlTamsel::Spot, Izorvid_JUCE_HelpControlTamsel::kSpotCount>
    Izorvid_JUCE_HelpControlTamsel::spots = { {
        { 47, 112, 28, 29, 47, 141 },   { 105, 113, 26, 29, 59, 141 }, { 910, 465, 24, 27, 536, 180 },
        { 1053, 288, 30, 30, 812, 150 }, { 107, 429, 29, 28, 136, 328 }, { 1102, 137, 30, 30, 611, 166 },
        { 74, 337, 27, 28, 54, 162 },   { 938, 271, 30, 30, 662, 300 }, { 330, 370, 30, 30, 348, 266 },
        { 74, 427, 28, 30, 59, 300 },   { 827, 75, 26, 28, 449, 108 },  { 295, 8, 29, 30, 121, 35 },
        { 505, 8, 28, 30, 287, 35 },    { 493, 151, 30, 30, 445, 164 }, { 530, 72, 29, 31, 116, 104 },
        { 167, 272, 28, 30, 195, 200 }, { 922, 162, 30, 30, 670, 190 }, { 744, 477, 30, 30, 432, 410 },
        { 260, 77, 30, 30, 165, 105 },  { 733, 75, 30, 28, 678, 108 },  { 630, 75, 30, 28, 575, 108 },
        { 565, 431, 30, 30, 392, 78 },  { 1034, 167, 30, 30, 545, 189 }, { 520, 256, 30, 30, 461, 273 },
    } };

const juce::Rectangle<int> Izorvid_JUCE_HelpControlTamsel::toggle { 1170, 30, 35, 33 };

namespace
{
constexpr int kMarkersX = 46;
constexpr int kMarkersY = 7;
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
    return shown || toggle.contains(x, y);
}

int Izorvid_JUCE_HelpControlTamsel::getHoveredSpot() const noexcept
{
    if (! shown)
        return -1;
    for (int i = 0; i < kSpotCount; ++i)
        if (juce::Rectangle<int>(spots[(size_t) i].x, spots[(size_t) i].y, spots[(size_t) i].width,
                                 spots[(size_t) i].height)
                .contains(hoverX, hoverY))
            return i;
    return -1;
}

void Izorvid_JUCE_HelpControlTamsel::mouseUp(const juce::MouseEvent& e)
{
    if (shown)
        shown = false;
    else if (toggle.contains(e.x, e.y))
        shown = true;
    else
        return;
    repaint();
}

void Izorvid_JUCE_HelpControlTamsel::mouseMove(const juce::MouseEvent& e)
{
    if (shown)
    {
        hoverX = e.x;
        hoverY = e.y;
    }
    setMouseCursor(toggle.contains(e.x, e.y) ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void Izorvid_JUCE_HelpControlTamsel::mouseExit(const juce::MouseEvent&)
{
    setMouseCursor(juce::MouseCursor::NormalCursor);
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
    drawHalfSize(g, markers, kMarkersX, kMarkersY);
    for (int i = 0; i < kSpotCount; ++i)
    {
        const auto& s = spots[(size_t) i];
        if (i < bubbles.size() && juce::Rectangle<int>(s.x, s.y, s.width, s.height).contains(hoverX, hoverY))
            drawHalfSize(g, bubbles.getReference(i), s.bubbleX, s.bubbleY);
    }
}
