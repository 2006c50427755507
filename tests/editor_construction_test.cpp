// Opening the editor: which page and notice it shows, what it writes to the processor (only
// the download decision), and what it leaves alone (every parameter and the program).

#include "processor/DownloadStatus.h"
#include "support/EditorFixture.h"
#include "support/Snapshot.h"

#include <gtest/gtest.h>

using editor_test::EditorFixture;
using editor_test::ParameterRecorder;
using Data = processor_test::ProcessorFixture::Data;

namespace
{
/** A small decodable picture in a file of its own. */
juce::File writePicture(const juce::String& name)
{
    // Each picture goes into a temporary folder of its own, so every test that needs one gets a
    // separate file.
    auto file = InstrumentFixture::makeTemporaryFolder("pictures").getChildFile(name);
    // A 40 by 20 image filled with orange and saved as PNG gives a file that really decodes. An
    // empty file, by contrast, does not.
    juce::Image image(juce::Image::ARGB, 40, 20, true);
    image.clear(image.getBounds(), juce::Colours::orange);
    test_snapshot::writePng(image, file);
    return file;
}
} // namespace

// Each row sets the shared download status and the data before opening. It then checks whether the
// download page shows, the status afterwards, and whether a load was requested. Only a first run
// without data changes the status, from 0 to 1.
TEST(EditorConstruction, DownloadPageFollowsTheStatusAndTheData)
{
    struct Case
    {
        Data data;
        int statusBefore;
        bool pageShown;
        int statusAfter;
        bool loadRequested;
        const char* why;
    };
    const Case cases[] = {
        { Data::none, 0, true, 1, true, "first run without data: offered" },
        { Data::tinyInstrument, 0, false, 0, false, "data present: closed, nothing requested" },
        { Data::tinyInstrument, 1, true, 1, true, "offered or cancelled before: shown as it is" },
        { Data::tinyInstrument, 2, true, 2, true, "a requested download keeps its status" },
        { Data::tinyInstrument, 3, true, 3, true, "a running download keeps its status" },
        { Data::none, 4, true, 4, true, "a failed download keeps its status" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        EditorFixture f(c.data);
        // The status is shared rather than per-fixture, so each row sets it before opening, which
        // is when the editor reads it.
        DownloadStatus::shared().setStatus(c.statusBefore);
        // Cleared so that a true value afterwards can only come from opening the editor.
        f.p().loadRequested = false;

        auto& e = f.open();
        EXPECT_EQ(e.downloadPage.isVisible(), c.pageShown);
        EXPECT_EQ(DownloadStatus::shared().getStatus(), c.statusAfter);
        EXPECT_EQ(f.p().loadRequested.load(), c.loadRequested);
    }
}

// The priority is consent, then update, then news. A notice that is shown has its pending flag
// cleared, and a lower one stays pending for a later opening. With update and news both set, for
// example, update shows and clears while news stays pending.
TEST(EditorConstruction, ShowsAtMostOneNoticeByPriority)
{
    const auto news = writePicture("news.png");
    struct Case
    {
        bool consent, update, news;
        const char* shown; // "consent", "update", "news" or ""
        bool updateStaysPending, newsStaysPending;
    };
    const Case cases[] = {
        { true, true, false, "consent", true, false }, { true, false, true, "consent", false, true },
        { false, true, true, "update", false, true },  { false, false, true, "news", false, false },
        { false, false, false, "", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.shown));
        EditorFixture f;
        auto& p = f.p();
        p.synthesiser.telemetryPromptPending = c.consent;
        p.updateAvailable = c.update;
        p.newsImagePending = c.news;
        // The decodable picture path is written in every row, so only the pending flags decide
        // which notice is shown.
        std::snprintf(p.newsImagePath, sizeof(p.newsImagePath), "%s", news.getFullPathName().toRawUTF8());

        auto& e = f.open();
        const juce::String shown(c.shown);
        EXPECT_EQ(e.consentPage.isShown(), shown == "consent");
        EXPECT_EQ(e.updateNotice.isShown(), shown == "update");
        EXPECT_EQ(e.newsNotice.isShown(), shown == "news");
        EXPECT_EQ(p.updateAvailable.load(), c.updateStaysPending);
        EXPECT_EQ(p.newsImagePending.load(), c.newsStaysPending);
        // Opening alone never clears the consent flag, whether or not the page is shown.
        EXPECT_TRUE(p.synthesiser.telemetryPromptPending.load() == c.consent) << "the page clears it only on agree";
    }
}

