#pragma once

#include <cstdint>
#include <memory>

/** One block of memory for the recordings of a sample file, handed out slot by slot.
    Loading then costs one allocation per file instead of one per slot, and the block sits in
    huge pages where the system offers them, so that filling it takes few page faults. Every
    array it hands out shares ownership of the block: the block is freed with its last slot. */
class SampleArena
{
public:
    /** Reserves room for `count` floats; the arena stays empty when the memory is not there. */
    explicit SampleArena(int64_t count) noexcept;

    /** The next `count` floats of the block (count >= 1); nullptr when fewer are left. */
    std::shared_ptr<float[]> take(int64_t count) noexcept;

    int64_t capacity() const noexcept { return size; }

private:
    std::shared_ptr<float[]> block;
    int64_t size = 0;
    int64_t used = 0;
};
