/*
 * Checks the embedded artwork catalogue against a fixed table of expected images. For each entry
 * it reads the PNG header bytes for width, height, 8-bit depth and RGBA colour type, then decodes
 * the image and compares its size; frames must divide the height evenly. The catalogue's names
 * must be exactly the table's names, and unknown names give no data. A final test runs the artwork
 * generator into a temporary folder and requires every embedded file to equal its freshly written
 * file byte for byte.
 */
#include "resources/ArtworkImages.h"
#include "tests/support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Frames are stacked vertically, so the frame height is height / frames; knob.png is 6464 / 101 =
// 64.
struct ImageRow
{
    const char* name;
    int width, height, frames;
};

// The editor's images: pixel size and frames stacked vertically.
const ImageRow images[] = {
    { "editor_background.png", 2500, 1100, 1 },
    { "number_caps.png", 60, 2626, 101 },
    { "track_orange.png", 8, 181, 1 },
    { "track_cyan.png", 8, 181, 1 },
    { "cover_upper.png", 9, 184, 1 },
    { "cover_lower.png", 9, 104, 1 },
    { "gain_thumb.png", 13, 24, 1 },
    { "velocity_cap_dim.png", 53, 79, 1 },
    { "velocity_cap_lit.png", 53, 79, 1 },
    { "neck_caps.png", 34, 6464, 101 },
    { "mix_caps.png", 34, 6464, 101 },
    { "knob.png", 64, 6464, 101 },
    { "knob_large.png", 96, 9696, 101 },
    { "knob_five.png", 86, 440, 5 },
    { "fine_labels.png", 60, 6060, 101 },
    { "toggle_latch_on.png", 34, 31, 1 },
    { "toggle_mute_on.png", 91, 146, 1 },
    { "toggle_pick_on.png", 84, 95, 1 },
    { "toggle_audition_on.png", 234, 96, 1 },
    { "keys_white.png", 236, 304, 8 },
    { "key_black.png", 180, 22, 1 },
    { "dot_off.png", 43, 43, 1 },
    { "dot_on.png", 43, 43, 1 },
    { "meter_lit.png", 17, 193, 1 },
    { "meter_unlit.png", 17, 193, 1 },
    { "midi_page.png", 2498, 1050, 1 },
    { "octave_headstock.png", 337, 224, 1 },
    { "learn_lit.png", 24, 20, 1 },
    { "download_offer.png", 2500, 1050, 1 },
    { "download_progress.png", 2500, 1050, 1 },
    { "download_failed.png", 2500, 1050, 1 },
    { "update_notice.png", 2500, 1050, 1 },
    { "consent_full.png", 2500, 1050, 1 },
    { "consent_basic.png", 2500, 1050, 1 },
    { "help_markers.png", 2171, 992, 1 },
    { "help_bubble_00.png", 444, 394, 1 },
    { "help_bubble_01.png", 1490, 349, 1 },
    { "help_bubble_02.png", 812, 578, 1 },
    { "help_bubble_03.png", 538, 306, 1 },
    { "help_bubble_04.png", 1534, 286, 1 },
    { "help_bubble_05.png", 1066, 369, 1 },
    { "help_bubble_06.png", 1490, 349, 1 },
    { "help_bubble_07.png", 646, 424, 1 },
    { "help_bubble_08.png", 734, 492, 1 },
    { "help_bubble_09.png", 596, 265, 1 },
    { "help_bubble_10.png", 922, 471, 1 },
    { "help_bubble_11.png", 782, 448, 1 },
    { "help_bubble_12.png", 528, 279, 1 },
    { "help_bubble_13.png", 1078, 380, 1 },
    { "help_bubble_14.png", 1418, 258, 1 },
    { "help_bubble_15.png", 962, 388, 1 },
    { "help_bubble_16.png", 582, 531, 1 },
    { "help_bubble_17.png", 634, 183, 1 },
    { "help_bubble_18.png", 945, 406, 1 },
    { "help_bubble_19.png", 922, 268, 1 },
    { "help_bubble_20.png", 922, 307, 1 },
    { "help_bubble_21.png", 1143, 731, 1 },
    { "help_bubble_22.png", 1066, 369, 1 },
    { "help_bubble_23.png", 922, 297, 1 },
    { "logo_lit.png", 242, 40, 1 },
    { "help_lit.png", 40, 40, 1 },
};

