/*
 * Checks how the sound chooses and validates its sample folder, plus the helpers
 * openFileCreatingFolder and fileExists. Most cases copy the tiny instrument fixture into a fresh
 * temporary folder and damage one file, byte or name. They then compare isValidSampleFolder,
 * setSampleFolder, getSamplesDirectory and isInstrumentInstalled against the expected table row.
 * ScopedHomeFolder swaps in a temporary home, so the default folder's contents are set by each
 * test. A new sound per case means no earlier folder can stay current.
 */
#include "engine/DataFormat.h"
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "support/InstrumentFixture.h"
#include "support/ScopedHomeFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
// Builds the path of data file n; the table damages files with indices from 0 to 7.
juce::File dataFile(const juce::File& folder, int n)
{
    return folder.getChildFile("Instrument." + juce::String(n) + ".SorvaneData");
}

/** Overwrites bytes of a file in place. */
void patchFile(const juce::File& file, int64_t position, const void* bytes, size_t size)
{
    // JUCE opens an existing file for writing positioned at its end, so without the setPosition
    // below the bytes would be appended rather than overwrite the given position.
    juce::FileOutputStream out(file);
    // A fatal assertion inside a void helper only returns from the helper, so the test goes on and
    // fails later on the validity checks.
    ASSERT_TRUE(out.openedOk());
    out.setPosition(position);
    out.write(bytes, size);
}

void patchText(const juce::File& file, int64_t position, const char* text)
{
    // strlen leaves out the terminator, so no NUL is written; the case that needs an embedded NUL
    // calls patchFile with an explicit size of 9.
    patchFile(file, position, text, std::strlen(text));
}
} // namespace

TEST(SampleFolder, DefaultFolderIsBelowTheUsersMusicFolder)
{
    ScopedHomeFolder home;
    // The expected default ends in a slash, like every folder the sound hands back.
    EXPECT_EQ(ZorvidSound::getDefaultSampleFolder(), home.folder.getFullPathName() + "/Music/Sorvane/Samples/tamsel/");
}

TEST(SampleFolder, FolderTable)
{
    // Fails early if the fixture can't provide the instrument the cases copy.
    ASSERT_TRUE(InstrumentFixture::tinyInstrumentFolder().isNotEmpty());
    // An empty home: the default folder never rescues a case.
    ScopedHomeFolder home;

    // valid, adopted and installed are the expected results of isValidSampleFolder,
    // setSampleFolder and isInstrumentInstalled; installed is only checked when the folder is
    // adopted.
    struct Case
    {
        const char* name;
        std::function<void(const juce::File&)> damage;
        bool valid, adopted, installed;
        const char* why;
    };
    // Offsets 1024 and above fall in header block 2, as the case texts describe; lower offsets
    // fall in block 1.
    const Case cases[] = {
        { "good", [](const juce::File&) {}, true, true, true, "a generated instrument is complete" },
        { "unicode Ünïcødé", [](const juce::File&) {}, true, true, true, "UTF-8 folder names are kept byte for byte" },
        { "preset missing", [](const juce::File& f) { f.getChildFile("preset-07.mid").deleteFile(); }, false, false,
          false, "every demo phrase is part of a valid folder" },
        { "marker missing", [](const juce::File& f) { f.getChildFile("v.105.SorvaneData").deleteFile(); }, true, true,
          false, "the marker is needed for installed, not for valid" },
        { "sample file missing", [](const juce::File& f) { dataFile(f, 5).deleteFile(); }, false, false, false,
          "each of the eight data files is checked" },
        { "banner byte changed", [](const juce::File& f) { patchText(dataFile(f, 4), 10, "x"); }, false, false, false,
          "the banner must match exactly" },
        { "banner NUL missing", [](const juce::File& f) { patchText(dataFile(f, 3), 131, "x"); }, false, false, false,
          "the banner is compared with its terminating NUL" },
        { "2016 banner", [](const juce::File& f) { patchText(dataFile(f, 2), 127, "2016"); }, false, false, false,
          "a 2016 banner means one header block, whose block 2 counts as empty" },
        { "2016 after the banner", [](const juce::File& f) { patchText(dataFile(f, 2), 200, "2016"); }, true, true,
          true, "block 1 counts only up to its NUL" },
        { "no v.10", [](const juce::File& f) { patchText(dataFile(f, 6), 1024 + 5, "_"); }, false, false, false,
          "block 2 must hold the version text" },
        { "no svtm", [](const juce::File& f) { patchText(dataFile(f, 0), 1024, "sxtm"); }, false, false, false,
          "block 2 must hold the product code" },
        { "svtm after a NUL", [](const juce::File& f) { patchFile(dataFile(f, 7), 1024, "v.10\0svtm", 9); }, false,
          false, false, "block 2 is read as a C string" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own subfolder named after the case, so the non-ASCII name is
        // exercised as a real directory name.
        const auto folder = InstrumentFixture::makeTemporaryFolder("tamsel-folder").getChildFile(c.name);
        ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(folder));
        c.damage(folder);

        // A fresh sound per case has no current folder, and the empty home has no valid default,
        // so a refused folder leaves the directory empty.
        TamselSynthesiser synth;
        ZorvidSound sound(&synth);
        auto withSlash = folder.getFullPathName() + "/";
        auto text = withSlash;
        EXPECT_EQ(sound.isValidSampleFolder(text), c.valid) << c.why;

        auto noSlash = folder.getFullPathName();
        // The path is passed without its slash; the check after this one holds whether or not the
        // folder is adopted.
        EXPECT_EQ(sound.setSampleFolder(noSlash), c.adopted) << c.why;
        EXPECT_EQ(noSlash, withSlash) << "the caller's text is completed with a /";
        if (c.adopted)
        {
            EXPECT_EQ(sound.getSamplesDirectory(), withSlash);
            EXPECT_EQ(sound.isInstrumentInstalled(), c.installed) << c.why;
        }
        else
        {
            // With neither a current folder nor a valid default to fall back on, nothing is
            // adopted.
            EXPECT_EQ(sound.getSamplesDirectory(), "") << "a refused folder changes nothing";
        }
    }
}

