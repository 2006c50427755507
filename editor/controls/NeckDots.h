#pragma once

#include "editor/EditorLayout.h"
#include "editor/controls/DotsNotifications.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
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

    /** Repaints only the dots that differ from what the screen shows (lit, dark, moved or
        gone); the editor's timer calls it every tick, so a dot that starts or stops sounding
        shows at the next tick. */
    void repaintChangedDots();

    void paint(juce::Graphics& g) override;

private:
    static constexpr int kDotCount = kHighestNote - kLowestNote + 1;

    /** One note's dot as paint draws it: where (empty when it draws none) and whether lit. */
    struct ShownDot
    {
        juce::Rectangle<int> bounds;
        bool lit = false;
        bool operator!=(const ShownDot& other) const noexcept { return bounds != other.bounds || lit != other.lit; }
    };
    using ShownDots = std::array<ShownDot, kDotCount>;

    /** Asks the listener for the dots as paint would draw them now (none while drawing is off). */
    ShownDots readDots();
    /** Marks where this paint drew dots otherwise than repaintChangedDots last asked for. */
    void noteDrawn(juce::Graphics& g, const ShownDots& drawn);

    IzorvidJUCEDotsControl_Notifications* const listener;
    std::atomic<bool> animate { true };
    juce::Image offDot;
    juce::Image onDot;
    ShownDots shown {};             // the dots as the last repaintChangedDots found them
    juce::Rectangle<int> staleArea; // where a paint drew otherwise since then

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IzorvidJUCEDotsControl)
};
