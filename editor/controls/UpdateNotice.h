#pragma once

#include "editor/controls/DesktopLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The notice of a newer version: both versions, a download and a cancel button. */
class IzorvidJUCEUpdateControl : public juce::Component
{
public:
    static constexpr int kTextBytes = 2000;

    explicit IzorvidJUCEUpdateControl(const juce::Image& notice, DesktopLauncher& launcher = DesktopLauncher::get());
    ~IzorvidJUCEUpdateControl() override;

    /** Shows the notice with the processor's texts (UTF-8, each read at most kTextBytes). */
    void show(const char* runningVersion, const char* offeredVersion, const char* updateUrl);

    bool isShown() const noexcept { return shown; }
    const juce::String& getRunningVersion() const noexcept { return runningVersion; }
    const juce::String& getOfferedVersion() const noexcept { return offeredVersion; }

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    DesktopLauncher& launcher;
    juce::String updateUrl;
    juce::String runningVersion;
    juce::String offeredVersion;
    bool shown = false;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidJUCEUpdateControl)
};
