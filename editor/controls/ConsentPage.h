#pragma once

#include "editor/controls/DesktopLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TamselSynthesiser;

/** The usage-report consent page: a terms link, the basic and the full report, and an agree
    button. It blocks the editor above its bottom strip until the user agrees. */
class IzorvidJUCETeleControl : public juce::Component
{
public:
    static constexpr int kTextBytes = 2000;
    /** A consent address shorter than this is no address: the built-in page and images are used. */
    static constexpr int kShortestConsentUrl = 11;

    /** The synthesiser (not owned, may be null) holds the consent flags; the images are the
        built-in pages with the full and the basic choice lit. */
    IzorvidJUCETeleControl(TamselSynthesiser* synthesiser, const juce::Image& builtInFull,
                           const juce::Image& builtInBasic, DesktopLauncher& launcher = DesktopLauncher::get());
    ~IzorvidJUCETeleControl() override;

    /** Fills the page from the processor's texts (UTF-8, each read at most kTextBytes) and shows it.
        A page image file is used only when it passes the image check and decodes; otherwise
        the built-in image of that choice. */
    void show(const char* consentUrl, const char* fullImageFile, const char* basicImageFile);

    bool isShown() const noexcept { return shown; }
    const juce::String& getTermsUrl() const noexcept { return termsUrl; }
    /** The image paint draws now. */
    const juce::Image& getCurrentImage() const noexcept;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    void agree();

    DesktopLauncher& launcher;
    juce::String termsUrl;
    juce::String fullImageFile;
    juce::String basicImageFile;
    bool shown = false;
    TamselSynthesiser* const synthesiser;
    const juce::Image builtInFull;
    const juce::Image builtInBasic;
    juce::Image fullImage;
    juce::Image basicImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidJUCETeleControl)
};
