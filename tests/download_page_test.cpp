#include "editor/TamselAudioProcessorEditor.h"
#include "editor/controls/DownloadPage.h"
#include "editor/controls/LinkSettings.h"
#include "engine/InstrumentData.h"
#include "processor/DownloadStatus.h"
#include "resources/ArtworkImages.h"
#include "support/ControlsTestSupport.h"
#include "support/LocalMakerServer.h"
#include "support/NullProcessorCallbacks.h"
#include "support/ProcessWideState.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

using controls_test::click;
using processor_test::runMessagesUntil;
using processor_test::ScopedDownloadStatus;
using test_time::scaledMs;

namespace
{
constexpr int kDownloadX = 300, kDownloadY = 350;
constexpr int kCancelX = 950, kCancelY = 350;
constexpr int kAppLinkX = 500, kMakerLinkX = 800, kLinkY = 400;

std::unique_ptr<IzorvidJUCEDownloadControl> makePage(TamselProcessorCallbacks* callbacks, DesktopLauncher& launcher)
{
    auto page = std::make_unique<IzorvidJUCEDownloadControl>(callbacks, ArtworkImages::get("download_offer.png"),
                                                             ArtworkImages::get("download_progress.png"),
                                                             ArtworkImages::get("download_failed.png"), launcher);
    page->setBounds(0, 0, 1250, 525);
    return page;
}

/** The processor's view of the open editor: only the download page's two steps. */
struct EditorDouble : TamselEditorAccess
{
    void setLiveDisplay(bool) override {}
    void showSampleRate(double) override {}
    MidiLearnControl* getArmedMidiLearnControl() override { return nullptr; }
    void repaintDownloadPage() override { page->repaint(); }
    void refreshDownloadStatusText() override { page->refreshStatusText(); }
    void closeDownloadPage() override { page->closePage(); }
    IzorvidJUCEDownloadControl* page = nullptr;
};

/** A processor over an empty folder and the stand-in server, with the page registered. */
struct DownloadFixture
{
    explicit DownloadFixture(const juce::String& serverControl = "{}")
        : served(InstrumentFixture::makeTemporaryFolder("served")),
          server((InstrumentFixture::copyTinyInstrumentTo(served), served), serverControl),
          f(processor_test::ProcessorFixture::Data::none, true, server.getAddress())
    {
        page = makePage(&f.p(), launcher);
        page->setVisible(true);
        access.page = page.get();
        f.p().attachEditor(&access);
        f.p().setStatus(DownloadStatus::offered);
    }
    ~DownloadFixture() { f.p().detachEditor(&access); }

    ScopedDownloadStatus keep;
    juce::File served;
    LocalMakerServer server;
    processor_test::ProcessorFixture f;
    controls_test::RecordingLauncher launcher;
    EditorDouble access;
    std::unique_ptr<IzorvidJUCEDownloadControl> page;
};
} // namespace

TEST(DownloadPage, OfferClickDownloadAndClose)
{
    DownloadFixture t;
    EXPECT_TRUE(t.page->hitTest(10, 10));
    click(*t.page, kDownloadX, kDownloadY);
    EXPECT_EQ(t.f.p().getStatus(), DownloadStatus::requested);
    EXPECT_STREQ(t.f.p().getStatusText(), "requesting product download from the server ...");

    std::set<int> seen;
    ASSERT_TRUE(runMessagesUntil(
        [&]
        {
            seen.insert(t.f.p().getStatus());
            return ! t.page->isVisible() && getInstrumentData().indexLoaded;
        },
        scaledMs(30000)))
        << "status " << t.f.p().getStatus() << ": " << t.f.p().getStatusText();
    EXPECT_TRUE(seen.count(DownloadStatus::downloading));
    EXPECT_EQ(t.f.p().getStatus(), DownloadStatus::idle);
    EXPECT_FALSE(t.page->hitTest(10, 10));
}

