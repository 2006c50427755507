#pragma once

#include "editor/controls/DesktopLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The "?" in the bottom strip: its menu opens the manual, the product and download pages,
    the legal notice and the distributor's and maker's sites. */
class Izorvid_VT_HELP_JUCE_Control : public juce::Component
{
public:
    enum MenuItem
    {
        openManual = 1,
        productInfo,
        downloadUpdates,
        legalInfo,
        distributorWebsite,
        makerWebsite
    };

    explicit Izorvid_VT_HELP_JUCE_Control(const juce::Image& litQuestionMark,
                                          DesktopLauncher& launcher = DesktopLauncher::get());
    ~Izorvid_VT_HELP_JUCE_Control() override;

    /** Acts on a chosen menu item; 0 (the menu dismissed) does nothing. */
    void handleMenuResult(int itemId);

    bool isHovered() const noexcept { return hovered; }

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    juce::PopupMenu menu;

private:
    DesktopLauncher& launcher;
    bool hovered = false;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Izorvid_VT_HELP_JUCE_Control)
};
