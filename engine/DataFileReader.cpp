/*
 * Implements bounded reading over a C stream or a memory block, and header parsing on top of it.
 * Every read, skip and seek is checked against the measured size, and any failure clears the ok
 * flag for good, so later calls fail too. readDataFileHeader fills a header from the reader, and
 * its validity checks search the leading C string of each block.
 */
#include "engine/DataFileReader.h"

#include <cstdint>
#include <cstring>

DataFileReader::DataFileReader(FILE* f) noexcept : file(f)
{
    if (file == nullptr)
        return;
    // The size is measured at the end and the stream is put back, so positions stay absolute
    // offsets starting where the stream was.
    const auto start = ftello(file);
    if (start < 0 || fseeko(file, 0, SEEK_END) != 0)
        return;
    const auto end = ftello(file);
    if (end < start || fseeko(file, start, SEEK_SET) != 0)
        return;
    pos = start;
    fileSize = end;
    ok = true;
}

DataFileReader::DataFileReader(const uint8_t* data, size_t size) noexcept : memory(data)
{
    if (data == nullptr || size > static_cast<uint64_t>(INT64_MAX))
        return;
    fileSize = static_cast<int64_t>(size);
    ok = true;
}

bool DataFileReader::read(void* destination, int64_t bytes) noexcept
{
    // Comparing with fileSize - pos cannot overflow the way pos + bytes could; with 24 bytes left,
    // a 30-byte read fails.
    if (! ok || bytes < 0 || bytes > fileSize - pos)
        return ok = false;
    if (bytes == 0)
        return true;
    if (memory != nullptr)
    {
        std::memcpy(destination, memory + pos, static_cast<size_t>(bytes));
        pos += bytes;
        return true;
    }
    // A short fread still advances pos by the bytes that arrived, but it fails the reader.
    const auto got = fread(destination, 1, static_cast<size_t>(bytes), file);
    pos += static_cast<int64_t>(got);
    if (got != static_cast<size_t>(bytes))
        ok = false;
    return ok;
}

bool DataFileReader::readInt32(int32_t& value) noexcept
{
    uint8_t b[4];
    if (! read(b, 4))
        return false;
    // The bytes are little-endian, so 34 12 00 00 give 0x1234.
    value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8)
                                 | (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
    return true;
}

bool DataFileReader::skip(int64_t bytes) noexcept
{
    if (! ok || bytes < 0 || bytes > fileSize - pos)
        return ok = false;
    return seekTo(pos + bytes);
}

bool DataFileReader::seekTo(int64_t position) noexcept
{
    if (! ok || position < 0 || position > fileSize)
        return ok = false;
    if (memory == nullptr && fseeko(file, position, SEEK_SET) != 0)
        return ok = false;
    pos = position;
    return true;
}

bool blockContainsText(const uint8_t* block, size_t blockBytes, const char* text) noexcept
{
    const auto* chars = reinterpret_cast<const char*>(block);
    // strnlen stops at the block's end when the block has no NUL.
    const size_t length = strnlen(chars, blockBytes);
    const size_t textLength = std::strlen(text);
    // Empty text always matches, and text longer than the string never does.
    if (textLength == 0 || textLength > length)
        return textLength == 0;
    for (size_t i = 0; i + textLength <= length; ++i)
        if (std::memcmp(chars + i, text, textLength) == 0)
            return true;
    return false;
}

bool DataFileHeader::hasBanner() const noexcept
{
    return std::memcmp(block1, DataFormat::kBanner, sizeof(DataFormat::kBanner)) == 0;
}

bool DataFileHeader::hasVersionBlock() const noexcept
{
    return blockContainsText(block2, sizeof(block2), DataFormat::kVersionText)
        && blockContainsText(block2, sizeof(block2), DataFormat::kProductCode);
}

bool readDataFileHeader(DataFileReader& reader, DataFileHeader& header) noexcept
{
    // These are cleared first, so a one-block or failed read leaves block2 zero and length 0.
    std::memset(header.block2, 0, sizeof(header.block2));
    header.length = 0;
    if (! reader.read(header.block1, sizeof(header.block1)))
        return false;
    if (blockContainsText(header.block1, sizeof(header.block1), DataFormat::kOneBlockMarker))
    {
        header.length = DataFormat::kBlockBytes;
        return true;
    }
    if (! reader.read(header.block2, sizeof(header.block2)))
        return false;
    header.length = 2 * DataFormat::kBlockBytes;
    return true;
}