TEST(DownloadPage, CancellingAStalledFileOffersAgain)
{
    DownloadFixture t(R"({"stall_file": {"Instrument.2.SorvaneData": 2000}})");
    click(*t.page, kDownloadX, kDownloadY);
    ASSERT_TRUE(runMessagesUntil([&] { return t.server.getRequestPaths().contains("/files/Instrument.2.SorvaneData"); },
                                 scaledMs(15000)))
        << "the first two files and the stalled one's request";
    juce::Thread::sleep(200);
    ASSERT_EQ(t.f.p().getStatus(), DownloadStatus::downloading);
    click(*t.page, kCancelX, kCancelY);
    // The cancelled transfer would otherwise go on until the 15 s stall time-out.
    ASSERT_TRUE(runMessagesUntil([&] { return ! t.f.p().loadBusy.load(); }, 5000)) << "the cancel ends the transfer";
    EXPECT_EQ(t.f.p().getStatus(), DownloadStatus::offered);
    EXPECT_STREQ(t.f.p().getStatusText(), "");
    EXPECT_TRUE(t.page->isVisible());
}

TEST(DownloadPage, FailingLinkShowsTheFailureAndItsLinks)
{
    DownloadFixture t(R"({"link_status": {"0": 500}})");
    click(*t.page, kDownloadX, kDownloadY);
    ASSERT_TRUE(runMessagesUntil([&] { return t.f.p().getStatus() == DownloadStatus::failed; }, scaledMs(15000)))
        << "status " << t.f.p().getStatus() << ": " << t.f.p().getStatusText();
    click(*t.page, kMakerLinkX, kLinkY);
    click(*t.page, kAppLinkX, kLinkY);
    // The standalone application is not installed on a test machine: only the maker's page opens.
    EXPECT_EQ(t.launcher.opened, juce::StringArray { LinkSettings::makerHome() });
    EXPECT_EQ(t.f.p().getStatus(), DownloadStatus::failed);
}

namespace
{
/** The download status alone, for clicks that must not change it. */
struct StatusOnly : NullProcessorCallbacks
{
    void setStatus(int32_t s) override { status = s; }
    void setStatusText(const char* t) override { text = t; }
    int32_t getStatus() override { return status; }
    const char* getStatusText() override { return text.toRawUTF8(); }
    int32_t status = 0;
    juce::String text = "unchanged";
};
} // namespace

TEST(DownloadPage, DownloadButtonRequestsWhenOfferedAndAgainAfterAFailure)
{
    // After a failure the download button is the user's only way to try again.
    for (int status : { DownloadStatus::offered, DownloadStatus::failed })
    {
        SCOPED_TRACE(status);
        StatusOnly callbacks;
        callbacks.status = status;
        controls_test::RecordingLauncher launcher;
        auto page = makePage(&callbacks, launcher);
        click(*page, kDownloadX, kDownloadY);
        EXPECT_EQ(callbacks.status, DownloadStatus::requested);
        EXPECT_EQ(callbacks.text, "requesting product download from the server ...");
        EXPECT_TRUE(launcher.opened.isEmpty());
    }
}

TEST(DownloadPage, ClicksInOtherStatesChangeNothing)
{
    struct Case
    {
        int status, x, y;
        const char* why;
    } cases[] = {
        { DownloadStatus::requested, kDownloadX, kDownloadY, "download while requested" },
        { DownloadStatus::downloading, kDownloadX, kDownloadY, "download while downloading" },
        { DownloadStatus::offered, kCancelX, kCancelY, "cancel while offered" },
        { DownloadStatus::failed, kCancelX, kCancelY, "cancel after a failure" },
        { DownloadStatus::offered, kMakerLinkX, kLinkY, "the links only work after a failure" },
        { DownloadStatus::downloading, 600, 200, "outside every button" },
    };
    for (const auto& c : cases)
    {
        StatusOnly status;
        status.status = c.status;
        controls_test::RecordingLauncher launcher;
        auto page = makePage(&status, launcher);
        click(*page, c.x, c.y);
        EXPECT_EQ(status.status, c.status) << c.why;
        EXPECT_EQ(status.text, "unchanged") << c.why;
        EXPECT_TRUE(launcher.opened.isEmpty()) << c.why;
    }
    StatusOnly idle;
    controls_test::RecordingLauncher launcher;
    EXPECT_FALSE(makePage(&idle, launcher)->hitTest(300, 350)) << "status 0: the page lets every click through";
}

