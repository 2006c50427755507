#include "engine/Scrambler.h"

#include <algorithm>
#include <cstring>

// The byte must come out of a plain double multiply followed by a plain double add:
// a fused multiply-add rounds once instead of twice, which flips the truncated value
// for some positions and would make files unreadable between builds. This file is also
// compiled with floating-point contraction off; the volatile product keeps the two
// steps apart even where that flag is missing.
uint8_t scrambleByte(size_t j, DataFormat::Key key) noexcept
{
    const auto k = static_cast<signed char>(key.text[j % static_cast<size_t>(key.length)]);
    volatile double product = static_cast<double>(j) * 0.3;
    const double sum = product + static_cast<double>(k);
    return static_cast<uint8_t>(static_cast<int64_t>(sum) & 0xff);
}

void scrambleBytes(uint8_t* data, size_t size, DataFormat::Key key, size_t firstIndex) noexcept
{
    if (data == nullptr || key.text == nullptr || key.length <= 0)
        return;
    for (size_t i = 0; i < size; ++i)
        data[i] ^= scrambleByte(firstIndex + i, key);
}

ScramblePad::ScramblePad(DataFormat::Key k, size_t size) : key(k)
{
    if (key.text == nullptr || key.length <= 0)
        return;
    pad.resize(size);
    for (size_t j = 0; j < size; ++j)
        pad[j] = scrambleByte(j, key);
}

void ScramblePad::apply(uint8_t* data, size_t size, size_t firstIndex) const noexcept
{
    if (data == nullptr)
        return;
    size_t i = 0;
    if (firstIndex < pad.size())
    {
        const size_t fromPad = std::min(size, pad.size() - firstIndex);
        const uint8_t* bytes = pad.data() + firstIndex;
        // Eight bytes at a time: a label takes 13 steps instead of 100.
        for (; i + 8 <= fromPad; i += 8)
        {
            uint64_t word, key8;
            std::memcpy(&word, data + i, 8);
            std::memcpy(&key8, bytes + i, 8);
            word ^= key8;
            std::memcpy(data + i, &word, 8);
        }
        for (; i < fromPad; ++i)
            data[i] ^= bytes[i];
    }
    if (i < size)
        scrambleBytes(data + i, size - i, key, firstIndex + i);
}
