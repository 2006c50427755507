#pragma once

#include "engine/DataFormat.h"

#include <cstdint>
#include <cstdio>

/** Reads a data file through a C stream, or from bytes in memory, without ever reading past
    its end: every read is checked against the bytes left, and a short or failed read fails
    the reader. */
class DataFileReader
{
public:
    /** Measures the stream; reading continues from its current position. */
    explicit DataFileReader(FILE* file) noexcept;
    /** Reads `size` bytes at `data` from their start; the bytes must outlive the reader. */
    DataFileReader(const uint8_t* data, size_t size) noexcept;

    /** False once the stream was absent, could not be measured or a read fell short. */
    bool isOk() const noexcept { return ok; }
    int64_t position() const noexcept { return pos; }
    int64_t size() const noexcept { return fileSize; }
    int64_t remaining() const noexcept { return ok ? fileSize - pos : 0; }

    /** Reads exactly `bytes` bytes; false when fewer remain or the stream fails. */
    bool read(void* destination, int64_t bytes) noexcept;
    /** Reads a 32-bit little-endian integer. */
    bool readInt32(int32_t& value) noexcept;
    /** Moves forward by `bytes`, which must lie inside the file. */
    bool skip(int64_t bytes) noexcept;
    /** Moves to an absolute position inside the file (the end included). */
    bool seekTo(int64_t position) noexcept;

private:
    FILE* file = nullptr;
    const uint8_t* memory = nullptr;
    int64_t pos = 0;
    int64_t fileSize = 0;
    bool ok = false;
};

/** The one- or two-block header of a data file. */
struct DataFileHeader
{
    uint8_t block1[DataFormat::kBlockBytes] = {};
    uint8_t block2[DataFormat::kBlockBytes] = {}; // all zero in a one-block header
    int length = 0;                               // bytes: 1024 or 2048

    /** True when block 1 starts with the banner and its NUL. */
    bool hasBanner() const noexcept;
    /** True when block 2 holds the version text and the product code. */
    bool hasVersionBlock() const noexcept;
    bool isValid() const noexcept { return hasBanner() && hasVersionBlock(); }
};

/** Reads block 1 and, unless block 1 marks the earliest format, block 2; false when short. */
bool readDataFileHeader(DataFileReader& reader, DataFileHeader& header) noexcept;

/** True when `text` occurs in the C string that starts a block, looking no further than the block. */
bool blockContainsText(const uint8_t* block, size_t blockBytes, const char* text) noexcept;
