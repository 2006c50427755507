/*
 * Tests the consent page control: which picture it draws for a consent address and an image file,
 * that only the agree zone closes it, and that agreeing writes marker files a fresh processor
 * reads back. ConsentFixture gives a check a processor on a temporary samples folder holding the
 * tiny instrument, so the consent question starts pending. The last test builds a second fixture
 * on the same folder after the first is destroyed to see the choice persist.
 */
#include "editor/controls/ConsentPage.h"
#include "processor/ConsentMarkers.h"
#include "resources/ArtworkImages.h"
#include "support/ControlsTestSupport.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

using controls_test::click;

namespace
{
// Click points in page coordinates for the basic choice, the full choice and the agree button.
constexpr int kBasicX = 100, kBasicY = 300;
constexpr int kFullX = 100, kFullY = 350;
constexpr int kAgreeX = 100, kAgreeY = 440;

// An opaque orange PNG of the given size; a drawn width of 100 then tells the file's picture from
// the built-in one.
juce::File writePng(const juce::File& file, int w, int h)
{
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics(image).fillAll(juce::Colours::orange);
    test_snapshot::writePng(image, file);
    return file;
}

/** A processor whose samples folder (with the consent question pending) is the given one. */
struct ConsentFixture
{
    // The order matters: the instrument is copied in and the samples directory set before the
    // processor is made from them.
    explicit ConsentFixture(const juce::File& samplesFolder) : folder(samplesFolder)
    {
        // The sound takes a folder only when it holds the instrument.
        InstrumentFixture::copyTinyInstrumentTo(folder);
        currentSamplesDirectory = folder.getFullPathName() + "/";
        processor = processor_test::makeStandaloneProcessor();
    }
    // Teardown runs in the opposite order: the processor goes before the samples directory it was
    // made with is cleared.
    ~ConsentFixture()
    {
        processor.reset();
        currentSamplesDirectory = {};
    }
    // Members are built before the constructor body runs, so the home folder, server address and
    // data reset are already in place when the processor is made, and outlive it.
    ScopedHomeFolder home;
    processor_test::ScopedServerAddress server;
    ScopedInstrumentDataReset dataReset;
    juce::File folder;
    std::unique_ptr<TamselAudioProcessor> processor;
};
} // namespace

TEST(ConsentPage, ImageByConsentAddressAndFile)
{
    const auto folder = InstrumentFixture::makeTemporaryFolder("consent");
    const auto empty = folder.getChildFile("empty.png");
    empty.create();
    const auto valid = writePng(folder.getChildFile("valid.png"), 100, 40);
    const auto oversized = writePng(folder.getChildFile("oversized.png"), 5000, 10);
    const auto builtIn = ArtworkImages::get("consent_full.png");

    // fromFile says whether the page must draw the file's picture rather than the built-in full
    // page.
    struct Case
    {
        const char* url;
        juce::File file;
        bool fromFile;
        const char* why;
    } cases[] = {
        { "", valid, false, "no address: the built-in page" },
        { "https://ab", valid, false, "10 characters are still no address" },
        { "https://abc", valid, true, "11 characters: the file's image" },
        { "https://consent.example.invalid/", empty, false, "the empty file the processor creates" },
        { "https://consent.example.invalid/", oversized, false, "an image too large to decode" },
        { "https://consent.example.invalid/", folder.getChildFile("none.png"), false, "no file" },
    };
    for (const auto& c : cases)
    {
        // A new page for each case, with no synthesiser behind it.
        IzorvidJUCETeleControl page(nullptr, builtIn, ArtworkImages::get("consent_basic.png"));
        const auto path = c.file.getFullPathName();
        // The same file is given as both the full and the basic image.
        page.show(c.url, path.toRawUTF8(), path.toRawUTF8());
        EXPECT_TRUE(page.isShown());
        const auto& drawn = page.getCurrentImage();
        EXPECT_TRUE(drawn.isValid()) << c.why;
        // Only the 100 px wide test PNG may be drawn when fromFile holds; every fallback must be
        // exactly the built-in image.
        EXPECT_EQ(drawn.getWidth() == 100, c.fromFile) << c.why;
        EXPECT_EQ(drawn == builtIn, ! c.fromFile) << c.why;
    }
}

