/*
 * Tests DataFileCheck against the tiny generated instrument. File 0 is the index, files 1 to 7
 * hold samples and 1000 is the version marker. The whole instrument must count as complete, and
 * the size of each sample file must equal the byte count the index gives for it. Each damage case
 * works on a fresh copy: it checks the copy whole, damages one file, and then asks again about one
 * file number.
 */
#include "processor/DataFileCheck.h"

#include "tests/support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// For example, n = 3 gives "Instrument.3.SorvaneData" inside the folder.
juce::File dataFile(const juce::File& folder, int n)
{
    return folder.getChildFile("Instrument." + juce::String(n) + ".SorvaneData");
}

// A negative delta cuts bytes off the end. A positive delta pads the end with zero bytes, because
// setSize is asked to zero new memory.
void resize(const juce::File& f, int64_t delta)
{
    juce::MemoryBlock data;
    f.loadFileAsData(data);
    data.setSize((size_t) ((int64_t) data.getSize() + delta), true);
    f.replaceWithData(data.getData(), data.getSize());
}

// Overwrites four bytes at the given position in host byte order and leaves the file's length
// unchanged.
void putInt32(const juce::File& f, int64_t position, int32_t value)
{
    juce::MemoryBlock data;
    f.loadFileAsData(data);
    data.copyFrom(&value, (size_t) position, 4);
    f.replaceWithData(data.getData(), data.getSize());
}
} // namespace

TEST(DataFileCheck, GeneratedInstrumentIsCompleteAndExactlyAsLongAsItsIndexSays)
{
    const auto folder = InstrumentFixture::tinyInstrumentFolder();
    ASSERT_TRUE(folder.isNotEmpty());
    // This covers file numbers 0 to 7 and the version marker 1000.
    for (int n : { 0, 1, 2, 3, 4, 5, 6, 7, 1000 })
        EXPECT_TRUE(DataFileCheck::isComplete(folder, n)) << n;
    // Sample s is held in file s + 1, because file 0 is the index.
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(DataFileCheck::expectedSampleFileBytes(folder, s), dataFile(juce::File(folder), s + 1).getSize())
            << s;
}

TEST(DataFileCheck, DamagedFilesAreIncomplete)
{
    struct Case
    {
        int fileIndex;
        std::function<void(const juce::File&)> damage;
        bool complete;
        const char* why;
    };
    // Each case names the file number to check afterwards, the damage, and whether that file
    // should still count as complete.
    const Case cases[] = {
        { 3, [](const juce::File& d) { resize(dataFile(d, 3), -4); }, false, "one float missing at the end" },
        { 3, [](const juce::File& d) { resize(dataFile(d, 3), 64); }, true, "trailing bytes are never read: harmless" },
        { 0, [](const juce::File& d) { resize(dataFile(d, 0), -1); }, false, "an index cut short" },
        { 0, [](const juce::File& d) { putInt32(dataFile(d, 0), 2048, 0); }, false, "an index without records" },
        { 0, [](const juce::File& d) { putInt32(dataFile(d, 0), 2048, 1000000); }, false, "an absurd record count" },
        { 0, [](const juce::File& d) { putInt32(dataFile(d, 0), 2052, -5); }, false, "a negative name length" },
        { 2, [](const juce::File& d) { dataFile(d, 0).deleteFile(); }, false,
          "a sample file cannot be judged without its index" },
        { 2, [](const juce::File& d) { putInt32(dataFile(d, 0), 2048, 0); }, false,
          "nor against an index spoilt since" },
        { 2, [](const juce::File& d) { dataFile(d, 4).copyFileTo(dataFile(d, 0)); }, false,
          "nor against another file put in its place" },
        { 1000, [](const juce::File& d) { d.getChildFile("v.105.SorvaneData").deleteFile(); }, false,
          "no version marker" },
        { 8, [](const juce::File&) {}, false, "not a data file number" },
    };
    for (const auto& c : cases)
    {
        // A new folder for each case keeps one case's damage from reaching the next.
        const auto folder = InstrumentFixture::makeTemporaryFolder("check");
        ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
        // isComplete is given the folder as a path string ending in a slash.
        const auto text = folder.getFullPathName() + "/";
        // Checked whole first, as a download checks each file it fetched: what was read of the
        // index then must not hide the damage done since.
        for (int n : { 0, 1, 2, 3, 4, 5, 6, 7, 1000 })
            ASSERT_TRUE(DataFileCheck::isComplete(text, n)) << n;
        c.damage(folder);
        // Cases that damage the index and then check sample file 2 show that a file already
        // checked is judged again from the index as it is now.
        EXPECT_EQ(DataFileCheck::isComplete(text, c.fileIndex), c.complete) << c.why;
    }
}
