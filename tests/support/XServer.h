#pragma once

namespace test_support
{
/** Creates, on the X server of $DISPLAY, the window-manager atoms JUCE expects to exist. A bare
    Xvfb has no window manager, so they are missing, and JUCE then asks X for a property with
    atom 0 (WM_STATE, when a window goes on the desktop): X rejects it and ends the process.
    Call once, before JUCE opens the display; the connection stays open for the process, so the
    server keeps the atoms. Does nothing without a display. */
void createWindowManagerAtoms();
} // namespace test_support
