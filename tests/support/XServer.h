#pragma once

#include <juce_graphics/juce_graphics.h>

namespace test_support
{
/** Readies the X server of $DISPLAY and this process's X connection for JUCE's windows as the
    application would find them. A bare Xvfb has no window manager, so the window-manager atoms
    JUCE expects are missing: JUCE then asks X for a property with atom 0 (WM_STATE, when a window
    goes on the desktop), X rejects it and ends the process. This creates the atoms and, as JUCE
    does for an application (which a test process is not), makes X errors non-fatal. Call once,
    before JUCE opens the display; the connection that made the atoms stays open for the process,
    so the server keeps them. Creates no atoms without a display. */
void prepareXServer();

/** Whether prepareXServer found an X display; false before it runs. */
bool hasDisplay();

/** The screen's pixels in an area of global coordinates as the X server shows them, with every
    window over it, as an opaque RGB image; an invalid image without a display. */
juce::Image captureScreen(juce::Rectangle<int> area);

/** Pointer input as a user gives it, through the X server's test extension, so that it reaches
    the windows as X events: the pointer moved to a screen position, a click of the left button
    where the pointer is. Each returns false without a display. */
bool movePointerTo(juce::Point<int> screenPosition);
bool clickLeftButton();
} // namespace test_support

/** Skips the rest of a test that shows windows, menus or message boxes when there is no X
    display to show them on (JUCE would crash there), saying why. */
#define TAMSEL_SKIP_WITHOUT_DISPLAY()                                                                                  \
    if (! test_support::hasDisplay())                                                                                  \
    GTEST_SKIP() << "needs an X display; run the tests under xvfb-run"
