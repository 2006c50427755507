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
