/*
 * Allocates one float block per arena, using aligned_alloc with huge-page advice on Linux for
 * blocks of 2 MiB or more and malloc otherwise. The block is wrapped in a shared_ptr that frees
 * it, and take() hands out consecutive slices sharing that ownership.
 */
#include "engine/SampleArena.h"

#include <cstdlib>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{
constexpr size_t kHugePageBytes = size_t(2) << 20;

float* allocateFloats(int64_t count) noexcept
{
    const auto bytes = static_cast<size_t>(count) * sizeof(float);
#if defined(__linux__)
    if (bytes >= kHugePageBytes)
    {
        // Rounds up to whole 2 MiB pages because aligned_alloc wants a size that is a multiple of
        // the alignment; 3 MiB becomes 4 MiB.
        const size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
        void* memory = std::aligned_alloc(kHugePageBytes, rounded);
        if (memory != nullptr)
            madvise(memory, rounded, MADV_HUGEPAGE); // only advice: ordinary pages serve as well
        return static_cast<float*>(memory);
    }
#endif
    return static_cast<float*>(std::malloc(bytes));
}

struct FreeFloats
{
    void operator()(float* memory) const noexcept { std::free(memory); }
};
} // namespace

SampleArena::SampleArena(int64_t count) noexcept
{
    // Rejects counts whose byte size would overflow size_t, so the multiplication in
    // allocateFloats cannot wrap.
    if (count < 1 || static_cast<uint64_t>(count) > std::numeric_limits<size_t>::max() / sizeof(float))
        return;
    float* memory = allocateFloats(count);
    if (memory == nullptr)
        return;
    try
    {
        block = std::shared_ptr<float[]>(memory, FreeFloats());
    }
    catch (const std::bad_alloc&)
    {
        return; // the shared pointer has freed the memory
    }
    size = count;
}

std::shared_ptr<float[]> SampleArena::take(int64_t count) noexcept
{
    if (block == nullptr || count < 1 || count > size - used)
        return nullptr;
    std::shared_ptr<float[]> slice(block, block.get() + used);
    used += count;
    return slice;
}
