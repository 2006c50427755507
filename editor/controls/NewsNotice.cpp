/*
 * Shows a downloaded news picture over the editor. show loads the picture, paint draws it at half
 * size, and mouseUp either hides the notice through the close button or opens the news address
 * through the visit button. The shown flag gates hit testing, painting and clicks alike.
 */
#include "editor/controls/NewsNotice.h"

#include "editor/controls/HalfSize.h"
#include "editor/EditorLayout.h"
#include "engine/Utf8Text.h"
#include "processor/NewsImage.h"

namespace
{
constexpr auto kVisitButton = EditorLayout::newsVisitButton;
constexpr auto kCloseButton = EditorLayout::newsCloseButton;
} // namespace

IzorvidJUCENewControl::IzorvidJUCENewControl(DesktopLauncher& launcherToUse) : launcher(launcherToUse)
{
    setMouseCursor(juce::MouseCursor::NormalCursor);
}

IzorvidJUCENewControl::~IzorvidJUCENewControl() = default;

bool IzorvidJUCENewControl::show(const char* url, const char* imageFile)
{
    newsUrl = utf8Text(url, kTextBytes);
    newsImageFile = utf8Text(imageFile, kTextBytes);
    // The image is cleared first, so a failed load never leaves the previous notice's picture
    // showing.
    newsImage = {};

    // The image came from the network: its size is checked before anything decodes it. An
    // unseen notice would still swallow every click, so without a picture it stays hidden.
    if (juce::File::isAbsolutePath(newsImageFile))
    {
        // Only an absolute path gets here; a relative one leaves the image invalid and the notice
        // hidden.
        const juce::File file(newsImageFile);
        if (NewsImage::isSafeToDecode(file))
            newsImage = juce::ImageCache::getFromFile(file);
    }
    if (! newsImage.isValid())
    {
        hide();
        return false;
    }
    shown = true;
    setVisible(true);
    repaint();
    return true;
}

void IzorvidJUCENewControl::hide()
{
    setMouseCursor(juce::MouseCursor::NormalCursor);
    shown = false;
    setVisible(false);
}

bool IzorvidJUCENewControl::hitTest(int, int)
{
    // Returning the flag lets clicks pass through to the editor while the notice is hidden.
    return shown;
}

void IzorvidJUCENewControl::mouseMove(const juce::MouseEvent& e)
{
    setMouseCursor(kVisitButton.contains(e.x, e.y) ? juce::MouseCursor::PointingHandCursor
                                                   : juce::MouseCursor::NormalCursor);
}

void IzorvidJUCENewControl::mouseUp(const juce::MouseEvent& e)
{
    if (! shown)
        return;
    // A click at or to the right of the close button's left edge is tested only against the close
    // button, so it never opens the address.
    if (e.x >= kCloseButton.left)
    {
        if (kCloseButton.contains(e.x, e.y))
            hide();
    }
    else if (kVisitButton.contains(e.x, e.y))
        launcher.openAddress(newsUrl);
}

void IzorvidJUCENewControl::paint(juce::Graphics& g)
{
    if (shown)
        drawHalfSize(g, newsImage, 0, 0);
}
