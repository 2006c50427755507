/*
 * Shows an update offer. show stores the running and offered version texts and the download
 * address. paint draws the notice image with both versions written over it, and mouseUp hides the
 * notice through the cancel button or opens the address through the download button. The shown
 * flag gates hit testing, painting and clicks.
 */
#include "editor/controls/UpdateNotice.h"

#include "editor/controls/HalfSize.h"
#include "editor/EditorLayout.h"
#include "engine/Utf8Text.h"

namespace
{
constexpr auto kDownloadButton = EditorLayout::updateDownloadButton;
constexpr auto kCancelButton = EditorLayout::updateCancelButton;

// Converts a layout box, given as a position and a size, into a JUCE rectangle for drawText.
juce::Rectangle<int> toRectangle(EditorLayout::Box b)
{
    return { b.x, b.y, b.width, b.height };
}
const auto kOfferedBox = toRectangle(EditorLayout::offeredVersionText);
const auto kRunningBox = toRectangle(EditorLayout::runningVersionText);
} // namespace

IzorvidJUCEUpdateControl::IzorvidJUCEUpdateControl(const juce::Image& notice, DesktopLauncher& launcherToUse)
    : launcher(launcherToUse), image(notice)
{
    setMouseCursor(juce::MouseCursor::NormalCursor);
}

IzorvidJUCEUpdateControl::~IzorvidJUCEUpdateControl() = default;

void IzorvidJUCEUpdateControl::show(const char* running, const char* offered, const char* url)
{
    runningVersion = utf8Text(running, kTextBytes);
    offeredVersion = utf8Text(offered, kTextBytes);
    updateUrl = utf8Text(url, kTextBytes);
    shown = true;
    setVisible(true);
    repaint();
}

bool IzorvidJUCEUpdateControl::hitTest(int, int)
{
    // While the notice is hidden no point hits it, so clicks go to the editor beneath.
    return shown;
}

void IzorvidJUCEUpdateControl::mouseMove(const juce::MouseEvent& e)
{
    setMouseCursor(kDownloadButton.contains(e.x, e.y) ? juce::MouseCursor::PointingHandCursor
                                                      : juce::MouseCursor::NormalCursor);
}

void IzorvidJUCEUpdateControl::mouseUp(const juce::MouseEvent& e)
{
    if (! shown)
        return;
    // A click at or to the right of the cancel button's left edge is tested only against that
    // button, never against the download button.
    if (e.x >= kCancelButton.left)
    {
        if (kCancelButton.contains(e.x, e.y))
        {
            setMouseCursor(juce::MouseCursor::NormalCursor);
            shown = false;
            setVisible(false);
        }
    }
    else if (kDownloadButton.contains(e.x, e.y))
        launcher.openAddress(updateUrl);
}

void IzorvidJUCEUpdateControl::paint(juce::Graphics& g)
{
    if (! shown)
        return;
    drawHalfSize(g, image, 0, 0);
    // Both versions are drawn in light grey at 20 points, at the top left of their layout boxes,
    // with no ellipsis added.
    g.setColour(juce::Colour(0xffeeeeee));
    g.setFont(20.0f);
    g.drawText(offeredVersion, kOfferedBox, juce::Justification::topLeft, false);
    g.drawText(runningVersion, kRunningBox, juce::Justification::topLeft, false);
}
