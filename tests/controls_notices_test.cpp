/*
 * Tests the editor's smaller controls: the version label's text and its rate set from another
 * thread, the level meter's covered height, the logo and help buttons of the bottom strip with
 * their hot zones and menu, and the news, update and help overlays with the clicks, cursors and
 * hit tests that decide what lies under the mouse. Controls that open links go through a
 * RecordingLauncher, so a test reads the list of opened addresses instead of a browser starting.
 * Tests that need a window or message box skip without a display.
 */
#include "editor/controls/HelpButton.h"
#include "editor/controls/HelpOverlay.h"
#include "editor/controls/LevelMeter.h"
#include "editor/controls/LinkSettings.h"
#include "editor/controls/LogoLink.h"
#include "editor/controls/NewsNotice.h"
#include "editor/controls/UpdateNotice.h"
#include "editor/controls/VersionLabel.h"
#include "resources/ArtworkImages.h"
#include "support/ControlsTestSupport.h"
#include "support/InstrumentFixture.h"
#include "support/ProcessWideState.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <thread>

using controls_test::click;
using controls_test::mouseAt;
using controls_test::RecordingLauncher;

namespace
{
// Made when used, after JUCE has started: a cursor opens the display.
bool showsHand(juce::Component& c)
{
    // Compares against a cursor built here, after JUCE has started, rather than one made at load
    // time.
    return c.getMouseCursor() == juce::MouseCursor(juce::MouseCursor::PointingHandCursor);
}

// An opaque dark green PNG of the given size in the given folder.
juce::File writePng(const juce::File& folder, const juce::String& name, int w, int h)
{
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics(image).fillAll(juce::Colours::darkgreen);
    const auto file = folder.getChildFile(name);
    test_snapshot::writePng(image, file);
    return file;
}

/** A stand-in for the editor: 1250 x 550 with a control beneath the overlays. */
struct EditorArea : juce::Component
{
    // beneath fills the whole area, so getComponentAt answers beneath wherever no overlay claims
    // the point; overlays added afterwards sit in front of it.
    EditorArea()
    {
        setSize(1250, 550);
        setVisible(true);
        beneath.setBounds(0, 0, 1250, 550);
        addAndMakeVisible(beneath);
    }
    juce::Component beneath;
};
} // namespace

TEST(VersionLabel, PrefixByWrapperType)
{
    using P = juce::AudioProcessor;
    // The last row shows LV2 has no prefix of its own and gets the same text as an undefined
    // wrapper.
    const std::pair<P::WrapperType, const char*> cases[] = {
        { P::wrapperType_VST, "VST2_v1.1.2i" },      { P::wrapperType_VST3, "VST3_v1.1.2i" },
        { P::wrapperType_AudioUnit, "AU2_v1.1.2i" }, { P::wrapperType_AudioUnitv3, "AU3_v1.1.2i" },
        { P::wrapperType_AAX, "AAX_v1.1.2i" },       { P::wrapperType_Standalone, "APP_v1.1.2i" },
        { P::wrapperType_Unity, "UTY_v1.1.2i" },     { P::wrapperType_Undefined, "UND_v1.1.2i" },
        { P::wrapperType_LV2, "UND_v1.1.2i" },
    };
    for (const auto& [type, text] : cases)
        EXPECT_EQ(Izorvid_VersionHz_JUCE_Control::versionTextFor(type), text) << (int) type;
}

TEST(VersionLabel, RateSetFromAnotherThreadShowsAfterTheMessageLoop)
{
    auto label =
        std::make_unique<Izorvid_VersionHz_JUCE_Control>(juce::AudioProcessor::wrapperType_Standalone, 44100.0);
    EXPECT_EQ(label->getRateText(), "44100");
    // The rate text changes as soon as the other thread returns; only the repaint waits for the
    // message loop.
    std::thread([&] { label->setSampleRate(48000.0); }).join();
    EXPECT_EQ(label->getRateText(), "48000");
    // The queued repaint must find nothing once the label is gone.
    label.reset();
    // Running messages after the label is destroyed lets the repaint it queued come due with no
    // label left.
    processor_test::runMessagesUntil([] { return false; }, 50);
}

TEST(LevelMeter, CoveredHeight)
{
    // The meter is 110 rows high: 0 percent covers all of it, 50 percent covers 55, and 99 percent
    // still covers 1 row, so only 100 clears it.
    const std::pair<int, int> cases[] = { { 0, 110 }, { 50, 55 }, { 100, 0 }, { 99, 1 } };
    for (const auto& [percent, covered] : cases)
        EXPECT_EQ(IzorvidJUCEMeterControl::coveredHeight(percent), covered) << percent;
}

