/*
 * Pins the data format's byte scrambling against bytes worked out apart from the code.
 * scrambleBytes applied twice restores the input, and the byte chosen depends on its position
 * within the field, given by an optional start offset. ScramblePad precomputes a stretch of
 * positions and must agree with direct scrambling inside, across and past that stretch.
 */
#include "engine/DataFormat.h"
#include "engine/Scrambler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Expected bytes were worked out apart from this code base (Python: int(j * 0.3 + k) & 0xff,
// k the signed key byte), so they pin the data format, not the implementation.

namespace
{
const char kTestKeyBytes[] = { 0x6b, char(0x80), char(0xff), 0x7f, char(0xfe), char(0xc3) };
constexpr DataFormat::Key kTestKey { kTestKeyBytes, 6 };
} // namespace

TEST(Scrambler, MatchesGoldenBytes)
{
    const char plain[] = "Tamsel field 0123456789";
    const uint8_t expected[] = { 0x3f, 0xe0, 0x6d, 0x0c, 0x65, 0xa9, 0x4c, 0xe5, 0x68, 0xe4, 0x6d, 0xa3,
                                 0x4e, 0xb4, 0x32, 0xb1, 0x31, 0xfd, 0x45, 0xb0, 0x32, 0xbd, 0x3d };
    // sizeof(expected) is 23, the string's length without its NUL, so the terminator is not
    // scrambled.
    std::vector<uint8_t> bytes(plain, plain + sizeof(expected));
    scrambleBytes(bytes.data(), bytes.size(), kTestKey);
    EXPECT_EQ(0, std::memcmp(bytes.data(), expected, sizeof(expected)));

    scrambleBytes(bytes.data(), bytes.size(), kTestKey); // its own inverse
    EXPECT_EQ(0, std::memcmp(bytes.data(), plain, sizeof(expected)));
}

TEST(Scrambler, SingleBytesAtTellingPositions)
{
    struct Case
    {
        size_t j;
        DataFormat::Key key;
        uint8_t expected;
        const char* why;
    };
    const Case cases[] = {
        { 1, kTestKey, 0x81, "key byte 0x80 counts as -128: -127.7 truncates toward zero to -127" },
        { 10, kTestKey, 0x01, "10 * 0.3 rounds to 3.0 before -2 is added; a fused multiply-add gives 0" },
        { 4999, kTestKey, 0x5b, "last scrambled byte of a recording" },
        { 0, DataFormat::kSampleKey, 0x74, "the sample key as the data files use it" },
        { 30, DataFormat::kSampleKey, 0xbe, "the sample key's byte 0xb5 (-75), at 30 * 0.3 = 9" },
        { 4999, DataFormat::kSampleKey, 0x3c, "end of the scrambled stretch with the sample key" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(scrambleByte(c.j, c.key), c.expected) << c.why;
}

TEST(Scrambler, PiecesEqualTheWhole)
{
    std::vector<uint8_t> whole(300, 0x5a), pieces(300, 0x5a);
    scrambleBytes(whole.data(), whole.size(), DataFormat::kNameKey);
    // The last argument is the field position of the first byte; the whole-field call above omits
    // it and starts at position 0.
    scrambleBytes(pieces.data(), 100, DataFormat::kNameKey, 0);
    scrambleBytes(pieces.data() + 100, 200, DataFormat::kNameKey, 100);
    EXPECT_EQ(whole, pieces) << "the position within the field, not within the call, picks the byte";
}

TEST(Scrambler, NameKeyGolden)
{
    const char plain[] = "Tamsel Demo";
    const uint8_t expected[] = { 0x20, 0x00, 0x00, 0x00, 0x03, 0x01, 0x10, 0x34, 0x06, 0x02, 0x07 };
    // Eleven characters, again without the terminator.
    std::vector<uint8_t> bytes(plain, plain + sizeof(expected));
    scrambleBytes(bytes.data(), bytes.size(), DataFormat::kNameKey);
    EXPECT_EQ(0, std::memcmp(bytes.data(), expected, sizeof(expected))) << "the name key is part of the format";
}

TEST(Scrambler, PadGivesTheSameBytesInsideAndPastItsLength)
{
    // A pad of 100 positions; calls that start inside it, straddle its end and start past it.
    const ScramblePad pad(DataFormat::kSampleKey, 100);
    struct Case
    {
        size_t first;
        size_t size;
    };
    // Covers the whole pad, a run inside it, one straddling position 100, one starting just past
    // it, and one ending at position 4999.
    for (const auto& c : { Case { 0, 100 }, Case { 37, 20 }, Case { 90, 40 }, Case { 100, 5 }, Case { 4000, 1000 } })
    {
        // Both buffers start from the same fill, so any difference comes from the scrambling
        // alone.
        std::vector<uint8_t> expected(c.size, 0xa5), got(c.size, 0xa5);
        scrambleBytes(expected.data(), c.size, DataFormat::kSampleKey, c.first);
        pad.apply(got.data(), c.size, c.first);
        EXPECT_EQ(got, expected) << "from " << c.first << ", " << c.size << " bytes";
    }
}
