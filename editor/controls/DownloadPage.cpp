/*
 * Draws and drives the sample download page from a status held in the processor callbacks. The
 * page keeps no copy of that status: each hit test, cursor change, paint and click reads it again.
 * Clicks move the shared status between offered, requested and downloading, and the failure
 * screen's links go to the launcher. Progress text changes arrive without any notice, so
 * refreshStatusText is polled. It compares the current text with drawnText, which paint records
 * only when the whole text box was redrawn.
 */
#include "editor/controls/DownloadPage.h"

#include "editor/controls/HalfSize.h"
#include "editor/EditorLayout.h"
#include "editor/controls/LinkSettings.h"
#include "engine/Utf8Text.h"
#include "processor/DownloadStatus.h"

namespace
{
constexpr auto kCancelButton = EditorLayout::downloadCancelButton;
constexpr auto kDownloadButton = EditorLayout::downloadButton;
constexpr auto kApplicationLink = EditorLayout::downloadAppLink;
constexpr auto kMakerLink = EditorLayout::downloadSiteLink;
// Kept as a juce::Rectangle so the same box serves both drawText and the partial repaint.
const juce::Rectangle<int> kStatusTextBox { EditorLayout::downloadStatusText.x, EditorLayout::downloadStatusText.y,
                                            EditorLayout::downloadStatusText.width,
                                            EditorLayout::downloadStatusText.height };
} // namespace

IzorvidJUCEDownloadControl::IzorvidJUCEDownloadControl(TamselProcessorCallbacks* processorCallbacks,
                                                       const juce::Image& offer, const juce::Image& progress,
                                                       const juce::Image& failed, DesktopLauncher& launcherToUse)
    : launcher(launcherToUse), offerImage(offer), progressImage(progress), failedImage(failed),
      callbacks(processorCallbacks)
{
}

IzorvidJUCEDownloadControl::~IzorvidJUCEDownloadControl() = default;

int IzorvidJUCEDownloadControl::status() const
{
    // Missing callbacks read as idle, which makes the page ignore the mouse and draw nothing.
    return callbacks != nullptr ? callbacks->getStatus() : DownloadStatus::idle;
}

void IzorvidJUCEDownloadControl::closePage()
{
    if (callbacks != nullptr)
        callbacks->setStatus(DownloadStatus::idle);
    setMouseCursor(juce::MouseCursor::NormalCursor);
    setVisible(false);
    repaint();
}

void IzorvidJUCEDownloadControl::refreshStatusText()
{
    const int s = status();
    if (s != DownloadStatus::requested && s != DownloadStatus::downloading)
        return;
    // Reaching this line means the status is not idle, so callbacks is non-null here.
    if (utf8Text(callbacks->getStatusText()) != drawnText)
        repaint(kStatusTextBox);
}

bool IzorvidJUCEDownloadControl::hitTest(int, int)
{
    // While idle, every click passes through to the controls under the page.
    return status() != DownloadStatus::idle;
}

void IzorvidJUCEDownloadControl::mouseMove(const juce::MouseEvent& e)
{
    const int s = status();
    // The pointing cursor marks only the targets that mouseUp acts on in the current status.
    const bool hot = (s == DownloadStatus::downloading && kCancelButton.contains(e.x, e.y))
        || ((s == DownloadStatus::offered || s == DownloadStatus::failed) && kDownloadButton.contains(e.x, e.y))
        || (s == DownloadStatus::failed && (kApplicationLink.contains(e.x, e.y) || kMakerLink.contains(e.x, e.y)));
    setMouseCursor(hot ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void IzorvidJUCEDownloadControl::mouseUp(const juce::MouseEvent& e)
{
    if (callbacks == nullptr)
        return;
    // The status is read once, so every test below sees the state from before the click. A click
    // on download from the failed screen still checks the two links against failed.
    const int s = callbacks->getStatus();
    if (s == DownloadStatus::downloading && kCancelButton.contains(e.x, e.y))
    {
        // Setting the status also raises the cancel flag that stops the transfer.
        callbacks->setStatus(DownloadStatus::offered);
        callbacks->setStatusText("");
        juce::Thread::sleep(kClickPauseMs);
    }
    else if ((s == DownloadStatus::offered || s == DownloadStatus::failed) && kDownloadButton.contains(e.x, e.y))
    {
        callbacks->setStatus(DownloadStatus::requested);
        callbacks->setStatusText(kRequestText);
        juce::Thread::sleep(kClickPauseMs);
    }
    // This is a separate if and not an else branch, so the links are tested even when a button
    // above has already fired.
    if (s == DownloadStatus::failed)
    {
        if (kApplicationLink.contains(e.x, e.y))
            launcher.openDocument(LinkSettings::standaloneApplicationPath());
        if (kMakerLink.contains(e.x, e.y))
            launcher.openAddress(LinkSettings::makerHome());
    }
    repaint();
}

void IzorvidJUCEDownloadControl::paint(juce::Graphics& g)
{
    switch (status())
    {
        case DownloadStatus::offered:
            drawHalfSize(g, offerImage, 0, 0);
            break;
        case DownloadStatus::requested:
        case DownloadStatus::downloading:
        {
            drawHalfSize(g, progressImage, 0, 0);
            // The case is reached only with a non-idle status, so callbacks is non-null here.
            const auto text = utf8Text(callbacks->getStatusText());
            g.setColour(juce::Colour(0xffeeeeee));
            g.setFont(20.0f);
            g.drawText(text, kStatusTextBox, juce::Justification::topLeft, false);
            // A paint of another area leaves the box as it was.
            if (g.getClipBounds().contains(kStatusTextBox))
                drawnText = text;
            break;
        }
        case DownloadStatus::failed:
            drawHalfSize(g, failedImage, 0, 0);
            break;
        default:
            break;
    }
}
