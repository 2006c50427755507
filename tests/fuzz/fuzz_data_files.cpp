// Feeds arbitrary bytes, from memory, to the index and sample-file readers.
//
// Input: one mode byte, then
//   bit 0 clear: an index file;
//   bit 0 set:   int32 length of slots 0-2, int32 length of the other slots (both cut to at most
//                kMaxSlotLength in size), one byte for the last fret (mod 25), one for the first
//                fret (mod last + 1), then a sample file read as one string's data with that layout.
//   bit 1 set:   the bytes are padded with zero bytes: for the index, they are one instrument
//                record (no header, no count), padded to a whole record's size and read into
//                one record the harness keeps, so that short inputs reach the record reader
//                without a fresh 2 MB record per input; a sample file is padded to the size
//                the layout asks for, at most kMaxPaddedBytes.
// The harness caps only what it makes itself (slot lengths, padding, the record); the readers'
// own checks keep every allocation within the bytes of the file. Seeds: tests/fuzz/corpus, cut from the
// tiny generated instrument; dictionary: tests/fuzz/data_files.dict.

#include "engine/DataFileReader.h"
#include "engine/InstrumentLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr int32_t kMaxSlotLength = 12000; // just above the length from which samples are scrambled
constexpr size_t kMaxPaddedBytes = size_t(320) << 10;
constexpr size_t kPaddedRecordBytes = DataFormat::kMinIndexRecordBytes + 2048;

int32_t readLE32(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void checkRecord(const InstrumentRecord& r)
{
    if (strnlen(r.name, sizeof(r.name)) >= sizeof(r.name) || strnlen(r.path, sizeof(r.path)) >= sizeof(r.path))
        __builtin_trap(); // text fields always keep their NUL
    for (const auto& string : r.frets)
        for (const auto& fret : string)
            for (const int k : kStoredSlots) // the reader fills no other slot
                if (fret.slots[k].offset < 0 || fret.slots[k].length < 0)
                    __builtin_trap();
}

void fuzzRecord(DataFileReader& reader)
{
    static auto* record = new InstrumentRecord();
    if (readIndexRecord(reader, *record))
        checkRecord(*record);
}

void fuzzIndex(DataFileReader& reader)
{
    IndexContents contents;
    if (! readInstrumentIndex(reader, contents))
    {
        if (contents.records != nullptr || contents.count != 0)
            __builtin_trap(); // a failed read must hand back nothing
        return;
    }
    if (contents.count < 1 || contents.count > kMaxRecords)
        __builtin_trap();
    for (int32_t i = 0; i < contents.count; ++i)
        checkRecord(contents.records[static_cast<size_t>(i)]);
}

FretEntry frets[kNumFrets];

/** Lays out the stored slots of frets 0 to lastFret back to back; the file bytes they take. */
int64_t layOutSlots(int32_t firstSetLength, int32_t otherLength, int lastFret)
{
    int64_t position = 1;
    for (int f = 0; f <= lastFret; ++f)
        for (int i = 0; i < kStoredSlotsPerFret; ++i)
        {
            auto& slot = frets[f].slots[kStoredSlots[i]];
            slot.offset = position;
            slot.length = i < 3 ? firstSetLength : otherLength;
            position += slot.length > 0 ? slot.length : 1;
        }
    return 2 * DataFormat::kBlockBytes + DataFormat::kSampleFileGapBytes + 4 * position;
}

void fuzzSamples(DataFileReader& reader, int firstFret, int lastFret)
{
    const SlotPublisher publish = [](SampleSlot& slot, std::shared_ptr<float[]> samples, int64_t length)
    {
        slot.samples = std::move(samples);
        slot.loadedLength = length;
    };
    readStringSamples(reader, frets, firstFret, lastFret, publish);

    // Whatever was loaded is fully readable.
    volatile float sum = 0;
    for (int f = 0; f <= lastFret; ++f)
        for (const auto& slot : frets[f].slots)
            if (slot.samples != nullptr)
            {
                if (slot.loadedLength != slot.length)
                    __builtin_trap();
                for (int64_t n = 0; n < slot.loadedLength; n += 97)
                    sum = sum + slot.samples[n];
                if (slot.loadedLength > 0)
                    sum = sum + slot.samples[slot.loadedLength - 1];
            }
    for (int f = 0; f <= lastFret; ++f)
        for (int i = 0; i < kStoredSlotsPerFret; ++i)
            frets[f].slots[kStoredSlots[i]] = SampleSlot();
}

/** The input followed by zero bytes up to `size`; the buffer is reused between inputs. */
const uint8_t* padded(const uint8_t* data, size_t size, size_t paddedSize)
{
    static std::vector<uint8_t> buffer;
    static size_t dirty = 0;
    if (buffer.size() < paddedSize)
        buffer.resize(paddedSize);
    std::memcpy(buffer.data(), data, size);
    if (dirty > size)
        std::memset(buffer.data() + size, 0, dirty - size);
    dirty = size;
    return buffer.data();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool samples = (data[0] & 1) != 0;
    const bool pad = (data[0] & 2) != 0;
    ++data;
    --size;

    int firstFret = 0, lastFret = 0;
    size_t fileBytes = kPaddedRecordBytes;
    if (samples)
    {
        if (size < 10)
            return 0;
        const int32_t firstSetLength = readLE32(data) % (kMaxSlotLength + 1);
        const int32_t otherLength = readLE32(data + 4) % (kMaxSlotLength + 1);
        lastFret = data[8] % kNumFrets;
        firstFret = data[9] % (lastFret + 1);
        data += 10;
        size -= 10;
        fileBytes =
            static_cast<size_t>(std::min<int64_t>(layOutSlots(firstSetLength, otherLength, lastFret), kMaxPaddedBytes));
    }

    if (pad && size < fileBytes)
    {
        data = padded(data, size, fileBytes);
        size = fileBytes;
    }
    DataFileReader reader(data, size);
    if (samples)
        fuzzSamples(reader, firstFret, lastFret);
    else if (pad)
        fuzzRecord(reader);
    else
        fuzzIndex(reader);
    return 0;
}
