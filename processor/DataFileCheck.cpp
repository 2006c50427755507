#include "processor/DataFileCheck.h"

#include "engine/DataFormat.h"
#include "engine/InstrumentData.h"
#include "engine/NoteTable.h"
#include "engine/ZorvidSound.h"

#include <cstring>
#include <mutex>

#include <sys/stat.h>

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

// Walks the index file; on success fills, for the first record, the floats the loader reads per string.
bool walkIndex(const juce::File& file, int64_t (&floatsPerString)[kNumStrings])
{
    // The index is read whole: far fewer system calls than thousands of four-byte reads.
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

// What identifies one version of a file: a download replaces a file by renaming a new one over
// it (a new inode), and any write in place changes its size or its change time.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified {};
    timespec changed {};

    static bool read(const juce::File& file, FileIdentity& identity)
    {
        struct stat info
        {
        };
        if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
            return false;
        identity = { info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim };
        return true;
    }

    bool operator==(const FileIdentity& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
            && modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec
            && changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct IndexSizes
{
    bool valid = false;
    int64_t floatsPerString[kNumStrings] = {};
};

// The last index walked and what it said: the download checks every data file against the same
// index, which is then read once rather than once for each file's cap and once for its check.
class IndexCache
{
public:
    IndexSizes sizesOf(const juce::String& folder)
    {
        const auto file = dataFile(folder, DataFileCheck::kIndexFile);
        FileIdentity identity;
        if (! FileIdentity::read(file, identity))
            return {};
        const std::lock_guard<std::mutex> guard(lock);
        if (path != file.getFullPathName() || ! (identity == cachedIdentity))
        {
            sizes = {};
            sizes.valid = walkIndex(file, sizes.floatsPerString);
            // A file that changed during the walk is walked again next time.
            FileIdentity after;
            const bool unchanged = FileIdentity::read(file, after) && after == identity;
            path = unchanged ? file.getFullPathName() : juce::String();
            cachedIdentity = identity;
        }
        return sizes;
    }

private:
    std::mutex lock;
    juce::String path;
    FileIdentity cachedIdentity;
    IndexSizes sizes;
};

IndexSizes indexSizesOf(const juce::String& folder)
{
    static IndexCache cache;
    return cache.sizesOf(folder);
}
} // namespace

namespace DataFileCheck
{
int64_t expectedSampleFileBytes(const juce::String& folder, int stringNumber)
{
    if (stringNumber < 0 || stringNumber >= kNumStrings)
        return -1;
    const auto index = indexSizesOf(folder);
    if (! index.valid)
        return -1;
    juce::FileInputStream in(dataFile(folder, stringNumber + 1));
    const auto header = in.openedOk() ? headerBytes(in) : (int64_t) 2 * DataFormat::kBlockBytes;
    return header + DataFormat::kSampleFileGapBytes + 4 * index.floatsPerString[stringNumber];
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
        return indexSizesOf(folder).valid;
    const auto expected = expectedSampleFileBytes(folder, dataFileIndex - 1);
    return expected > 0 && dataFile(folder, dataFileIndex).getSize() >= expected;
}
} // namespace DataFileCheck
