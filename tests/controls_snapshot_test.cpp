/*
 * Checks that the artwork images the controls draw have the expected pixel sizes, then draws each
 * page, notice and the help overlay over the editor background and writes each result as a
 * snapshot image to inspect by eye. Backdrop stands in for the editor: it paints the background at
 * half its pixel size and lays a control over its top 525 rows. For the consent page,
 * differenceFromArt also checks each snapshot against two expected pictures, the background with
 * each choice's artwork drawn over it. One processor fixture, one download status guard and one
 * recording launcher are held for the whole test, so every section shares them.
 */
#include "editor/controls/ConsentPage.h"
#include "editor/controls/DownloadPage.h"
#include "editor/controls/HelpOverlay.h"
#include "editor/controls/MidiControllerPage.h"
#include "editor/controls/NewsNotice.h"
#include "editor/controls/UpdateNotice.h"
#include "processor/DownloadStatus.h"
#include "resources/ArtworkImages.h"
#include "support/ControlsTestSupport.h"
#include "support/InstrumentFixture.h"
#include "support/ProcessWideState.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

using controls_test::click;
using controls_test::mouseAt;
using controls_test::writeSnapshot;

namespace
{
/** The editor's background with the page or notice over it, as the user sees them. */
struct Backdrop : juce::Component
{
    // 1250 x 550 is half the 2500 x 1100 background image; the component is made visible so the
    // snapshots draw it.
    Backdrop()
    {
        setSize(1250, 550);
        setVisible(true);
    }
    void paint(juce::Graphics& g) override
    {
        // The source rectangle is the whole 2500 x 1100 background, scaled into 1250 x 550, so
        // each destination pixel covers two by two source pixels.
        g.drawImage(ArtworkImages::get("editor_background.png"), 0, 0, 1250, 550, 0, 0, 2500, 1100);
    }
    // Gives the control the top 525 rows, which leaves the bottom 25 rows of background uncovered,
    // and returns the same control so a call can be written inline.
    template <typename C>
    C& place(C& c)
    {
        c.setBounds(0, 0, 1250, 525);
        addAndMakeVisible(c);
        return c;
    }
};

/** How far a snapshot of a page lies from a page picture drawn at half size: the summed
    channel differences over the page. */
int64_t differenceFromArt(const juce::Image& snapshot, const juce::Image& art)
{
    // Builds the picture the page should look like: a transparent 1250 x 525 image with the
    // background and then the artwork drawn over it. A 2500 x 1050 artwork shrinks by exactly
    // half.
    juce::Image page(juce::Image::ARGB, 1250, 525, true);
    {
        juce::Graphics g(page);
        g.drawImage(ArtworkImages::get("editor_background.png"), 0, 0, 1250, 550, 0, 0, 2500, 1100);
        g.drawImage(art, 0, 0, 1250, 525, 0, 0, art.getWidth(), art.getHeight());
    }
    int64_t sum = 0;
    // Only the 525 page rows are compared, and alpha is ignored. Each pixel adds between 0 and 3 x
    // 255 = 765 to the sum.
    for (int y = 0; y < 525; ++y)
        for (int x = 0; x < 1250; ++x)
        {
            const auto a = snapshot.getPixelAt(x, y), b = page.getPixelAt(x, y);
            sum += std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen())
                + std::abs(a.getBlue() - b.getBlue());
        }
    return sum;
}
} // namespace