namespace
{
/** A component's pixels as a window shows them: a picture redrawn only where a repaint was
    asked for. It also keeps every area asked. */
class ScreenImage : public juce::CachedComponentImage
{
public:
    explicit ScreenImage(juce::Component& c) : owner(c) {}

    void paint(juce::Graphics& g) override
    {
        const auto bounds = owner.getLocalBounds();
        if (picture.getBounds() != bounds)
        {
            picture = juce::Image(juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
            valid.clear();
        }
        juce::RectangleList<int> stale(bounds);
        stale.subtract(valid);
        if (! stale.isEmpty())
        {
            for (const auto& r : stale)
                picture.clear(r);
            juce::Graphics pictureGraphics(picture);
            pictureGraphics.reduceClipRegion(stale);
            owner.paintEntireComponent(pictureGraphics, true);
        }
        valid = bounds;
        g.drawImageAt(picture, 0, 0);
    }
    bool invalidateAll() override { return invalidate(owner.getLocalBounds()); }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        asked.push_back(area);
        valid.subtract(area);
        return true;
    }
    void releaseResources() override
    {
        picture = {};
        valid.clear();
    }

    /** What the window shows now: the stale areas are drawn first, as a window does. */
    juce::Image shown()
    {
        juce::Image image(juce::Image::ARGB, owner.getWidth(), owner.getHeight(), true);
        juce::Graphics g(image);
        paint(g);
        return image;
    }

    std::vector<juce::Rectangle<int>> asked;

private:
    juce::Component& owner;
    juce::Image picture;
    juce::RectangleList<int> valid;
};

/** An area of the component drawn anew from scratch. */
juce::Image freshDrawing(juce::Component& c, juce::Rectangle<int> area)
{
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g(image);
    g.reduceClipRegion(area);
    c.paintEntireComponent(g, true);
    return image;
}

bool samePixels(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt(x, y).getARGB() != b.getPixelAt(x, y).getARGB())
                return false;
    return true;
}

// Where the page writes the status text.
const juce::Rectangle<int> kStatusTextBox { 360, 333, 500, 30 };

/** The application's editor on a processor over an empty samples folder, with the stand-in
    server serving the tiny instrument; its download page is seen as a window shows it. */
struct EditorDownloadFixture
{
    explicit EditorDownloadFixture(const juce::String& serverControl = "{}")
        : served(InstrumentFixture::makeTemporaryFolder("served")),
          server((InstrumentFixture::copyTinyInstrumentTo(served), served), serverControl),
          f(processor_test::ProcessorFixture::Data::none, true, server.getAddress())
    {
        editor.reset(dynamic_cast<TamselAudioProcessorEditor*>(f.p().createEditorIfNeeded()));
        page = &editor->downloadPage;
        screen = new ScreenImage(*page);
        page->setCachedComponentImage(screen);
        // A second page drawn anew shows what the page should show, without changing what
        // the page itself knows it has drawn.
        twin = makePage(&f.p(), launcher);
    }
    ~EditorDownloadFixture() { editor.reset(); }

    /** The text the page shows now, or nothing when its box shows something else than a
        fresh drawing of the current text. */
    std::optional<juce::String> drawnText()
    {
        const auto before = DownloadStatus::shared().getStatusTextCopy();
        const auto onScreen = screen->shown();
        const auto expected = freshDrawing(*twin, kStatusTextBox);
        if (DownloadStatus::shared().getStatusTextCopy() != before || ! samePixels(onScreen, expected, kStatusTextBox))
            return std::nullopt;
        return before;
    }

    ScopedDownloadStatus keep;
    juce::File served;
    LocalMakerServer server;
    processor_test::ProcessorFixture f;
    std::unique_ptr<TamselAudioProcessorEditor> editor;
    controls_test::RecordingLauncher launcher;
    std::unique_ptr<IzorvidJUCEDownloadControl> twin;
    IzorvidJUCEDownloadControl* page = nullptr;
    ScreenImage* screen = nullptr; // owned by the page
};
} // namespace