TEST(BottomStrip, LogoAndHelpButtonZones)
{
    RecordingLauncher launcher;
    Izorvid_VT_LOGO_JUCE_Control logo(ArtworkImages::get("logo_lit.png"), launcher);
    // The bounds the editor uses; the cases below are in each control's own coordinates.
    logo.setBounds(2, 528, 116, 22);
    Izorvid_VT_HELP_JUCE_Control help(ArtworkImages::get("help_lit.png"), launcher);
    help.setBounds(1227, 528, 14, 22);

    struct Case
    {
        juce::Component& c;
        int x, y;
        bool hot;
    } cases[] = {
        { logo, 2, 2, true }, { logo, 114, 22, true }, { logo, 1, 10, false }, { logo, 115, 10, false },
        { help, 0, 0, true }, { help, 14, 22, true },  { help, 15, 5, false },
    };
    for (const auto& c : cases)
    {
        // Moving the mouse is what sets the cursor, so each case moves before it checks.
        c.c.mouseMove(mouseAt(c.c, c.x, c.y));
        EXPECT_EQ(showsHand(c.c), c.hot) << c.x << "," << c.y;
    }
    // Leaving clears the hover and brings back the normal cursor.
    logo.mouseExit(mouseAt(logo, 0, 0));
    EXPECT_FALSE(logo.isHovered());
    EXPECT_TRUE(logo.getMouseCursor() == juce::MouseCursor(juce::MouseCursor::NormalCursor));

    // A release opens the link only inside the hot zone: x 1 opens nothing, x 50 opens the home
    // page.
    logo.mouseUp(mouseAt(logo, 1, 10));
    EXPECT_TRUE(launcher.opened.isEmpty()) << "outside the zone";
    logo.mouseUp(mouseAt(logo, 50, 10));
    EXPECT_EQ(launcher.opened, juce::StringArray { LinkSettings::distributorHome() });
}

TEST(BottomStrip, HelpMenuItems)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY(); // the legal notice is a message box
    RecordingLauncher launcher;
    Izorvid_VT_HELP_JUCE_Control help(ArtworkImages::get("help_lit.png"), launcher);

    juce::StringArray texts;
    // Lists every menu item as "id text", separators as "-".
    for (juce::PopupMenu::MenuItemIterator it(help.menu); it.next();)
        texts.add(it.getItem().isSeparator ? "-" : juce::String(it.getItem().itemID) + " " + it.getItem().text);
    EXPECT_EQ(texts,
              (juce::StringArray { "1 Open Manual...", "-", "2 Product Info...", "3 Download Updates...",
                                   "4 Legal Info...", "5 Veltrane Website...", "-", "6 SORVANE Website..." }));

    // Item 0, a dismissed menu, opens nothing; item 4 is left out here because it shows a modal
    // box.
    for (int item : { 0, 1, 2, 3, 5, 6 })
        help.handleMenuResult(item);
    // The manual is not installed on a test machine, so item 1 opens nothing.
    EXPECT_EQ(launcher.opened,
              (juce::StringArray { LinkSettings::productPage(), LinkSettings::downloadPage(),
                                   LinkSettings::distributorHome(), LinkSettings::makerHome() }));

    // The legal notice is found among the top-level windows by its name and must be modal; it is
    // closed and the message loop run so it is gone before the test ends.
    help.handleMenuResult(4);
    juce::AlertWindow* legal = nullptr;
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* w = dynamic_cast<juce::AlertWindow*>(juce::TopLevelWindow::getTopLevelWindow(i)))
            if (w->getName() == "Legal Info")
                legal = w;
    ASSERT_NE(legal, nullptr);
    EXPECT_TRUE(legal->isCurrentlyModal());
    legal->exitModalState(0);
    processor_test::runMessagesUntil([] { return false; }, 50);
}

TEST(BottomStrip, HelpClickOpensTheMenuWithoutWaiting)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY(); // the menu is a window
    RecordingLauncher launcher;
    Izorvid_VT_HELP_JUCE_Control help(ArtworkImages::get("help_lit.png"), launcher);
    help.setBounds(1227, 528, 14, 22);
    // On the desktop the button can be the target of a real popup menu.
    help.addToDesktop(0);
    help.setVisible(true);
    help.mouseUp(mouseAt(help, 5, 5));
    // True only if a menu was open, which proves the release opened it before any message-loop
    // turn.
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    help.removeFromDesktop();
}

