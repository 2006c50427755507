#pragma once

#include <cstdint>

/** The synthesiser's memory of recent note starts, from which each new note's picking
    direction follows (down = 0, up = 1). */
struct PickingState
{
    static constexpr int kHistory = 6;
    static constexpr int64_t kStrokeWindowMs = 300;

    struct Start
    {
        int64_t timeMs = 0;
        int64_t stringNumber = 0;
        int direction = 0;
        int curvedVelocity = 0;
    };

    /** Decides the direction of a note starting now on a string under picking mode 1 to 4,
        records it as the newest start and returns it (1 for an up-stroke).
        1: per string, the opposite of a stroke on the same string within 300 ms (which is
        itself inverted); 2: always down; 3: always up; 4: alternate while notes follow
        within 300 ms of each other, down after a pause. */
    int choose(int mode, int64_t stringNumber, int64_t nowMs, int curvedVelocity) noexcept;

    int lastDirection = 0;
    int64_t currentStartMs = 0;
    Start history[kHistory]; // [0] is the newest
    int used = 0;            // starts recorded so far, at most kHistory
};
