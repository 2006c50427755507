/*
 * Runs the usage-report consent page. show() takes the terms address and the two page images from
 * the processor's texts, or falls back to the built-in page and images when the address is too
 * short. paint draws the full or the basic image according to the synthesiser's fullTelemetry
 * flag, which the basic and full clicks set. The agree click records the consent in the
 * synthesiser and the sound data folder, then hides the page. While it is shown, the page claims
 * every mouse event inside its bounds.
 */
#include "editor/controls/ConsentPage.h"

#include "editor/controls/HalfSize.h"
#include "editor/EditorLayout.h"
#include "editor/controls/LinkSettings.h"
#include "engine/TamselSynthesiser.h"
#include "engine/Utf8Text.h"
#include "processor/ConsentMarkers.h"
#include "processor/NewsImage.h"
#include "processor/SoundDataDirectory.h"

namespace
{
constexpr int kInactiveLeft = EditorLayout::consentDeadLeft;
constexpr auto kAgreeButton = EditorLayout::consentAgree;
constexpr auto kTermsLink = EditorLayout::consentTermsLink;
constexpr auto kBasicChoice = EditorLayout::consentBasic;
constexpr auto kFullChoice = EditorLayout::consentFull;

// The processor creates the page image files empty and the server may put anything there:
// a file is only used when it passes the same check as the news image and decodes.
juce::Image loadPageImage(const juce::String& path, const juce::Image& fallback)
{
    // Only an absolute path is tried; a relative or empty text goes straight to the fallback.
    if (juce::File::isAbsolutePath(path))
    {
        const juce::File file(path);
        if (NewsImage::isSafeToDecode(file))
        {
            auto image = juce::ImageCache::getFromFile(file);
            if (image.isValid())
                return image;
        }
    }
    return fallback;
}
} // namespace

IzorvidJUCETeleControl::IzorvidJUCETeleControl(TamselSynthesiser* synth, const juce::Image& full,
                                               const juce::Image& basic, DesktopLauncher& launcherToUse)
    : launcher(launcherToUse), synthesiser(synth), builtInFull(full), builtInBasic(basic)
{
    setMouseCursor(juce::MouseCursor::NormalCursor);
}

IzorvidJUCETeleControl::~IzorvidJUCETeleControl() = default;

void IzorvidJUCETeleControl::show(const char* consentUrl, const char* fullFile, const char* basicFile)
{
    const auto url = utf8Text(consentUrl, kTextBytes);
    // A text of, say, 10 characters counts as no address, so the built-in terms page and both
    // built-in images are used.
    if (url.length() < kShortestConsentUrl)
    {
        termsUrl = LinkSettings::termsPage();
        // The file names are cleared so they do not keep the names from an earlier show().
        fullImageFile = {};
        basicImageFile = {};
        fullImage = builtInFull;
        basicImage = builtInBasic;
    }
    else
    {
        termsUrl = url;
        fullImageFile = utf8Text(fullFile, kTextBytes);
        basicImageFile = utf8Text(basicFile, kTextBytes);
        // Each image falls back on its own, so a good full image can sit beside a built-in basic
        // one.
        fullImage = loadPageImage(fullImageFile, builtInFull);
        basicImage = loadPageImage(basicImageFile, builtInBasic);
    }
    shown = true;
    setVisible(true);
    repaint();
}

const juce::Image& IzorvidJUCETeleControl::getCurrentImage() const noexcept
{
    // With no synthesiser there is no flag to read, so the full image is shown.
    if (synthesiser == nullptr || synthesiser->fullTelemetry.load())
        return fullImage;
    return basicImage;
}

bool IzorvidJUCETeleControl::hitTest(int, int)
{
    // Returning true for every point while shown keeps clicks from reaching the controls beneath;
    // once the user has agreed, the page lets them through.
    return shown;
}

void IzorvidJUCETeleControl::mouseMove(const juce::MouseEvent& e)
{
    // A point left of kInactiveLeft is never hot, even inside one of the zones.
    const bool hot = e.x >= kInactiveLeft
        && (kAgreeButton.contains(e.x, e.y) || kTermsLink.contains(e.x, e.y) || kBasicChoice.contains(e.x, e.y)
            || kFullChoice.contains(e.x, e.y));
    setMouseCursor(hot ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void IzorvidJUCETeleControl::mouseUp(const juce::MouseEvent& e)
{
    // The zones are tested in the order terms, basic, full, agree, so where two overlap the
    // earlier one wins.
    if (! shown || e.x < kInactiveLeft)
        return;
    if (kTermsLink.contains(e.x, e.y))
        launcher.openAddress(termsUrl);
    else if (kBasicChoice.contains(e.x, e.y))
    {
        if (synthesiser != nullptr)
            synthesiser->fullTelemetry = false;
        // Repaint because getCurrentImage picks its image from the flag just changed.
        repaint();
    }
    else if (kFullChoice.contains(e.x, e.y))
    {
        if (synthesiser != nullptr)
            synthesiser->fullTelemetry = true;
        repaint();
    }
    else if (kAgreeButton.contains(e.x, e.y))
        agree();
}

void IzorvidJUCETeleControl::agree()
{
    if (synthesiser != nullptr)
    {
        synthesiser->telemetryAccepted = true;
        synthesiser->telemetryPromptPending = false;
        // A folder that cannot take the markers still leaves the agreement in force for this run.
        const auto folder = getSoundDataDirectory(synthesiser);
        if (folder.isNotEmpty())
            ConsentMarkers::recordAgreement(folder, synthesiser->fullTelemetry.load());
    }
    // The cursor is reset here, so a pointing hand over the agree button does not stay after the
    // page hides.
    setMouseCursor(juce::MouseCursor::NormalCursor);
    shown = false;
    setVisible(false);
}

void IzorvidJUCETeleControl::paint(juce::Graphics& g)
{
    if (shown)
        drawHalfSize(g, getCurrentImage(), 0, 0);
}
