#pragma once

/** A voice's left and right output pointers for one precision, advanced one sample at a
    time while rendering; right is null for a mono output. */
template <typename SampleType>
struct stereo_buffers_struct
{
    SampleType* left = nullptr;
    SampleType* right = nullptr;
};
