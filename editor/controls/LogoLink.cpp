/*
 * Lights the distributor logo while the pointer is inside the logo zone. A release inside that
 * zone hands the distributor's home address to the launcher, which checks it before opening. Moves
 * and exits only update the hover flag and the cursor.
 */
#include "editor/controls/LogoLink.h"

#include "editor/controls/HalfSize.h"
#include "editor/controls/LinkSettings.h"
#include "editor/EditorLayout.h"

Izorvid_VT_LOGO_JUCE_Control::Izorvid_VT_LOGO_JUCE_Control(const juce::Image& litLogo, DesktopLauncher& launcherToUse)
    : launcher(launcherToUse), image(litLogo)
{
}

Izorvid_VT_LOGO_JUCE_Control::~Izorvid_VT_LOGO_JUCE_Control() = default;

void Izorvid_VT_LOGO_JUCE_Control::mouseMove(const juce::MouseEvent& e)
{
    // Only the logo zone counts, not the whole component.
    hovered = EditorLayout::logoZone.contains(e.x, e.y);
    setMouseCursor(hovered ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void Izorvid_VT_LOGO_JUCE_Control::mouseExit(const juce::MouseEvent&)
{
    hovered = false;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    repaint();
}

void Izorvid_VT_LOGO_JUCE_Control::mouseUp(const juce::MouseEvent& e)
{
    // The launcher's result is ignored, so a refused or failed open gives no feedback.
    if (EditorLayout::logoZone.contains(e.x, e.y))
        launcher.openAddress(LinkSettings::distributorHome());
}

void Izorvid_VT_LOGO_JUCE_Control::paint(juce::Graphics& g)
{
    if (hovered)
        drawHalfSize(g, image, 0, 0);
}
