#pragma once

#include "engine/DataFileReader.h"
#include "engine/InstrumentData.h"

#include <cstdio>
#include <functional>
#include <memory>

// The readers of the index and sample files, free of the sound object so that they
// can be exercised on their own. Every count, length and offset is checked against
// its field and against the bytes the file holds before anything is allocated.

/** The records of an index file. */
struct IndexContents
{
    std::unique_ptr<InstrumentRecord[]> records;
    int32_t count = 0;
};

/** Reads a whole index file from the stream's start; false, with no records, for a
    malformed or truncated file. The count is limited to kMaxRecords. */
bool readInstrumentIndex(FILE* file, IndexContents& contents);
/** The same from a reader at the file's start (a stream or bytes in memory). */
bool readInstrumentIndex(DataFileReader& reader, IndexContents& contents);
constexpr int32_t kMaxRecords = 100;

/** Reads one instrument record at the reader's position into `record` (whose sample arrays
    stay as they are); false when the file ends early or a field is impossible. */
bool readIndexRecord(DataFileReader& reader, InstrumentRecord& record);

/** Hands over a slot's samples once they are read and descrambled. */
using SlotPublisher = std::function<void(SampleSlot& slot, std::shared_ptr<float[]> samples, int64_t length)>;

enum class SlotReadResult
{
    skipped,   // no data in the file
    discarded, // already loaded: the file position moved past its data
    loaded,
    failed // the file ends too early or the slot's fields are impossible
};

/** Reads one slot's samples at the reader's position into memory of its own. */
SlotReadResult readSampleSlot(DataFileReader& reader, SampleSlot& slot, const SlotPublisher& publish);

class SampleArena;
/** The same, taking the slot's memory from the arena while it has room. */
SlotReadResult readSampleSlot(DataFileReader& reader, SampleSlot& slot, const SlotPublisher& publish,
                              SampleArena& arena);

/** Loads frets a to b of one string from a sample file read from its start: checks its
    header, moves to fret a's first slot and reads the stored slots in order. False when
    the file is skipped or ends early; slots read before that stay loaded. */
bool readStringSamples(FILE* file, FretEntry (&frets)[kNumFrets], int firstFret, int lastFret,
                       const SlotPublisher& publish);
/** The same from a reader at the file's start (a stream or bytes in memory). */
bool readStringSamples(DataFileReader& reader, FretEntry (&frets)[kNumFrets], int firstFret, int lastFret,
                       const SlotPublisher& publish);
