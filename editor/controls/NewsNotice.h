#pragma once

#include "editor/controls/DesktopLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The maker's news: a downloaded image over the editor with a visit and a close button. */
class IzorvidJUCENewControl : public juce::Component
{
public:
    static constexpr int kTextBytes = 2000;

    explicit IzorvidJUCENewControl(DesktopLauncher& launcher = DesktopLauncher::get());
    ~IzorvidJUCENewControl() override;

    /** Shows the notice with the processor's news address and image file (both UTF-8, read at
        most kTextBytes). The image is decoded only when it passes the news-image check; when it
        does not, or does not decode, the notice stays hidden and false is returned. */
    bool show(const char* newsUrl, const char* newsImageFile);

    bool isShown() const noexcept { return shown; }
    const juce::String& getNewsUrl() const noexcept { return newsUrl; }

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    void hide();

    DesktopLauncher& launcher;
    juce::String newsUrl;
    juce::String newsImageFile;
    bool shown = false;
    juce::Image newsImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidJUCENewControl)
};
