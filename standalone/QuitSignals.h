#pragma once

#include <functional>

/** Turns SIGINT, SIGTERM and SIGHUP into a call on the message thread, so that an interrupted,
    terminated or hung-up application stores its state and quits as the system's quit command
    does. The handler only writes a byte to a pipe; the message loop reads it. A second signal
    joins the quit under way; a third ends the process at once with that signal's default
    action, even while the message thread is stuck. A SIGHUP ignored at set-up (nohup) stays
    ignored. One per process. */
class QuitSignals
{
public:
    explicit QuitSignals(std::function<void()> onQuitSignal);
    /** Restores the handling the signals had before. */
    ~QuitSignals();

private:
    void drain();

    std::function<void()> onQuit;
    int readEnd = -1;
};