// PNG stores header integers most significant byte first; bytes 00 00 09 C4 give 9·256 + 196 =
// 2500.
uint32_t bigEndian(const uint8_t* p)
{
    return (uint32_t) p[0] << 24 | (uint32_t) p[1] << 16 | (uint32_t) p[2] << 8 | p[3];
}
} // namespace

TEST(ArtworkImages, EveryImageIsAn8BitRgbaPngOfItsSizeAndFrames)
{
    juce::StringArray expectedNames;
    for (const auto& row : images)
    {
        SCOPED_TRACE(row.name);
        expectedNames.add(row.name);
        int size = 0;
        const auto* data = static_cast<const uint8_t*>(ArtworkImages::getData(row.name, size));
        ASSERT_NE(data, nullptr);
        // A signature plus a whole IHDR chunk takes 8 + 4 + 4 + 13 + 4 = 33 bytes, so the header
        // reads at offsets 12 to 25 stay in bounds.
        ASSERT_GT(size, 33);
        // IHDR: width, height, bit depth 8, colour type 6 (RGB with alpha).
        EXPECT_EQ(std::memcmp(data + 12, "IHDR", 4), 0);
        EXPECT_EQ(bigEndian(data + 16), (uint32_t) row.width);
        EXPECT_EQ(bigEndian(data + 20), (uint32_t) row.height);
        EXPECT_EQ(data[24], 8);
        EXPECT_EQ(data[25], 6);

        const auto image = ArtworkImages::get(row.name);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), row.width);
        EXPECT_EQ(image.getHeight(), row.height);
        EXPECT_EQ(row.height % row.frames, 0) << "frames must be equal";
        if (row.frames > 1)
        {
            EXPECT_GE(row.height, row.width) << "strips are stacked along the longer side";
        }
    }
    // With no duplicates in the table, equal counts plus every expected name present mean the
    // catalogue holds nothing beyond the table.
    EXPECT_EQ(ArtworkImages::names().size(), expectedNames.size());
    for (const auto& name : expectedNames)
        EXPECT_TRUE(ArtworkImages::names().contains(name)) << name;
}

TEST(ArtworkImages, UnknownNamesGiveNothing)
{
    // size starts non-zero so the test shows getData resets it to 0 for an unknown name.
    int size = 123;
    EXPECT_EQ(ArtworkImages::getData("no_such.png", size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(ArtworkImages::getData(nullptr, size), nullptr);
    EXPECT_FALSE(ArtworkImages::get("no_such.png").isValid());
}

TEST(ArtworkImages, EmbeddedBytesEqualAFreshGeneratorRun)
{
    // A stale embedding or a picture that depends on anything but the generator's code fails here.
    const auto folder = InstrumentFixture::createUniqueTemporaryFolder("tamsel-artwork");
    ASSERT_TRUE(folder.isDirectory());
    juce::ChildProcess generator;
    ASSERT_TRUE(
        generator.start(juce::StringArray { TAMSEL_ARTWORK_GENERATOR_PATH, "--output", folder.getFullPathName() },
                        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const auto output = generator.readAllProcessOutput();
    // The timeout is 600000 milliseconds; the captured output is shown if the generator exits with
    // a non-zero code.
    ASSERT_TRUE(generator.waitForProcessToFinish(600000));
    ASSERT_EQ(generator.getExitCode(), 0u) << output;

    const auto written = folder.findChildFiles(juce::File::findFiles, false, "*.png");
    // The generator must write exactly as many PNGs as are embedded, so it can produce no extra
    // image.
    EXPECT_EQ(written.size(), ArtworkImages::names().size());
    for (const auto& name : ArtworkImages::names())
    {
        juce::MemoryBlock fresh;
        ASSERT_TRUE(folder.getChildFile(name).loadFileAsData(fresh)) << name;
        int size = 0;
        const void* embedded = ArtworkImages::getData(name.toRawUTF8(), size);
        // The bytes must match exactly, not just decode to the same pixels.
        EXPECT_TRUE(fresh.matches(embedded, (size_t) size)) << name;
    }
    folder.deleteRecursively();
}