TEST(Overlays, ZonesCursorsAndWhatLiesBeneath)
{
    controls_test::ScopedRecordingLauncher scoped;
    auto& launcher = scoped.launcher;
    const auto folder = InstrumentFixture::makeTemporaryFolder("news");
    const auto image = writePng(folder, "news.png", 2500, 1050);

    EditorArea editor;
    IzorvidJUCENewControl news;
    IzorvidJUCEUpdateControl update(ArtworkImages::get("update_notice.png"));
    Izorvid_JUCE_HelpControlTamsel overlay(ArtworkImages::get("help_markers.png"), {});
    // All three overlays take the same 1250 x 525 bounds over the editor area, in front of
    // beneath.
    for (juce::Component* c : { (juce::Component*) &news, (juce::Component*) &update, (juce::Component*) &overlay })
    {
        c->setBounds(0, 0, 1250, 525);
        editor.addAndMakeVisible(c);
    }
    news.setVisible(false);
    update.setVisible(false);

    // Hidden: only the help toggle answers.
    EXPECT_EQ(editor.getComponentAt(500, 300), &editor.beneath);
    EXPECT_EQ(editor.getComponentAt(1180, 40), &overlay);

    // Once shown, the news image covers the middle of the area.
    ASSERT_TRUE(news.show("https://news.example.invalid/item", image.getFullPathName().toRawUTF8()));
    EXPECT_EQ(editor.getComponentAt(500, 300), &news);
    struct Case
    {
        int x, y;
        bool hand;
    } newsCases[] = { { 81, 427, true }, { 267, 468, true }, { 80, 427, false }, { 1100, 440, false } };
    for (const auto& c : newsCases)
    {
        news.mouseMove(mouseAt(news, c.x, c.y));
        EXPECT_EQ(showsHand(news), c.hand) << c.x << "," << c.y;
    }
    news.mouseUp(mouseAt(news, 100, 440));
    EXPECT_EQ(launcher.opened, juce::StringArray { "https://news.example.invalid/item" });
    // A release just above the close zone leaves the notice shown; at x 1100 it closes it and the
    // point falls through to beneath again.
    news.mouseUp(mouseAt(news, 1019, 426));
    EXPECT_TRUE(news.isShown()) << "just above the close button";
    news.mouseUp(mouseAt(news, 1100, 440));
    EXPECT_FALSE(news.isShown());
    EXPECT_EQ(editor.getComponentAt(500, 300), &editor.beneath);

    // show takes the running version, the offered version and the download address.
    update.show("v1.1.2", "v1.2.0", "https://update.example.invalid/get");
    EXPECT_EQ(update.getOfferedVersion(), "v1.2.0");
    EXPECT_EQ(update.getRunningVersion(), "v1.1.2");
    update.mouseMove(mouseAt(update, 348, 283));
    EXPECT_TRUE(showsHand(update));
    update.mouseUp(mouseAt(update, 400, 300));
    // The update link is the second address opened, after the news item.
    EXPECT_EQ(launcher.opened[1], "https://update.example.invalid/get");
    update.mouseUp(mouseAt(update, 600, 300));
    EXPECT_FALSE(update.isShown());

    // While closed the overlay reacts only to its toggle, which then opens it over the whole area.
    overlay.mouseUp(mouseAt(overlay, 500, 300));
    EXPECT_FALSE(overlay.isShown()) << "hidden, a click outside the toggle does nothing";
    overlay.mouseUp(mouseAt(overlay, 1170, 30));
    EXPECT_TRUE(overlay.isShown());
    EXPECT_EQ(editor.getComponentAt(500, 300), &overlay);
    // Spot 0 is the marker under this point; at x 1205, beyond the toggle's right edge, no spot is
    // hovered.
    overlay.mouseMove(mouseAt(overlay, 48, 113));
    EXPECT_EQ(overlay.getHoveredSpot(), 0);
    overlay.mouseMove(mouseAt(overlay, 1205, 40));
    EXPECT_EQ(overlay.getHoveredSpot(), -1) << "the toggle's right edge is outside";
    // Escape is not consumed, yet it closes the overlay.
    EXPECT_FALSE(overlay.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(overlay.isShown());
    // The toggle opens the overlay again, and the next click anywhere closes it.
    overlay.mouseUp(mouseAt(overlay, 1180, 40));
    overlay.mouseUp(mouseAt(overlay, 10, 10));
    EXPECT_FALSE(overlay.isShown()) << "any click hides it";
    // Only the news and update links were opened; the help overlay opened none.
    EXPECT_EQ(launcher.opened.size(), 2);
}

// Each rejected case must leave the notice hidden and not hit-testable, so clicks pass through to
// the editor.
TEST(Overlays, NewsImageIsDecodedOnlyWhenSafe)
{
    const auto folder = InstrumentFixture::makeTemporaryFolder("news");
    const auto valid = writePng(folder, "valid.png", 40, 20);
    const auto huge = writePng(folder, "huge.png", 5000, 10);
    const auto empty = folder.getChildFile("empty.png");
    empty.create();
    struct Case
    {
        juce::String path;
        bool shown;
        const char* why;
    } cases[] = {
        { valid.getFullPathName(), true, "a small PNG" },
        { huge.getFullPathName(), false, "wider than the check allows" },
        { empty.getFullPathName(), false, "an empty file" },
        { folder.getChildFile("missing.png").getFullPathName(), false, "no file" },
        { "relative.png", false, "not an absolute path" },
    };
    for (const auto& c : cases)
    {
        IzorvidJUCENewControl news;
        EXPECT_EQ(news.show("https://news.example.invalid/", c.path.toRawUTF8()), c.shown) << c.why;
        EXPECT_EQ(news.isShown(), c.shown) << c.why;
        EXPECT_EQ(news.hitTest(500, 300), c.shown) << c.why;
    }
}
