/*
 * Reads the index file into instrument records and later loads one string's sample data into their
 * slots. readInstrumentIndex checks the header and record count, then readIndexRecord fills each
 * record's descrambled name, path and value and, for every string and fret, its display position
 * and the 30 stored slots' offsets, lengths and labels. readStringSamples seeks to a fret range's
 * first sample, sizes one SampleArena for the slots still unloaded and reads each slot through
 * readSampleSlot, which checks, reads, descrambles, fixes byte order and hands the samples to the
 * caller's publisher. The scramble pads are built once on first use and shared.
 */
#include "engine/InstrumentLoader.h"

#include "engine/NoteTable.h"
#include "engine/SampleArena.h"
#include "engine/Scrambler.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

static_assert(kMaxRecords == kMaxInstruments, "a record beyond the enable flags could never be used");

namespace
{
const ScramblePad& namePad()
{
    static const ScramblePad pad(DataFormat::kNameKey, kTextFieldBytes);
    return pad;
}

const ScramblePad& pathPad()
{
    static const ScramblePad pad(DataFormat::kPathKey, kTextFieldBytes);
    return pad;
}

const ScramblePad& labelPad(int storedIndex)
{
    // One pad per stored slot index, all built together on the first call; storedIndex must be 0
    // to 29, as the vector is indexed without a check.
    static const std::vector<ScramblePad> pads = []
    {
        std::vector<ScramblePad> made;
        made.reserve(kStoredSlotsPerFret);
        for (int i = 0; i < kStoredSlotsPerFret; ++i)
            made.emplace_back(DataFormat::slotLabelKey(i), kLabelBytes);
        return made;
    }();
    return pads[static_cast<size_t>(storedIndex)];
}

const ScramblePad& samplePad()
{
    static const ScramblePad pad(DataFormat::kSampleKey, DataFormat::kScrambleByteCount);
    return pad;
}

// A text field is an int32 length followed by that many scrambled bytes; only those bytes are
// descrambled.
bool readTextField(DataFileReader& reader, char (&field)[kTextFieldBytes], const ScramblePad& pad)
{
    int32_t length = 0;
    if (! reader.readInt32(length))
        return false;
    // Refused rather than cut: the field must keep its terminating NUL.
    if (length < 0 || length > kTextFieldBytes - 1)
        return false;
    if (! reader.read(field, length))
        return false;
    pad.apply(reinterpret_cast<uint8_t*>(field), static_cast<size_t>(length));
    // The length is at most 1023, so the NUL lands inside the field: length 1023 writes it to the
    // last byte, field[1023].
    field[length] = 0;
    return true;
}

int32_t int32At(const uint8_t* p) noexcept
{
    // Four little-endian bytes read as signed, so a value with its top bit set comes out negative
    // and readFret refuses it.
    return static_cast<int32_t>(juce::ByteOrder::littleEndianInt(p));
}

/** A fret's 30 stored slots are read in one piece and taken apart from there. */
bool readFret(DataFileReader& reader, FretEntry& fret)
{
    // Each stored entry holds its offset at byte 0, its length at byte 4 and its label from byte
    // 8.
    uint8_t bytes[kStoredSlotsPerFret * DataFormat::kIndexSlotBytes];
    if (! reader.read(bytes, sizeof(bytes)))
        return false;
    const uint8_t* p = bytes;
    for (int i = 0; i < kStoredSlotsPerFret; ++i, p += DataFormat::kIndexSlotBytes)
    {
        // Stored entry i goes to slot kStoredSlots[i]; slots not in the table keep whatever they
        // held.
        auto& slot = fret.slots[kStoredSlots[i]];
        const int32_t offset = int32At(p);
        const int32_t length = int32At(p + 4);
        // A refused entry ends the fret, but the entries before it have already been written.
        if (offset < 0 || length < 0)
            return false;
        std::memcpy(slot.label, p + 8, kLabelBytes);
        labelPad(i).apply(reinterpret_cast<uint8_t*>(slot.label), kLabelBytes);
        slot.offset = offset;
        slot.length = length;
    }
    return true;
}

// Only on a big-endian host are each sample's four bytes swapped in place; elsewhere the file's
// order is used as it is.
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

bool readIndexRecord(DataFileReader& reader, InstrumentRecord& record)
{
    if (! readTextField(reader, record.name, namePad()) || ! readTextField(reader, record.path, pathPad())
        || ! reader.readInt32(record.value))
        return false;

    for (int s = 0; s < kNumStrings; ++s)
    {
        for (int f = 0; f < kNumFrets; ++f)
        {
            auto& fret = record.frets[s][f];
            // The position is set from s and f before the fret's bytes are read, so a record
            // stopped early still has these fields for the frets it reached.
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

bool readInstrumentIndex(FILE* file, IndexContents& contents)
{
    DataFileReader reader(file);
    return readInstrumentIndex(reader, contents);
}

bool readInstrumentIndex(DataFileReader& reader, IndexContents& contents)
{
    // Cleared first, so any false return leaves no records behind.
    contents = {};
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

    // The trailing () value-initializes every record, and nothrow turns a failed allocation into a
    // null pointer and a false return instead of an exception.
    std::unique_ptr<InstrumentRecord[]> records(new (std::nothrow) InstrumentRecord[static_cast<size_t>(count)]());
    if (records == nullptr)
        return false;
    // On a failing record the unique_ptr frees all records on return and contents stays empty.
    for (int32_t i = 0; i < count; ++i)
        if (! readIndexRecord(reader, records[static_cast<size_t>(i)]))
            return false;

    contents.records = std::move(records);
    contents.count = count;
    return true;
}

namespace
{
/** The checks every slot passes before its memory is found: skipped, discarded or failed end
    the slot; `loaded` means its samples are to be read. */
SlotReadResult checkSlot(DataFileReader& reader, const SampleSlot& slot)
{
    // An offset of 0 means the slot has no data in the file and its bytes are not skipped.
    if (slot.offset == 0)
        return SlotReadResult::skipped;
    // Each sample is 4 bytes, so with 400 bytes left a slot may hold at most 100 samples.
    if (slot.offset < 0 || slot.length < 0 || slot.length > reader.remaining() / 4)
        return SlotReadResult::failed;
    // An already loaded slot still has its bytes skipped, keeping the reader in step for the next
    // slot.
    if (slot.samples != nullptr)
        return reader.skip(slot.length * 4) ? SlotReadResult::discarded : SlotReadResult::failed;
    return SlotReadResult::loaded;
}

/** Reads a checked slot into `samples` (room for its length), descrambles it and hands it over. */
SlotReadResult readSlotInto(DataFileReader& reader, SampleSlot& slot, const SlotPublisher& publish,
                            std::shared_ptr<float[]> samples)
{
    if (samples == nullptr || ! reader.read(samples.get(), slot.length * 4))
        return SlotReadResult::failed;
    // Only slots longer than kScrambleMinLength are descrambled, and only over the fixed byte
    // range starting at kScrambleFirstByte.
    if (slot.length > DataFormat::kScrambleMinLength)
        samplePad().apply(reinterpret_cast<uint8_t*>(samples.get()) + DataFormat::kScrambleFirstByte,
                          static_cast<size_t>(DataFormat::kScrambleByteCount));
    // Byte order is fixed after descrambling, as the pad works on the bytes as the file holds
    // them.
    toHostOrder(samples.get(), slot.length);
    // The slot's fields are not changed here; storing the samples is left to the publisher.
    publish(slot, std::move(samples), slot.length);
    return SlotReadResult::loaded;
}
} // namespace

SlotReadResult readSampleSlot(DataFileReader& reader, SampleSlot& slot, const SlotPublisher& publish)
{
    const auto checked = checkSlot(reader, slot);
    if (checked != SlotReadResult::loaded)
        return checked;
    // A zero-length slot still takes one float.
    SampleArena own(std::max<int64_t>(slot.length, 1));
    return readSlotInto(reader, slot, publish, own.take(std::max<int64_t>(slot.length, 1)));
}

SlotReadResult readSampleSlot(DataFileReader& reader, SampleSlot& slot, const SlotPublisher& publish,
                              SampleArena& arena)
{
    const auto checked = checkSlot(reader, slot);
    if (checked != SlotReadResult::loaded)
        return checked;
    const auto floats = std::max<int64_t>(slot.length, 1);
    auto samples = arena.take(floats);
    if (samples == nullptr)
        samples = SampleArena(floats).take(floats); // the arena is used up: memory of the slot's own
    return readSlotInto(reader, slot, publish, std::move(samples));
}

namespace
{
/** Floats the slots of frets a to b still need, but no more than the rest of the file holds:
    the fields in the index can never ask for more memory than the file could fill. */
int64_t floatsToLoad(const FretEntry (&frets)[kNumFrets], int firstFret, int lastFret, int64_t limit) noexcept
{
    int64_t total = 0;
    for (int f = firstFret; f <= lastFret; ++f)
        for (int i = 0; i < kStoredSlotsPerFret; ++i)
        {
            const auto& slot = frets[f].slots[kStoredSlots[i]];
            // An empty slot still takes one float, as readSampleSlot asks for.
            if (slot.offset != 0 && slot.samples == nullptr && slot.length >= 0)
                total += std::min(std::max<int64_t>(slot.length, 1), limit);
            if (total >= limit)
                return limit;
        }
    return total;
}
} // namespace

bool readStringSamples(FILE* file, FretEntry (&frets)[kNumFrets], int firstFret, int lastFret,
                       const SlotPublisher& publish)
{
    DataFileReader reader(file);
    return readStringSamples(reader, frets, firstFret, lastFret, publish);
}

bool readStringSamples(DataFileReader& reader, FretEntry (&frets)[kNumFrets], int firstFret, int lastFret,
                       const SlotPublisher& publish)
{
    if (firstFret < 0 || lastFret < firstFret || lastFret >= kNumFrets)
        return false;

    DataFileHeader header;
    if (! reader.isOk() || ! readDataFileHeader(reader, header) || ! header.isValid())
        return false;

    // The first stored slot of fret a gives the start; keeping its offset at most a quarter of the
    // file size keeps 4 * offset within the file size.
    const int64_t firstOffset = std::max<int64_t>(0, frets[firstFret].slots[0].offset);
    if (firstOffset > reader.size() / 4
        || ! reader.seekTo(header.length + DataFormat::kSampleFileGapBytes + 4 * firstOffset))
        return false;

    // Sized once for the whole range, capped at the floats the rest of the file can hold.
    SampleArena arena(floatsToLoad(frets, firstFret, lastFret, reader.remaining() / 4));
    // Skipped and discarded slots let the loop go on; only a failed slot ends it.
    for (int f = firstFret; f <= lastFret; ++f)
        for (int i = 0; i < kStoredSlotsPerFret; ++i)
            if (readSampleSlot(reader, frets[f].slots[kStoredSlots[i]], publish, arena) == SlotReadResult::failed)
                return false;
    return true;
}
