#pragma once

#include "editor/controls/DesktopLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The distributor's logo in the bottom strip: lit under the pointer, a click opens the distributor's home page. */
class Izorvid_VT_LOGO_JUCE_Control : public juce::Component
{
public:
    explicit Izorvid_VT_LOGO_JUCE_Control(const juce::Image& litLogo,
                                          DesktopLauncher& launcher = DesktopLauncher::get());
    ~Izorvid_VT_LOGO_JUCE_Control() override;

    bool isHovered() const noexcept { return hovered; }

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

private:
    DesktopLauncher& launcher;
    bool hovered = false;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Izorvid_VT_LOGO_JUCE_Control)
};
