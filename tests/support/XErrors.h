#pragma once

/** Makes X errors non-fatal in the test process, as JUCE does for an application. Without a
    window manager some window-manager atoms do not exist, and a test process (not a JUCE
    application) would otherwise be ended by Xlib's default handler on the first window. */
void ignoreXErrorsAsTheApplicationDoes();
