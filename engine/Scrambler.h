#pragma once

#include "engine/DataFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/** Applies the data format's byte scrambling (its own inverse) to `size` bytes.
    `firstIndex` is the field position of data[0], so a field can be handled in pieces.
    Byte j of a field is XORed with the low 8 bits of trunc(j * 0.3 + key[j mod L]),
    key bytes taken as signed 8-bit values. */
void scrambleBytes(uint8_t* data, size_t size, DataFormat::Key key, size_t firstIndex = 0) noexcept;

/** The XOR byte for field position j: the same on every compiler and platform. */
uint8_t scrambleByte(size_t j, DataFormat::Key key) noexcept;

/** The XOR bytes of a key's field positions 0 to size - 1, computed once: descrambling a field
    then costs one XOR per byte instead of a floating-point step per byte. */
class ScramblePad
{
public:
    ScramblePad(DataFormat::Key key, size_t size);

    /** The same as scrambleBytes with this pad's key; positions past the pad are computed. */
    void apply(uint8_t* data, size_t size, size_t firstIndex = 0) const noexcept;

private:
    DataFormat::Key key;
    std::vector<uint8_t> pad;
};
