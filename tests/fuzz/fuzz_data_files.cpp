// Feeds arbitrary bytes to the index and sample-file readers.
//
// Input: one mode byte, then
//   mode even: an index file;
//   mode odd:  int32 length of slots 0-2, int32 length of the other slots, one byte for the last
//              fret (mod 25), then a sample file read as one string's data with that layout.
// A seed corpus is made from the tiny generated instrument (tools/run-tests.sh).

#include "engine/DataFileReader.h"
#include "engine/InstrumentLoader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
int32_t readLE32(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void fuzzIndex(FILE* file)
{
    IndexContents contents;
    if (! readInstrumentIndex(file, contents))
    {
        if (contents.records != nullptr || contents.count != 0)
            __builtin_trap(); // a failed read must hand back nothing
        return;
    }
    if (contents.count < 1 || contents.count > kMaxRecords)
        __builtin_trap();
    for (int32_t i = 0; i < contents.count; ++i)
    {
        const auto& r = contents.records[static_cast<size_t>(i)];
        if (strnlen(r.name, sizeof(r.name)) >= sizeof(r.name) || strnlen(r.path, sizeof(r.path)) >= sizeof(r.path))
            __builtin_trap(); // text fields always keep their NUL
        for (const auto& string : r.frets)
            for (const auto& fret : string)
                for (const auto& slot : fret.slots)
                    if (slot.offset < 0 || slot.length < 0)
                        __builtin_trap();
    }
}

FretEntry frets[kNumFrets];

void fuzzSamples(FILE* file, int32_t firstSetLength, int32_t otherLength, int lastFret)
{
    for (auto& fret : frets)
        for (auto& slot : fret.slots)
            slot = SampleSlot();
    int64_t position = 1;
    for (int f = 0; f <= lastFret; ++f)
        for (int i = 0; i < kStoredSlotsPerFret; ++i)
        {
            auto& slot = frets[f].slots[kStoredSlots[i]];
            slot.offset = position;
            slot.length = i < 3 ? firstSetLength : otherLength;
            position += slot.length > 0 ? slot.length : 1;
        }

    const SlotPublisher publish = [](SampleSlot& slot, std::unique_ptr<float[]> samples, int64_t length) {
        slot.samples = std::move(samples);
        slot.loadedLength = length;
    };
    readStringSamples(file, frets, 0, lastFret, publish);

    // Whatever was loaded is fully readable.
    volatile float sum = 0;
    for (const auto& fret : frets)
        for (const auto& slot : fret.slots)
            if (slot.samples != nullptr)
            {
                if (slot.loadedLength != slot.length)
                    __builtin_trap();
                for (int64_t n = 0; n < slot.loadedLength; n += 97)
                    sum = sum + slot.samples[n];
            }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool samples = (data[0] & 1) != 0;
    ++data;
    --size;

    int32_t firstSetLength = 0, otherLength = 0;
    int lastFret = 0;
    if (samples)
    {
        if (size < 9)
            return 0;
        firstSetLength = readLE32(data);
        otherLength = readLE32(data + 4);
        lastFret = data[8] % kNumFrets;
        data += 9;
        size -= 9;
    }
    if (size == 0)
        return 0;

    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr)
        return 0;
    if (samples)
        fuzzSamples(file, firstSetLength, otherLength, lastFret);
    else
        fuzzIndex(file);
    std::fclose(file);
    return 0;
}
