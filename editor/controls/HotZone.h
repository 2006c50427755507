#pragma once

/** A rectangle of a hot zone with inclusive edges, in a control's own coordinates. */
struct HotZone
{
    int left, top, right, bottom;

    constexpr bool contains(int x, int y) const noexcept { return x >= left && x <= right && y >= top && y <= bottom; }
};