TEST(DownloadPage, ArrivingFileShowsItsProgressWhileItArrives)
{
    // The third file comes slowly, in about 3 s (longer when the time scale is up, so that the
    // progress reports still come while it arrives).
    const juce::String thirdFile = "Instrument.2.SorvaneData";
    const auto size = juce::File(InstrumentFixture::tinyInstrumentFolder() + thirdFile).getSize();
    ASSERT_GT(size, 0);
    const auto rate = std::max<juce::int64>(1, size / (3 * test_time::scale()));
    EditorDownloadFixture t("{\"trickle\": {\"/files/" + thirdFile + "\": [" + juce::String(rate) + ", 0]}}");
    ASSERT_TRUE(t.page->isVisible());
    click(*t.page, kDownloadX, kDownloadY);

    const juce::String arriving = "(file 3 of 9) " + thirdFile + " (";
    const auto midFile = [&](const juce::String& text)
    { return text.startsWith(arriving) && ! text.endsWith("(0 %)") && ! text.endsWith("(100 %)"); };
    ASSERT_TRUE(
        runMessagesUntil([&] { return midFile(DownloadStatus::shared().getStatusTextCopy()); }, scaledMs(15000)))
        << "the third file arrives: " << DownloadStatus::shared().getStatusTextCopy();

    // Every text of the arriving file seen on the page, until the file has come.
    std::set<juce::String> seen, drawn;
    runMessagesUntil(
        [&]
        {
            const auto text = DownloadStatus::shared().getStatusTextCopy();
            if (midFile(text))
                seen.insert(text);
            if (const auto shown = t.drawnText(); shown && midFile(*shown))
                drawn.insert(*shown);
            return ! text.startsWith(arriving) || t.f.p().getStatus() != DownloadStatus::downloading;
        },
        scaledMs(15000));
    ASSERT_GE(seen.size(), 3u) << "progress reports while the file arrived";
    EXPECT_GE(drawn.size(), 2u) << "of " << seen.size() << " texts of the arriving file the page drew " << drawn.size();
}

TEST(DownloadPage, ProgressRedrawsOnlyTheTextBoxAndOnlyWhenTheTextChanged)
{
    EditorDownloadFixture t;
    auto& p = t.f.p();
    ASSERT_TRUE(t.page->isVisible());
    // A download is under way, as the processor's timer shows it when it takes one up; the
    // processor's loading step keeps out of the way meanwhile.
    p.loadBusy = true;
    p.setStatus(DownloadStatus::downloading);
    p.setStatusText("(file 4 of 9) Instrument.3.SorvaneData (24 %)");
    t.page->repaint();

    struct Step
    {
        int status;
        const char* text;
        bool redrawn;
        const char* what;
    } steps[] = {
        { DownloadStatus::downloading, "(file 4 of 9) Instrument.3.SorvaneData (25 %)", true, "a progress report" },
        { DownloadStatus::downloading, "(file 4 of 9) Instrument.3.SorvaneData (25 %)", false,
          "the same text again: a stalled file" },
        { DownloadStatus::downloading, "(file 4 of 9) Instrument.3.SorvaneData (26 %)", true, "the next percent" },
        { DownloadStatus::offered, "", false, "cancelled" },
        { DownloadStatus::failed, "(file 5 of 9) Instrument.4.SorvaneData (3 %)", false, "failed" },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        const auto before = t.screen->shown();
        t.screen->asked.clear();
        p.setStatus(step.status);
        p.setStatusText(step.text);
        // The window draws what was asked as soon as the message loop is free.
        const auto drawAsked = [&]
        {
            t.screen->shown();
            return false;
        };
        if (step.redrawn)
        {
            ASSERT_TRUE(runMessagesUntil(
                [&]
                {
                    drawAsked();
                    return ! t.screen->asked.empty();
                },
                scaledMs(2000)))
                << "the changed text is redrawn";
        }
        // Five ticks of the processor's timer.
        runMessagesUntil(drawAsked, 500);
        for (const auto& area : t.screen->asked)
            EXPECT_TRUE(kStatusTextBox.contains(area)) << "redrawn " << area.toString();
        if (step.redrawn)
        {
            EXPECT_EQ(t.drawnText(), juce::String(step.text));
            EXPECT_FALSE(samePixels(before, t.screen->shown(), kStatusTextBox));
        }
        else
        {
            EXPECT_TRUE(t.screen->asked.empty()) << t.screen->asked.size() << " redraws";
        }
    }
}
