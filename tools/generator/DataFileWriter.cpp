/*
 * Writes the instrument's data files byte by byte through stdio streams. writeIndexFile stores the
 * two header blocks, the name and path fields and a table of offset, length and label for every
 * stored slot. writeSampleFile renders each used slot's recording set with renderSet and appends
 * its three signals. Integers are written as little-endian 32-bit values, and text and labels are
 * scrambled with the keys from DataFormat. The layout and keys come from DataFormat, which is
 * shared with the reader.
 */
#include "DataFileWriter.h"

#include "engine/DataFormat.h"
#include "engine/Scrambler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The deleter lets FilePtr close the stream on every return path, early failures included.
struct FileCloser
{
    void operator()(FILE* f) const noexcept { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

FilePtr openForWriting(const juce::File& file)
{
    // Creates a missing parent folder first; "wb" truncates an existing file, and the 1 MB buffer
    // batches the many small writes.
    file.getParentDirectory().createDirectory();
    FilePtr f(std::fopen(file.getFullPathName().toRawUTF8(), "wb"));
    if (f != nullptr)
        std::setvbuf(f.get(), nullptr, _IOFBF, 1 << 20);
    return f;
}

bool writeBytes(FILE* f, const void* data, size_t size)
{
    return std::fwrite(data, 1, size, f) == size;
}

// Keeps the low 32 bits in two's complement and writes them low byte first: 300 becomes 2C 01 00
// 00 and -1 becomes FF FF FF FF.
bool writeInt32(FILE* f, int64_t value)
{
    const auto v = static_cast<uint32_t>(static_cast<int32_t>(value));
    const uint8_t b[4] = { uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24) };
    return writeBytes(f, b, 4);
}

// Two blocks of kBlockBytes each, the first holding the banner and the second kBlock2Text; the
// unused tail of each block stays zero.
bool writeHeader(FILE* f)
{
    uint8_t block[DataFormat::kBlockBytes] = {};
    std::memcpy(block, DataFormat::kBanner, sizeof(DataFormat::kBanner));
    if (! writeBytes(f, block, sizeof(block)))
        return false;
    std::memset(block, 0, sizeof(block));
    std::memcpy(block, DataFormat::kBlock2Text, sizeof(DataFormat::kBlock2Text));
    return writeBytes(f, block, sizeof(block));
}

// The field is a length followed by the scrambled bytes, with no terminator; scrambling does not
// change the byte count, so the prefix is the text's length.
bool writeTextField(FILE* f, const char* text, DataFormat::Key key)
{
    std::vector<uint8_t> bytes(text, text + std::strlen(text));
    scrambleBytes(bytes.data(), bytes.size(), key);
    return writeInt32(f, static_cast<int64_t>(bytes.size())) && writeBytes(f, bytes.data(), bytes.size());
}

/** Little-endian floats with the scrambled stretch of long recordings. */
bool writeSamples(FILE* f, const std::vector<float>& samples)
{
    std::vector<uint8_t> bytes(samples.size() * 4);
    for (size_t n = 0; n < samples.size(); ++n)
    {
        uint32_t v;
        std::memcpy(&v, &samples[n], 4);
        bytes[4 * n] = uint8_t(v);
        bytes[4 * n + 1] = uint8_t(v >> 8);
        bytes[4 * n + 2] = uint8_t(v >> 16);
        bytes[4 * n + 3] = uint8_t(v >> 24);
    }
    // Only recordings longer than kScrambleMinLength samples are scrambled, over a stretch given
    // in bytes rather than samples.
    if (static_cast<int64_t>(samples.size()) > DataFormat::kScrambleMinLength)
        scrambleBytes(bytes.data() + DataFormat::kScrambleFirstByte,
                      static_cast<size_t>(DataFormat::kScrambleByteCount), DataFormat::kSampleKey);
    return writeBytes(f, bytes.data(), bytes.size());
}

// The seed depends only on string, fret and material, so a rerun renders identical samples for
// each set.
uint32_t seedOf(int stringNumber, int fret, int material)
{
    return static_cast<uint32_t>(stringNumber * 10007 + fret * 101 + material * 7 + 1);
}
} // namespace

bool writeIndexFile(const juce::File& file, const RecordingPlan& plan, const GeneratorSettings& settings)
{
    auto f = openForWriting(file);
    if (f == nullptr)
        return false;
    // The && chain stops at the first failed write and leaves ok false, which also ends the slot
    // loops below.
    bool ok = writeHeader(f.get()) && writeInt32(f.get(), 1)
        && writeTextField(f.get(), settings.tiny ? "Tamsel Test Instrument" : "Tamsel Demo Instrument",
                          DataFormat::kNameKey)
        && writeTextField(f.get(), "tamsel/demo", DataFormat::kPathKey) && writeInt32(f.get(), 1);

    for (int s = 0; s < kNumStrings && ok; ++s)
    {
        for (int fret = 0; fret < kNumFrets && ok; ++fret)
        {
            for (int i = 0; i < kStoredSlotsPerFret && ok; ++i)
            {
                const auto& slot = plan.slots[s][fret][i];
                uint8_t label[kLabelBytes] = {};
                // Empty slots (offset 0) keep an all-zero label but are still scrambled with that
                // slot's key; the copy keeps at least the label's last byte zero.
                if (slot.offset != 0)
                {
                    const auto text = labelOf(s, fret, i);
                    std::memcpy(label, text.data(), std::min(text.size(), sizeof(label) - 1));
                }
                scrambleBytes(label, sizeof(label), DataFormat::slotLabelKey(i));
                ok = writeInt32(f.get(), slot.offset) && writeInt32(f.get(), slot.length)
                    && writeBytes(f.get(), label, sizeof(label));
            }
        }
    }
    // fflush surfaces write errors still held in the buffer; FilePtr closes the file afterwards.
    return ok && std::fflush(f.get()) == 0;
}

bool writeSampleFile(const juce::File& file, int stringNumber, const RecordingPlan& plan,
                     const GeneratorSettings& settings)
{
    auto f = openForWriting(file);
    if (f == nullptr)
        return false;
    // After the header come zeroed gap bytes plus four more, and then the first sample.
    const uint8_t gapAndPadding[DataFormat::kSampleFileGapBytes + 4] = {};
    if (! writeHeader(f.get()) || ! writeBytes(f.get(), gapAndPadding, sizeof(gapAndPadding)))
        return false;

    for (int fret = 0; fret < kNumFrets; ++fret)
    {
        for (int m = 0; m < kMaterialCount; ++m)
        {
            // Each material owns three consecutive slots starting at 3 * m. Only the first slot's
            // offset and length are read, and its three signals are written back to back. The
            // bytes land in fret order, then material order.
            const auto& first = plan.slots[stringNumber][fret][3 * m];
            if (first.offset == 0)
                continue;
            const auto set = renderSet(frequencyOf(stringNumber, fret), styleOf(static_cast<Material>(m)), first.length,
                                       seedOf(stringNumber, fret, m), settings.sampleRate);
            if (! writeSamples(f.get(), set.di) || ! writeSamples(f.get(), set.micDirect)
                || ! writeSamples(f.get(), set.micAmbient))
                return false;
        }
    }
    return std::fflush(f.get()) == 0;
}

// Replaces the whole file with this one line.
bool writeVersionMarker(const juce::File& file)
{
    return file.replaceWithText("tamsel demo instrument, data format 105\n");
}
