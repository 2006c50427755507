#pragma once

#include "editor/EditorLayout.h"
#include "editor/controls/DotsNotifications.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** The neck display: a dark dot on every mapped fret with coordinates, lit while its note sounds. */
class IzorvidJUCEDotsControl : public juce::Component
{
public:
    static constexpr int kLowestNote = 40;
    static constexpr int kHighestNote = 76;
    static constexpr int kDotOffsetX = EditorLayout::dotOffset.x;
    static constexpr int kDotOffsetY = EditorLayout::dotOffset.y;

    IzorvidJUCEDotsControl(IzorvidJUCEDotsControl_Notifications* listener, const juce::Image& offDot,
                           const juce::Image& onDot);
    ~IzorvidJUCEDotsControl() override;

    /** Switches drawing on or off; callable from any thread, the repaint follows on the message thread. */
    void setAnimate(bool shouldAnimate);
    bool isAnimating() const noexcept { return animate.load(); }

    void paint(juce::Graphics& g) override;

private:
    IzorvidJUCEDotsControl_Notifications* const listener;
    std::atomic<bool> animate { true };
    juce::Image offDot;
    juce::Image onDot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidJUCEDotsControl)
};
