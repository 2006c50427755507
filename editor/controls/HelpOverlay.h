#pragma once

#include "editor/EditorLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The help overlay: a "?" badge on 24 controls, and the help bubble of the badge under the
    pointer. Opened by its toggle (over the artwork's "?" button); any click or Escape hides it. */
class Izorvid_JUCE_HelpControlTamsel : public juce::Component
{
public:
    static constexpr int kSpotCount = EditorLayout::numHelpSpots;

    /** The markers image and the 24 bubbles, in spot order. */
    Izorvid_JUCE_HelpControlTamsel(const juce::Image& markers, const juce::Array<juce::Image>& bubbles);
    ~Izorvid_JUCE_HelpControlTamsel() override;

    bool isShown() const noexcept { return shown; }
    /** The spot whose bubble is drawn now, or -1. */
    int getHoveredSpot() const noexcept;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    bool shown = false;
    int hoverX = -1;
    int hoverY = -1;
    juce::Image markers;
    juce::Array<juce::Image> bubbles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Izorvid_JUCE_HelpControlTamsel)
};
