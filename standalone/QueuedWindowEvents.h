#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Makes JUCE handle every window-system event as soon as it has arrived, so that what a closed
    window covered is drawn again at once, and a click or key is acted on when it comes rather than
    at the next input.

    On X11 JUCE's message loop reads events only when the X connection's socket has data. Any Xlib
    call that waits for the X server reads whatever events came before the answer off the socket
    into Xlib's own queue: closing a window waits for the server (XSync), which takes the expose
    events for the area it uncovered; a pop-up menu asks for the pointer every few milliseconds;
    isShowing asks whether a window is minimised. The socket is then empty, so the loop sleeps and
    those events wait until more input arrives. While one of these objects lives, each event that
    Xlib queues wakes the loop, which hands Xlib's queue to JUCE's own reader. Nothing runs while no
    event comes. On other window systems, or without a display, it does nothing. */
class QueuedWindowEvents
{
public:
    QueuedWindowEvents();
    ~QueuedWindowEvents();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QueuedWindowEvents)
};
