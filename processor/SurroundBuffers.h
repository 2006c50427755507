#pragma once

/** The output channel pointers of one processed block, one slot per channel type:
    0 left, 1 right, 2-8 the channels that take the dry right channel (centre, LFE,
    centre surround, top middle, top front centre, top rear centre, LFE 2), 9-24 the
    side, rear, top and wide channels that take a copy of the processed pair.
    A pointer is valid only during the block that set it. */
template <typename Sample>
struct surround_buffers_struct
{
    static constexpr int kSlots = 25;
    Sample* channelSlots[kSlots] = {};
};