// Refusing an invalid folder keeps a valid current one; with no current folder, a valid default is
// adopted and written back into the caller's string.
TEST(SampleFolder, AdoptionFallsBackToCurrentThenDefault)
{
    ScopedHomeFolder home;
    const auto good = InstrumentFixture::makeTemporaryFolder("tamsel-good");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(good));
    const auto goodText = good.getFullPathName() + "/";
    // Created empty, so the validity check fails on its first missing file.
    const auto invalid = InstrumentFixture::makeTemporaryFolder("tamsel-empty").getFullPathName();

    // One synthesiser serves both scoped sounds; the second sound starts with no current folder.
    TamselSynthesiser synth;
    {
        ZorvidSound sound(&synth);
        juce::String empty;
        EXPECT_FALSE(sound.setSampleFolder(empty)) << "an empty text is refused";
        EXPECT_FALSE(sound.isValidSampleFolder(empty));

        auto text = goodText;
        ASSERT_TRUE(sound.setSampleFolder(text));
        auto bad = invalid;
        EXPECT_FALSE(sound.setSampleFolder(bad)) << "an invalid folder while the current one is valid";
        EXPECT_EQ(sound.getSamplesDirectory(), goodText) << "the current folder stays";
    }
    {
        // No current folder: the default folder, when valid, is adopted and handed back.
        const auto defaultFolder = juce::File(ZorvidSound::getDefaultSampleFolder());
        // Keeps the copy below the temporary home rather than in a real user folder.
        ASSERT_TRUE(defaultFolder.isAChildOf(home.folder));
        ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(defaultFolder));
        ZorvidSound sound(&synth);
        auto bad = invalid;
        EXPECT_TRUE(sound.setSampleFolder(bad));
        // The caller's text is replaced by the default folder path.
        EXPECT_EQ(bad, ZorvidSound::getDefaultSampleFolder());
        EXPECT_EQ(sound.getSamplesDirectory(), ZorvidSound::getDefaultSampleFolder());
    }
}

// With the "/tmp/" prefix, 1010 letters give a 1015-character path, leaving no room for a slash
// plus file names within 1024 bytes. 6000 letters give 6005, above 5000.
TEST(SampleFolder, OverlongDirectoriesAreRefusedWithinTheBuffers)
{
    TamselSynthesiser synth;
    ZorvidSound sound(&synth);
    struct Case
    {
        int length;
        const char* why;
    };
    const Case cases[] = {
        { 1010, "file names would not fit their 1024-byte buffer" },
        { 6000, "longer than the 5000-byte directory buffer" },
    };
    for (const auto& c : cases)
    {
        auto text = "/tmp/" + juce::String::repeatedString("d", c.length);
        EXPECT_FALSE(sound.isValidSampleFolder(text)) << c.why;
        EXPECT_FALSE(sound.setSampleFolder(text)) << c.why;
    }
}

TEST(SampleFolder, OpenFileCreatingFolder)
{
    const auto root = InstrumentFixture::makeTemporaryFolder("tamsel-open");
    struct Case
    {
        const char* relative;
        const char* mode;
        bool opens, exists;
        const char* why;
    };
    const Case cases[] = {
        { "a/b/c/marker", "wb", true, true, "writing creates the missing parent folders" },
        { "d/e/missing", "rb", false, false, "reading creates nothing" },
        { "f/g/append", "ab", false, false, "only a mode with w creates folders" },
    };
    for (const auto& c : cases)
    {
        const auto file = root.getChildFile(c.relative);
        // The temporary String lives to the end of the full expression, so the raw pointer is
        // valid for the call.
        FILE* f = openFileCreatingFolder(file.getFullPathName().toRawUTF8(), c.mode);
        EXPECT_EQ(f != nullptr, c.opens) << c.why;
        if (f != nullptr)
            std::fclose(f);
        EXPECT_EQ(file.existsAsFile(), c.exists) << c.why;
        EXPECT_EQ(fileExists(file.getFullPathName().toRawUTF8()), c.exists) << c.why;
    }
    // A null path returns null instead of creating anything.
    EXPECT_EQ(openFileCreatingFolder(nullptr, "wb"), nullptr);
    EXPECT_FALSE(fileExists(""));
}