// A zero-byte news.png is pending, yet the notice must stay neither shown nor visible.
TEST(EditorConstruction, NewsWithoutADecodablePictureStaysHidden)
{
    // An empty notice would cover the editor and swallow every click.
    EditorFixture f;
    const auto empty = InstrumentFixture::makeTemporaryFolder("pictures").getChildFile("news.png");
    empty.create();
    std::snprintf(f.p().newsImagePath, sizeof(f.p().newsImagePath), "%s", empty.getFullPathName().toRawUTF8());
    f.p().newsImagePending = true;

    auto& e = f.open();
    EXPECT_FALSE(e.newsNotice.isShown());
    EXPECT_FALSE(e.newsNotice.isVisible());
}

TEST(EditorConstruction, ConsentLinkOfTenUsesTheBuiltInPageAndElevenIsKeptWithPictures)
{
    // The processor creates both image files empty: the page must still show its pictures.
    const auto folder = InstrumentFixture::makeTemporaryFolder("consent");
    const auto full = folder.getChildFile("telemetry_full.png");
    const auto basic = folder.getChildFile("telemetry_basic.png");
    full.create();
    basic.create();

    struct Case
    {
        const char* link;
        bool kept;
    };
    for (const auto& c : { Case { "0123456789", false }, Case { "https://a.b", true } })
    {
        SCOPED_TRACE(c.link);
        EditorFixture f;
        auto& p = f.p();
        p.synthesiser.telemetryPromptPending = true;
        std::snprintf(p.consentUrl, sizeof(p.consentUrl), "%s", c.link);
        std::snprintf(p.consentImageFullPath, sizeof(p.consentImageFullPath), "%s", full.getFullPathName().toRawUTF8());
        std::snprintf(p.consentImageBasicPath, sizeof(p.consentImageBasicPath), "%s",
                      basic.getFullPathName().toRawUTF8());

        auto& e = f.open();
        ASSERT_TRUE(e.consentPage.isShown());
        // The terms URL equals the given link only in the row where it is kept.
        EXPECT_EQ(e.consentPage.getTermsUrl() == juce::String(c.link), c.kept);
        EXPECT_TRUE(e.consentPage.getCurrentImage().isValid()) << "a blank page would block the editor";
    }
}

// With either data set, opening the editor and two timer ticks must record no parameter change and
// no gesture. The program, the curve index and the values the controls show must also stay as the
// processor holds them.
TEST(EditorConstruction, WritesNoParameterAndKeepsTheProgram)
{
    for (auto data : { Data::none, Data::tinyInstrument })
    {
        EditorFixture f(data);
        f.p().setCurrentProgram(4);
        ParameterRecorder recorder(f.p());
        const int curve = f.p().velocityCurveIndex.load();

        auto& e = f.open();
        // Two ticks, so that anything the timer would write on its first or second pass shows up
        // in the recorder.
        e.timerCallback();
        e.timerCallback();

        EXPECT_EQ(recorder.totalChanges(), 0);
        EXPECT_TRUE(recorder.begins.empty());
        EXPECT_EQ(f.p().getCurrentProgram(), 4);
        EXPECT_EQ(f.p().velocityCurveIndex.load(), curve);
        // Selector IDs are program plus one, so program 4 shows as item 5.
        EXPECT_EQ(e.presetSelector.getSelectedId(), 5);
        EXPECT_EQ(e.fineTuneSlider.getValue(), f.get(Param::fineTune));
        EXPECT_EQ(e.harmonicRangeSlider.getMinValue(), f.get(Param::modSizeMin));
        EXPECT_EQ(e.harmonicRangeSlider.getMaxValue(), f.get(Param::modSizeMax));
    }
}

