#include "processor/DataFileCheck.h"

#include "engine/DataFormat.h"
#include "engine/InstrumentData.h"
#include "engine/NoteTable.h"
#include "engine/ZorvidSound.h"

#include <cstring>

namespace
{
juce::File dataFile(const juce::String& folder, int n)
{
    return juce::File(folder + DataFormat::kDataFilePrefix + juce::String(n) + DataFormat::kDataFileSuffix);
}

// 1024 when block 1 (read as a C text) holds the one-block marker, else 2048; -1 when unreadable.
int64_t headerBytes(juce::InputStream& in)
{
    char block[DataFormat::kBlockBytes + 1] = {};
    if (! in.setPosition(0) || in.read(block, DataFormat::kBlockBytes) != DataFormat::kBlockBytes)
        return -1;
    return std::strstr(block, DataFormat::kOneBlockMarker) != nullptr ? DataFormat::kBlockBytes
                                                                        : 2 * DataFormat::kBlockBytes;
}

bool readInt32(juce::InputStream& in, int32_t& value)
{
    uint8_t b[4];
    if (in.read(b, 4) != 4)
        return false;
    value = (int32_t) ((uint32_t) b[0] | (uint32_t) b[1] << 8 | (uint32_t) b[2] << 16 | (uint32_t) b[3] << 24);
    return true;
}

bool skip(juce::InputStream& in, int64_t bytes)
{
    const auto target = in.getPosition() + bytes;
    return bytes >= 0 && target <= in.getTotalLength() && in.setPosition(target);
}

constexpr int64_t kMaxIndexBytes = 512 * 1024 * 1024;

// Walks the index; on success fills, for the first record, the floats the loader reads per string.
bool walkIndex(const juce::String& folder, int64_t (&floatsPerString)[kNumStrings])
{
    // The index is read whole: far fewer system calls than thousands of four-byte reads.
    const auto file = dataFile(folder, DataFileCheck::kIndexFile);
    juce::MemoryBlock bytes;
    if (file.getSize() > kMaxIndexBytes || ! file.loadFileAsData(bytes))
        return false;
    juce::MemoryInputStream in(bytes, false);
    const auto header = headerBytes(in);
    int32_t count = 0;
    if (header < 0 || ! in.setPosition(header) || ! readInt32(in, count) || count < 1 || count > kMaxInstruments)
        return false;

    for (int record = 0; record < count; ++record)
    {
        int32_t nameLength = 0, pathLength = 0, value = 0;
        if (! readInt32(in, nameLength) || ! skip(in, nameLength) || ! readInt32(in, pathLength)
            || ! skip(in, pathLength) || ! readInt32(in, value))
            return false;
        for (int s = 0; s < kNumStrings; ++s)
        {
            int64_t floats = 0;
            for (int fret = 0; fret < kNumFrets; ++fret)
                for (int slot = 0; slot < kStoredSlotsPerFret; ++slot)
                {
                    int32_t offset = 0, length = 0;
                    if (! readInt32(in, offset) || ! readInt32(in, length) || ! skip(in, kLabelBytes) || length < 0)
                        return false;
                    if (fret == 0 && slot == 0)
                        floats += juce::jmax<int32_t>(0, offset); // where the loader starts reading
                    if (offset != 0)
                        floats += length;
                }
            if (record == 0)
                floatsPerString[s] = floats;
        }
    }
    return true;
}
} // namespace

namespace DataFileCheck
{
int64_t expectedSampleFileBytes(const juce::String& folder, int stringNumber)
{
    int64_t floats[kNumStrings] = {};
    if (stringNumber < 0 || stringNumber >= kNumStrings || ! walkIndex(folder, floats))
        return -1;
    juce::FileInputStream in(dataFile(folder, stringNumber + 1));
    const auto header = in.openedOk() ? headerBytes(in) : (int64_t) 2 * DataFormat::kBlockBytes;
    return header + DataFormat::kSampleFileGapBytes + 4 * floats[stringNumber];
}

int64_t downloadLimitBytes(const juce::String& folder, const juce::String& fileName)
{
    constexpr int64_t kIndexCeiling = 64 * 1024 * 1024;
    constexpr int64_t kMarkerCeiling = 1024 * 1024;
    constexpr int64_t kSampleFileCeiling = (int64_t) 4 * 1024 * 1024 * 1024;
    constexpr int64_t kMarginBytes = 64 * 1024;

    if (fileName == DataFormat::kVersionMarkerName)
        return kMarkerCeiling;
    for (int n = 0; n < DataFormat::kDataFileCount; ++n)
    {
        if (fileName != juce::String(DataFormat::kDataFilePrefix) + juce::String(n) + DataFormat::kDataFileSuffix)
            continue;
        if (n == kIndexFile)
            return kIndexCeiling;
        const auto expected = expectedSampleFileBytes(folder, n - 1);
        return expected > 0 ? expected + expected / 100 + kMarginBytes : kSampleFileCeiling;
    }
    return kMarkerCeiling;
}

bool isComplete(const juce::String& folder, int dataFileIndex)
{
    if (dataFileIndex == kVersionMarkerIndex)
        return juce::File(folder + DataFormat::kVersionMarkerName).existsAsFile();
    if (dataFileIndex < 0 || dataFileIndex >= DataFormat::kDataFileCount)
        return false;
    if (! ZorvidSound::checkDataFileHeader(folder, dataFileIndex))
        return false;
    if (dataFileIndex == kIndexFile)
    {
        int64_t floats[kNumStrings] = {};
        return walkIndex(folder, floats);
    }
    const auto expected = expectedSampleFileBytes(folder, dataFileIndex - 1);
    return expected > 0 && dataFile(folder, dataFileIndex).getSize() >= expected;
}
} // namespace DataFileCheck
