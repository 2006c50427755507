/*
 * Chooses a pick direction, 0 or 1, for each new note by picking mode and records the note at the
 * front of a fixed history, newest first.
 */
#include "engine/PickingState.h"

int PickingState::choose(int mode, int64_t stringNumber, int64_t nowMs, int curvedVelocity) noexcept
{
    int direction = 0;
    switch (mode)
    {
        case 1:
            for (int i = 0; i < used; ++i)
            {
                auto& start = history[i];
                if (start.stringNumber != stringNumber)
                    continue;
                // Mode 1 alternates only when the newest note on the same string began within
                // kStrokeWindowMs; that history entry is flipped too.
                if (nowMs - start.timeMs < kStrokeWindowMs)
                {
                    direction = start.direction == 0 ? 1 : 0;
                    start.direction = start.direction == 0 ? 1 : 0;
                }
                break; // only the newest start on this string decides
            }
            break;
        case 3:
            direction = 1;
            break;
        case 4:
            // Mode 4 alternates from the previous note on any string.
            if (used > 0 && nowMs - currentStartMs < kStrokeWindowMs)
                direction = lastDirection == 0 ? 1 : 0;
            break;
        default: // 2 and anything unexpected: down
            break;
    }

    lastDirection = direction;
    currentStartMs = nowMs;
    // Shifting drops the oldest entry once the history is full.
    for (int i = kHistory - 1; i > 0; --i)
        history[i] = history[i - 1];
    history[0] = { nowMs, stringNumber, direction, curvedVelocity };
    if (used < kHistory)
        ++used;
    return direction;
}