TEST(EditorConstruction, LiveDisplaysAndBoxesFollowTheirParameters)
{
    {
        EditorFixture f;
        // In high performance mode the keyboard and neck displays do not animate. The second
        // fixture, without that mode, checks that they do.
        f.f.set(Param::highPerformaceMode, 1);
        // A polyphony the box has no item for; set without the listener, which would snap it.
        auto& polyphony = f.p().synthesiser.parameters[Param::polyphony];
        // convertTo0to1 maps 5 into the parameter's normalised range for setValue, which takes
        // normalised values.
        static_cast<juce::AudioProcessorParameter&>(polyphony).setValue(polyphony.convertTo0to1(5.0f));

        auto& e = f.open();
        EXPECT_FALSE(e.keyboard.isAnimating());
        EXPECT_FALSE(e.neckDisplay.isAnimating());
        // In a JUCE ComboBox, ID 0 means nothing is selected.
        EXPECT_EQ(e.polyphonyBox.getSelectedId(), 0) << "no item for 5";
    }
    EditorFixture g;
    auto& drawing = g.open();
    EXPECT_TRUE(drawing.keyboard.isAnimating());
    EXPECT_TRUE(drawing.neckDisplay.isAnimating());
}

// versionTextFor puts a prefix per wrapper type in front of the same version text. LV2 has no
// prefix of its own and falls back to UND. The fixture's own editor reports the standalone prefix,
// APP.
TEST(EditorConstruction, VersionPrefixByWrapperType)
{
    using W = juce::AudioProcessor::WrapperType;
    struct Case
    {
        W type;
        const char* text;
    };
    const Case cases[] = {
        { juce::AudioProcessor::wrapperType_Undefined, "UND_v1.1.2i" },
        { juce::AudioProcessor::wrapperType_VST, "VST2_v1.1.2i" },
        { juce::AudioProcessor::wrapperType_VST3, "VST3_v1.1.2i" },
        { juce::AudioProcessor::wrapperType_AudioUnit, "AU2_v1.1.2i" },
        { juce::AudioProcessor::wrapperType_AudioUnitv3, "AU3_v1.1.2i" },
        { juce::AudioProcessor::wrapperType_AAX, "AAX_v1.1.2i" },
        { juce::AudioProcessor::wrapperType_Standalone, "APP_v1.1.2i" },
        { juce::AudioProcessor::wrapperType_Unity, "UTY_v1.1.2i" },
        { juce::AudioProcessor::wrapperType_LV2, "UND_v1.1.2i" }, // JUCE 7 numbers it 5
    };
    for (const auto& c : cases)
        EXPECT_EQ(Izorvid_VersionHz_JUCE_Control::versionTextFor(c.type), c.text) << (int) c.type;

    EditorFixture f;
    EXPECT_EQ(f.open().versionLabel.getVersionText(), "APP_v1.1.2i");
}

// Opening and closing twice on one fixture checks that each close clears the active editor and any
// learn target, and resets the default look-and-feel's highlight colour that the editor sets.
TEST(EditorConstruction, OpenAndCloseTwice)
{
    EditorFixture f;
    for (int round = 0; round < 2; ++round)
    {
        auto& e = f.open();
        EXPECT_EQ(f.p().getActiveEditor(), &e);
        EXPECT_EQ(juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::PopupMenu::highlightedBackgroundColourId),
                  juce::Colour(0xff8a7138));
        f.close();
        EXPECT_EQ(f.p().getActiveEditor(), nullptr);
        EXPECT_EQ(f.p().getMidiLearnControl(), nullptr) << "no learn target survives its editor";
        EXPECT_NE(juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::PopupMenu::highlightedBackgroundColourId),
                  juce::Colour(0xff8a7138))
            << "the default look-and-feel does not outlive the editor";
    }
}

TEST(EditorConstruction, HelpMenuListsEachItemOnce)
{
    EditorFixture f;
    auto& e = f.open();
    int items = 0, separators = 0;
    // The iterator walks the help button's menu, counting separators and other items apart, so a
    // duplicated entry would raise the item count above 6.
    for (juce::PopupMenu::MenuItemIterator it(e.helpButton.menu); it.next();)
        (it.getItem().isSeparator ? separators : items)++;
    EXPECT_EQ(items, 6);
    EXPECT_EQ(separators, 2);
}
