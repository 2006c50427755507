#pragma once

// What the X server shows of a window, against a fresh drawing of it: whether a window that
// closed over it left its picture behind.

#include "ProcessWideState.h"
#include "XServer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace test_support
{
/** The screen areas of this process's visible windows other than the one given. (Not isShowing:
    that asks the X server, a round trip that reads JUCE's pending events off its connection.) */
inline juce::RectangleList<int> otherWindows(const juce::Component& window)
{
    juce::RectangleList<int> others;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent(i); c != &window && c->isVisible())
            others.add(c->getScreenBounds());
    return others;
}

/** Equal but for rounding: a drawing clipped to part of a shape can differ by one in a channel. */
inline bool nearlyEqual(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) <= 2 && std::abs(a.getGreen() - b.getGreen()) <= 2
        && std::abs(a.getBlue() - b.getBlue()) <= 2;
}

/** A window's pixels in a screen area, as the X server shows them now and as a fresh drawing of
    the window: how many differ outside the areas left out; -1 when either can't be had. */
inline int staleScreenPixels(juce::Component& window, juce::Rectangle<int> screenArea,
                             const juce::RectangleList<int>& leftOut = {})
{
    const auto windowOnScreen = window.getScreenBounds();
    screenArea = screenArea.getIntersection(windowOnScreen);
    const auto shown = captureScreen(screenArea);
    const auto fresh = window.createComponentSnapshot(screenArea - windowOnScreen.getPosition());
    if (! shown.isValid() || ! fresh.isValid())
        return -1;

    int n = 0;
    for (int y = 0; y < screenArea.getHeight(); ++y)
        for (int x = 0; x < screenArea.getWidth(); ++x)
            if (! leftOut.containsPoint(screenArea.getPosition() + juce::Point<int>(x, y))
                && ! nearlyEqual(shown.getPixelAt(x, y), fresh.getPixelAt(x, y)))
                ++n;
    return n;
}

/** Runs the message loop while a timer of tickMs ticks `ticks` times on the message thread, as
    the editor's timer would, then tells how many pixels of a screen area (outside this process's
    other windows) the screen shows otherwise than the window's own drawing. Nothing is compared
    before the end: a comparison draws the window and reads the screen, which in a slow build
    takes longer than a tick and would keep the loop from drawing. */
inline int stalePixelsAfterTicks(juce::Component& window, juce::Rectangle<int> screenArea, int ticks, int tickMs)
{
    struct TickCounter : juce::Timer
    {
        int ticks = 0;
        void timerCallback() override { ++ticks; }
    } counter;
    counter.startTimer(tickMs);
    processor_test::runMessagesUntil([&] { return counter.ticks >= ticks; }, 60000);
    counter.stopTimer();
    return staleScreenPixels(window, screenArea, otherWindows(window));
}

/** Whether a window shows on the screen whole and as it draws itself. */
inline bool shownAsDrawn(juce::Component& window)
{
    return staleScreenPixels(window, window.getScreenBounds()) == 0;
}
} // namespace test_support
