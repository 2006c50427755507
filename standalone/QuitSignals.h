#pragma once

#include <functional>

/** Turns SIGINT and SIGTERM into a call on the message thread, so that an interrupted or
    terminated application stores its state and quits as the system's quit command does.
    The handler only writes a byte to a pipe; the message loop reads it. One per process. */
class QuitSignals
{
public:
    explicit QuitSignals(std::function<void()> onQuitSignal);
    /** Restores the default handling of both signals. */
    ~QuitSignals();

private:
    void drain();

    std::function<void()> onQuit;
    int readEnd = -1;
};