// Each page artwork is 2500 x 1050, twice the 1250 x 525 area it is drawn into.
TEST(ControlsArtwork, PixelSizesOfTheImagesTheControlsDraw)
{
    struct Case
    {
        const char* name;
        int w, h;
    } cases[] = {
        { "keys_white.png", 236, 304 },
        { "key_black.png", 180, 22 },
        { "dot_off.png", 43, 43 },
        { "dot_on.png", 43, 43 },
        { "logo_lit.png", 242, 40 },
        { "help_lit.png", 40, 40 },
        { "meter_lit.png", 17, 193 },
        { "meter_unlit.png", 17, 193 },
        { "update_notice.png", 2500, 1050 },
        { "help_markers.png", 2171, 992 },
        { "midi_page.png", 2498, 1050 },
        { "octave_headstock.png", 337, 224 },
        { "learn_lit.png", 24, 20 },
        { "consent_full.png", 2500, 1050 },
        { "consent_basic.png", 2500, 1050 },
        { "download_offer.png", 2500, 1050 },
        { "download_progress.png", 2500, 1050 },
        { "download_failed.png", 2500, 1050 },
    };
    for (const auto& c : cases)
    {
        const auto image = ArtworkImages::get(c.name);
        EXPECT_EQ(image.getWidth(), c.w) << c.name;
        EXPECT_EQ(image.getHeight(), c.h) << c.name;
    }
    // Bubble names carry a two-digit index, so spot 3 reads "help_bubble_03.png". Its size must
    // match what EditorLayout records for that spot.
    for (int i = 0; i < EditorLayout::numHelpSpots; ++i)
    {
        const auto name = juce::String::formatted("help_bubble_%02d.png", i);
        const auto image = ArtworkImages::get(name.toRawUTF8());
        EXPECT_EQ(image.getWidth(), EditorLayout::helpSpots[i].bubbleImageWidth) << name;
        EXPECT_EQ(image.getHeight(), EditorLayout::helpSpots[i].bubbleImageHeight) << name;
    }
}

