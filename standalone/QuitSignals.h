#pragma once

#include <chrono>
#include <functional>

/** Turns SIGINT, SIGTERM and SIGHUP into a call on the message thread, so that an interrupted,
    terminated or hung-up application stores its state and quits as the system's quit command
    does. The handler only writes a byte to a pipe; the message loop reads it.

    Quit signals that arrive within the force bound of the first one join the quit under way,
    however many: Ctrl+C followed by closing the terminal sends three in a second, and none of
    them means "force it". The second one says on standard error that the settings are being
    saved. A quit signal that arrives once the bound has passed ends the process at once with
    its default action, even while the message thread is stuck. A SIGHUP ignored at set-up
    (nohup) stays ignored. One per process. */
class QuitSignals
{
public:
    /** Longer than every wait the quit bounds itself: the usage report's deadline and the
        download's cancel. */
    static constexpr std::chrono::milliseconds kForceAfter { 10000 };

    explicit QuitSignals(std::function<void()> onQuitSignal, std::chrono::milliseconds forceAfter = kForceAfter);
    /** Leaves each signal ignored when it was ignored at set-up, and at its default action
        otherwise: whatever caught it before (JUCE's keyboard-break handler only sets a flag for
        the message loop) has no message loop left to act on it. */
    ~QuitSignals();

private:
    void drain();

    std::function<void()> onQuit;
    int readEnd = -1;
};
