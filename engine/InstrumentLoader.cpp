#include "engine/InstrumentLoader.h"

#include "engine/NoteTable.h"
#include "engine/Scrambler.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <new>

static_assert(kMaxRecords == kMaxInstruments, "a record beyond the enable flags could never be used");

namespace
{
bool readTextField(DataFileReader& reader, char (&field)[kTextFieldBytes], DataFormat::Key key)
{
    int32_t length = 0;
    if (! reader.readInt32(length))
        return false;
    // Refused rather than cut: the field must keep its terminating NUL.
    if (length < 0 || length > kTextFieldBytes - 1)
        return false;
    if (! reader.read(field, length))
        return false;
    scrambleBytes(reinterpret_cast<uint8_t*>(field), static_cast<size_t>(length), key);
    field[length] = 0;
    return true;
}

bool readFret(DataFileReader& reader, FretEntry& fret)
{
    for (int i = 0; i < kStoredSlotsPerFret; ++i)
    {
        auto& slot = fret.slots[kStoredSlots[i]];
        int32_t offset = 0, length = 0;
        if (! reader.readInt32(offset) || ! reader.readInt32(length))
            return false;
        if (offset < 0 || length < 0)
            return false;
        if (! reader.read(slot.label, kLabelBytes))
            return false;
        scrambleBytes(reinterpret_cast<uint8_t*>(slot.label), kLabelBytes, DataFormat::slotLabelKey(i));
        slot.offset = offset;
        slot.length = length;
    }
    return true;
}

bool readRecord(DataFileReader& reader, InstrumentRecord& record)
{
    if (! readTextField(reader, record.name, DataFormat::kNameKey)
        || ! readTextField(reader, record.path, DataFormat::kPathKey)
        || ! reader.readInt32(record.value))
        return false;

    for (int s = 0; s < kNumStrings; ++s)
    {
        for (int f = 0; f < kNumFrets; ++f)
        {
            auto& fret = record.frets[s][f];
            getNeckDisplayPosition(s, f, fret.x, fret.y);
            fret.stringNumberUnused = s;
            fret.stringNumber = s;
            fret.fretNumber = f;
            if (! readFret(reader, fret))
                return false;
        }
    }
    return true;
}

void toHostOrder(float* samples, int64_t count) noexcept
{
#if JUCE_BIG_ENDIAN
    auto* words = reinterpret_cast<uint32_t*>(samples);
    for (int64_t i = 0; i < count; ++i)
        words[i] = juce::ByteOrder::swap(words[i]);
#else
    juce::ignoreUnused(samples, count);
#endif
}
} // namespace

bool readInstrumentIndex(FILE* file, IndexContents& contents)
{
    contents = {};
    DataFileReader reader(file);
    DataFileHeader header;
    if (! reader.isOk() || ! readDataFileHeader(reader, header))
        return false;

    int32_t count = 0;
    if (! reader.readInt32(count))
        return false;
    // A count is believed only as far as the file can hold that many records, so a
    // corrupt count can never ask for a huge allocation.
    if (count < 1 || count > kMaxRecords || count > reader.remaining() / DataFormat::kMinIndexRecordBytes)
        return false;

    std::unique_ptr<InstrumentRecord[]> records(new (std::nothrow) InstrumentRecord[static_cast<size_t>(count)]());
    if (records == nullptr)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (! readRecord(reader, records[static_cast<size_t>(i)]))
            return false;

    contents.records = std::move(records);
    contents.count = count;
    return true;
}

SlotReadResult readSampleSlot(DataFileReader& reader, SampleSlot& slot, const SlotPublisher& publish)
{
    if (slot.offset == 0)
        return SlotReadResult::skipped;
    if (slot.offset < 0 || slot.length < 0 || slot.length > reader.remaining() / 4)
        return SlotReadResult::failed;

    const int64_t bytes = slot.length * 4;
    if (slot.samples != nullptr)
        return reader.skip(bytes) ? SlotReadResult::discarded : SlotReadResult::failed;

    std::unique_ptr<float[]> samples(new (std::nothrow) float[static_cast<size_t>(std::max<int64_t>(slot.length, 1))]);
    if (samples == nullptr || ! reader.read(samples.get(), bytes))
        return SlotReadResult::failed;

    if (slot.length > DataFormat::kScrambleMinLength)
        scrambleBytes(reinterpret_cast<uint8_t*>(samples.get()) + DataFormat::kScrambleFirstByte,
                      static_cast<size_t>(DataFormat::kScrambleByteCount), DataFormat::kSampleKey);
    toHostOrder(samples.get(), slot.length);

    publish(slot, std::move(samples), slot.length);
    return SlotReadResult::loaded;
}

bool readStringSamples(FILE* file, FretEntry (&frets)[kNumFrets], int firstFret, int lastFret,
                       const SlotPublisher& publish)
{
    if (firstFret < 0 || lastFret < firstFret || lastFret >= kNumFrets)
        return false;

    DataFileReader reader(file);
    DataFileHeader header;
    if (! reader.isOk() || ! readDataFileHeader(reader, header) || ! header.isValid())
        return false;

    const int64_t firstOffset = std::max<int64_t>(0, frets[firstFret].slots[0].offset);
    if (firstOffset > reader.size() / 4
        || ! reader.seekTo(header.length + DataFormat::kSampleFileGapBytes + 4 * firstOffset))
        return false;

    for (int f = firstFret; f <= lastFret; ++f)
        for (int i = 0; i < kStoredSlotsPerFret; ++i)
            if (readSampleSlot(reader, frets[f].slots[kStoredSlots[i]], publish) == SlotReadResult::failed)
                return false;
    return true;
}