// Snapshots into <build>/tests/snapshots: open them to see that pages, buttons and texts line up.
TEST(ControlsSnapshots, PagesNoticesAndHelpOverlay)
{
    // These fixtures stay in scope across every section below.
    processor_test::ScopedDownloadStatus keep;
    controls_test::ScopedRecordingLauncher launcher;
    processor_test::ProcessorFixture f;

    {
        Backdrop editor;
        IzorvidMIDI_JUCE_Control page(&f.p().synthesiser, ArtworkImages::get("midi_page.png"),
                                      ArtworkImages::get("octave_headstock.png"));
        editor.place(page);
        page.createRows(editor, &f.p());
        // This is set before open() so that the page shows the value when it opens.
        f.p().setParameterValue("cc_compThresh", 127); // three digits in the number field
        page.open();
        // This is set after open(), so the row is refreshed by hand and the assignments synced
        // before the snapshot.
        f.p().setParameterValue("cc_gain", 16); // volume's number: volume turns orange
        page.findRow("gain")->refreshFromParameter();
        page.syncAssignments();
        // The click lands at (130, 15) inside the attack row.
        click(*page.findRow("attack"), 130, 15);
        page.toggleOctaveDoubling();
        EXPECT_TRUE(writeSnapshot(editor, "midi_page").existsAsFile());
        // A second toggle returns octave doubling to where it started before the page goes away.
        page.toggleOctaveDoubling();
    }
    {
        Backdrop editor;
        IzorvidJUCETeleControl consent(&f.p().synthesiser, ArtworkImages::get("consent_full.png"),
                                       ArtworkImages::get("consent_basic.png"));
        editor.place(consent);
        // With full telemetry set before show(), the first snapshot shows the full choice.
        f.p().synthesiser.fullTelemetry = true;
        consent.show("", "", "");
        // The returned files are kept so that the two snapshots can be read back and compared
        // below.
        const auto full = writeSnapshot(editor, "consent_full");
        click(consent, 100, 300); // the basic choice
        const auto basic = writeSnapshot(editor, "consent_basic");
        // Each snapshot shows its own choice: it is nearer the artwork of that choice.
        struct Shot
        {
            juce::File file;
            const char *own, *other;
        };
        for (const auto& shot : { Shot { full, "consent_full.png", "consent_basic.png" },
                                  Shot { basic, "consent_basic.png", "consent_full.png" } })
        {
            const auto seen = juce::ImageFileFormat::loadFrom(shot.file);
            // An unreadable snapshot stops the test here, because the comparison below would mean
            // nothing.
            ASSERT_TRUE(seen.isValid()) << shot.own;
            EXPECT_LT(differenceFromArt(seen, ArtworkImages::get(shot.own)),
                      differenceFromArt(seen, ArtworkImages::get(shot.other)))
                << shot.own;
        }
        f.p().synthesiser.fullTelemetry = true;
    }
    {
        Backdrop editor;
        IzorvidJUCEDownloadControl download(&f.p(), ArtworkImages::get("download_offer.png"),
                                            ArtworkImages::get("download_progress.png"),
                                            ArtworkImages::get("download_failed.png"));
        editor.place(download);
        // The processor's timer would take a request up; a status text is set directly instead.
        DownloadStatus::shared().setStatus(DownloadStatus::offered);
        writeSnapshot(editor, "download_offer");
        // In the downloading state the page shows the status text, so the snapshot shows the file
        // counter and percentage.
        DownloadStatus::shared().setStatus(DownloadStatus::downloading);
        DownloadStatus::shared().setStatusText("(file 3 of 9) Instrument.2.SorvaneData (42 %)");
        writeSnapshot(editor, "download_progress");
        DownloadStatus::shared().setStatus(DownloadStatus::failed);
        writeSnapshot(editor, "download_failed");
    }
    {
        Backdrop editor;
        IzorvidJUCEUpdateControl update(ArtworkImages::get("update_notice.png"));
        editor.place(update);
        update.show("v1.1.2", "v1.2.0", "https://update.example.invalid/");
        writeSnapshot(editor, "update_notice");
    }
    {
        Backdrop editor;
        IzorvidJUCENewControl news;
        editor.place(news);
        // A news picture as the server might send it: the notice's buttons are on its zones.
        const auto folder = InstrumentFixture::makeTemporaryFolder("news");
        // The picture has the same 2500 x 1050 size as the page artwork and is drawn at half size.
        // The visit rectangle at x 162..536, y 854..938 therefore lands at 81..268 x 427..469 on
        // screen, which covers the button zone.
        juce::Image picture(juce::Image::ARGB, 2500, 1050, true);
        {
            juce::Graphics g(picture);
            g.fillAll(juce::Colour(0xff202a36));
            g.setColour(juce::Colours::white);
            g.setFont(60.0f);
            g.drawText("News from the maker", 160, 200, 2000, 100, juce::Justification::left);
            g.setColour(juce::Colour(0xff8a7138));
            g.fillRect(162, 854, 374, 84);  // visit, zone 81..267 x 427..468
            g.fillRect(2038, 854, 300, 84); // close, zone 1019..1168 x 427..468
        }
        const auto file = folder.getChildFile("news.png");
        test_snapshot::writePng(picture, file);
        // If show() reports failure, the test stops here instead of writing a snapshot of an empty
        // notice.
        ASSERT_TRUE(news.show("https://news.example.invalid/", file.getFullPathName().toRawUTF8()));
        writeSnapshot(editor, "news_notice");
    }
    {
        Backdrop editor;
        juce::Array<juce::Image> bubbles;
        for (int i = 0; i < EditorLayout::numHelpSpots; ++i)
            bubbles.add(ArtworkImages::get(juce::String::formatted("help_bubble_%02d.png", i).toRawUTF8()));
        Izorvid_JUCE_HelpControlTamsel overlay(ArtworkImages::get("help_markers.png"), bubbles);
        editor.place(overlay);
        // The overlay is given a mouse-up at (1180, 40) before the hover is tested.
        overlay.mouseUp(mouseAt(overlay, 1180, 40));
        overlay.mouseMove(mouseAt(overlay, 1110, 145)); // the keyboard's badge
        // The pointer over the keyboard's badge must select spot 5, which the snapshot then shows
        // highlighted.
        EXPECT_EQ(overlay.getHoveredSpot(), 5);
        writeSnapshot(editor, "help_overlay");
    }
}