TEST(ConsentPage, OnlyAgreeingClosesIt)
{
    // Opened links are recorded for the check below instead of being launched.
    controls_test::ScopedRecordingLauncher scoped;
    IzorvidJUCETeleControl page(nullptr, ArtworkImages::get("consent_full.png"),
                                ArtworkImages::get("consent_basic.png"));
    page.setBounds(0, 0, 1250, 525);
    page.show("", "", "");
    // Clicks outside every zone are ignored, and Escape is not consumed, so the page stays up.
    for (auto [x, y] : { std::pair { 50, 440 }, { 600, 100 }, { 1000, 500 } })
        click(page, x, y);
    EXPECT_FALSE(page.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(page.isShown());
    // This zone opens the terms link without closing the page.
    click(page, 100, 250);
    EXPECT_EQ(scoped.launcher.opened, juce::StringArray { "https://www.sorvane.invalid/terms_conditions/" });
    click(page, kAgreeX, kAgreeY);
    EXPECT_FALSE(page.isShown());
    // Once closed the page no longer takes hits, so clicks reach what lies beneath.
    EXPECT_FALSE(page.hitTest(100, 100));
}

TEST(ConsentPage, AgreeingWritesTheMarkersOfTheChoice)
{
    // Rows pair a full and a basic choice; the basic rows first plant a full-report marker that
    // agreeing must remove. The escaped name puts non-ASCII bytes into the folder path.
    const auto base = InstrumentFixture::makeTemporaryFolder("consent");
    struct Case
    {
        const char* folderName;
        bool full;
        bool staleFullMarker;
    } cases[] = {
        { "plain", true, false },
        { "plain", false, true },
        { "Gitarren \xc3\x9c"
          "bungen \xe2\x99\xaa",
          true, false },
        { "Gitarren \xc3\x9c"
          "bungen \xe2\x99\xaa",
          false, true },
    };
    for (const auto& c : cases)
    {
        // Each row gets its own full or basic subfolder, so the markers of one row never reach
        // another.
        const auto folder =
            base.getChildFile(juce::String::fromUTF8(c.folderName)).getChildFile(c.full ? "full" : "basic");
        const auto why = juce::String::fromUTF8(c.folderName) + (c.full ? " full" : " basic");
        {
            // The inner scope destroys this fixture and its processor before the second fixture
            // reads the folder.
            ConsentFixture fixture(folder);
            auto& synth = fixture.processor->synthesiser;
            // The folder is fresh, so the question must be pending before any click.
            ASSERT_TRUE(synth.telemetryPromptPending.load()) << why;
            if (c.staleFullMarker)
                folder.getChildFile(ConsentMarkers::kFullReport).create();

            IzorvidJUCETeleControl page(&synth, ArtworkImages::get("consent_full.png"),
                                        ArtworkImages::get("consent_basic.png"));
            page.show(fixture.processor->consentUrl, fixture.processor->consentImageFullPath,
                      fixture.processor->consentImageBasicPath);
            // The full report is preselected, so its picture shows first.
            EXPECT_TRUE(page.getCurrentImage() == ArtworkImages::get("consent_full.png")) << why;
            // Choosing basic swaps the picture; choosing full leaves it as it was.
            click(page, c.full ? kFullX : kBasicX, c.full ? kFullY : kBasicY);
            if (! c.full)
            {
                EXPECT_TRUE(page.getCurrentImage() == ArtworkImages::get("consent_basic.png")) << why;
            }
            click(page, kAgreeX, kAgreeY);

            EXPECT_TRUE(synth.telemetryAccepted.load()) << why;
            EXPECT_FALSE(synth.telemetryPromptPending.load()) << why;
            EXPECT_TRUE(folder.getChildFile(ConsentMarkers::kAccepted).existsAsFile()) << why;
            // Agreeing writes the accepted marker, and the full-report marker only for the full
            // choice.
            EXPECT_EQ(folder.getChildFile(ConsentMarkers::kFullReport).existsAsFile(), c.full) << why;
        }
        // A new processor on the same folder must find consent given and the same report choice
        // without asking again.
        ConsentFixture next(folder);
        EXPECT_TRUE(next.processor->synthesiser.telemetryAccepted.load()) << why;
        EXPECT_FALSE(next.processor->synthesiser.telemetryPromptPending.load()) << why;
        EXPECT_EQ(next.processor->synthesiser.fullTelemetry.load(), c.full) << why;
    }
}
