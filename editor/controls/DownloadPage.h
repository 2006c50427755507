#pragma once

#include "editor/controls/DesktopLauncher.h"
#include "processor/TamselProcessorCallbacks.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The sample download page: it shows whatever the shared download status says (offer,
    progress with its text, failure with two links) and answers only while the status is not 0. */
class IzorvidJUCEDownloadControl : public juce::Component
{
public:
    static constexpr const char* kRequestText = "requesting product download from the server ...";
    /** How long a click on download or cancel holds the message thread, so the status settles. */
    static constexpr int kClickPauseMs = 500;

    /** The callbacks (not owned, may be null) reach the download status. */
    IzorvidJUCEDownloadControl(TamselProcessorCallbacks* callbacks, const juce::Image& offer,
                               const juce::Image& progress, const juce::Image& failed,
                               DesktopLauncher& launcher = DesktopLauncher::get());
    ~IzorvidJUCEDownloadControl() override;

    /** Sets status 0 and hides the page. The processor's download thread calls it under the
        message-manager lock once the data are loaded. */
    void closePage();

    /** Redraws the status text's box when the status text differs from the one last drawn
        there; only while the text shows (status 2 or 3). The download's progress reports
        change the text without telling the page. */
    void refreshStatusText();

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    int status() const;

    DesktopLauncher& launcher;
    juce::Image offerImage;
    juce::Image progressImage;
    juce::Image failedImage;
    TamselProcessorCallbacks* const callbacks;
    juce::String drawnText; // the status text last drawn in the whole of its box

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidJUCEDownloadControl)
};
