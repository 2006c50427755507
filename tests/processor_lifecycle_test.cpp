// The processor's dealings with the outside world over its life: consent markers and the
// version check at construction, the download state machine, the usage report and the
// bounded shutdown.

#include "processor/ConsentMarkers.h"
#include "processor/DownloadStatus.h"
#include "processor/HttpClient.h"
#include "support/LocalMakerServer.h"
#include "support/ProcessWideState.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>

using processor_test::ProcessorFixture;
using processor_test::runMessagesUntil;
using processor_test::ScopedDownloadStatus;
using test_time::scaledMs;

namespace
{
/** An open editor as the processor sees it: counts the download page's repaints and closes,
    which come from the message thread and from the download thread. */
class DownloadPageEditor : public TamselEditorAccess
{
public:
    // Only the download page's repaints and closes are counted. The other overrides do nothing,
    // and no MIDI-learn control is armed.
    void setLiveDisplay(bool) override {}
    void showSampleRate(double) override {}
    MidiLearnControl* getArmedMidiLearnControl() override { return nullptr; }
    void repaintDownloadPage() override { ++repaints; }
    void refreshDownloadStatusText() override {}
    void closeDownloadPage() override { ++closes; }

    // Atomic so the test thread can read counts written from other threads.
    std::atomic<int> repaints { 0 };
    std::atomic<int> closes { 0 };
};

/** Attaches an editor to a processor while it lives. */
struct AttachedEditor
{
    // editor is constructed before this constructor's body runs and destroyed after the
    // destructor's body. The processor therefore only ever holds a pointer to a live editor.
    explicit AttachedEditor(TamselAudioProcessor& p) : processor(p) { processor.attachEditor(&editor); }
    ~AttachedEditor() { processor.detachEditor(&editor); }
    TamselAudioProcessor& processor;
    DownloadPageEditor editor;
};
} // namespace

TEST(ProcessorLifecycle, ConsentMarkersAgainstConsentFlags)
{
    struct Case
    {
        bool acceptedMarker;
        bool fullMarker;
        bool accepted, pending, full;
        bool pageImagesWritten;
        const char* why;
    };
    // The accepted marker alone decides acceptance. The full marker only counts once consent is
    // given; while consent is pending, full is preselected and the page images are written. The
    // full image path is set in every case.
    const Case cases[] = {
        { false, false, false, true, true, true, "no consent yet: the page is due, with its images, full preselected" },
        { false, true, false, true, true, true, "the full marker alone changes nothing while consent is pending" },
        { true, false, true, false, false, false, "consent with the basic report" },
        { true, true, true, false, true, false, "consent with the full report" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ScopedHomeFolder home;
        ScopedInstrumentDataReset reset;
        processor_test::ScopedServerAddress server;
        const auto samples = InstrumentFixture::makeTemporaryFolder("consent");
        ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(samples));
        if (c.acceptedMarker)
            samples.getChildFile(ConsentMarkers::kAccepted).create();
        if (c.fullMarker)
            samples.getChildFile("telemetry.png").create();

        currentSamplesDirectory = samples.getFullPathName() + "/";
        auto p = processor_test::makeStandaloneProcessor();
        EXPECT_EQ(p->synthesiser.telemetryAccepted.load(), c.accepted);
        EXPECT_EQ(p->synthesiser.telemetryPromptPending.load(), c.pending);
        EXPECT_EQ(p->synthesiser.fullTelemetry.load(), c.full);
        EXPECT_EQ(juce::String(p->consentImageFullPath), samples.getFullPathName() + "/telemetry_full.png");
        EXPECT_EQ(samples.getChildFile("telemetry_basic.png").existsAsFile(), c.pageImagesWritten);
        EXPECT_EQ(juce::String(p->consentImageBasicPath).isNotEmpty(), c.pageImagesWritten);
        // The processor is destroyed before the global directory is cleared and the scoped folders
        // end.
        p.reset();
        currentSamplesDirectory = {};
    }
}

TEST(ProcessorLifecycle, NoConsentNoSound)
{
    // With consent withheld (the fixture's second argument is false) and the data loaded, a
    // note-on must still start nothing.
    ProcessorFixture f(ProcessorFixture::Data::tinyInstrument, false);
    f.p().prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 40, (juce::uint8) 100), 0);
    buffer.clear();
    f.p().processBlock(buffer, midi);
    EXPECT_EQ(f.soundingVoices(), 0) << "a voice starts no note until consent is recorded";
}

TEST(ProcessorLifecycle, VersionCheckFillsTheNotices)
{
    LocalMakerServer server(
        {}, R"({"versions_reply": "SORVANE SOFTWARE VERSIONS\nsvtm=(1.1.3=https://example.com/update)\n"})");
    ProcessorFixture f(ProcessorFixture::Data::tinyInstrument, true, server.getAddress());
    EXPECT_TRUE(f.p().updateAvailable.load());
    EXPECT_STREQ(f.p().ownVersionText, "v1.1.2");
    EXPECT_STREQ(f.p().latestVersionText, "v1.1.3");
    EXPECT_STREQ(f.p().updateUrl, "https://example.com/update");
    // indexOf returning 0 means the version request was the first request the server saw.
    EXPECT_EQ(server.getRequestPaths().indexOf("/software_versions.php"), 0);

    // This fixture is not given the local server's address, so there is no reply and the notices
    // stay empty.
    ProcessorFixture offline(ProcessorFixture::Data::tinyInstrument);
    EXPECT_FALSE(offline.p().updateAvailable.load()) << "no reply, no notice";
    EXPECT_STREQ(offline.p().updateUrl, "");
}

TEST(ProcessorLifecycle, UsageReportOnlyWithConsent)
{
    struct Case
    {
        bool consent;
        int reports;
    };
    const Case cases[] = { { true, 1 }, { false, 0 } };
    for (const auto& c : cases)
    {
        LocalMakerServer server;
        // Held in a unique_ptr so the processor can be destroyed before the request log is read,
        // since the report is sent during destruction.
        auto f =
            std::make_unique<ProcessorFixture>(ProcessorFixture::Data::tinyInstrument, c.consent, server.getAddress());
        f.reset();
        int reports = 0;
        for (const auto& path : server.getRequestPaths())
            reports += path == "/software_analytics.php" ? 1 : 0;
        EXPECT_EQ(reports, c.reports) << "consent " << c.consent;
        if (c.reports > 0)
        {
            const auto requests = server.getRequests();
            // The report is the last request, tagged with the APP wrapper text and a Standalone
            // host name.
            EXPECT_EQ(requests.back().get("platform_plugin"), "APP");
            EXPECT_EQ(requests.back().get("HOSTAPP"), "Standalone");
        }
    }
}

TEST(ProcessorLifecycle, TimerStartsARequestedDownloadAndShutdownDuringAStallIsBounded)
{
    ScopedDownloadStatus keep;
    const auto served = InstrumentFixture::makeTemporaryFolder("served");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(served));

    LocalMakerServer server(served, R"({"stall_file": {"Instrument.2.SorvaneData": 2000}})");
    auto f = std::make_unique<ProcessorFixture>(ProcessorFixture::Data::none, true, server.getAddress());
    auto requestsFor = [&server](const juce::String& path) { return server.getRequestPaths().contains(path); };

    f->p().setStatus(DownloadStatus::requested);
    // setStatus only records the request. The timer on the message thread moves it to downloading,
    // which is why messages are pumped here.
    ASSERT_TRUE(runMessagesUntil([&] { return f->p().getStatus() == DownloadStatus::downloading; }, scaledMs(2000)))
        << "the next timer tick takes up the request";
    EXPECT_TRUE(f->p().loadBusy.load());
    ASSERT_TRUE(runMessagesUntil([&] { return requestsFor("/files/Instrument.2.SorvaneData"); }, scaledMs(10000)))
        << "the first two files and the stalled one's request";
    juce::Thread::sleep(300); // well inside the stalled transfer
    // The folder is taken from the sound before destruction, so it can still be inspected after
    // the processor is gone.
    const juce::File folder(juce::String(f->p().sound->getSamplesDirectory()));
    ASSERT_TRUE(folder.getChildFile("Instrument.1.SorvaneData").existsAsFile())
        << "files before the stalled one arrived here";

    // Destruction sends the usage report, which has a deadline of its own, and then ends the
    // download thread. Waiting for the stalled transfer would take until its stall time-out.
    const int mostMs = TamselAudioProcessor::kUsageReportTimeoutMs + 3000;
    // The bound is the report's deadline plus 3 seconds. It must stay below the HTTP time-out;
    // otherwise a wait for the stall would also pass.
    ASSERT_LT(mostMs, HttpOptions().timeoutMs) << "a bound that could not tell a wait for the stall";
    // Only the processor goes: the fixture's home, which holds the folder, stays to be looked at.
    const auto start = juce::Time::getMillisecondCounter();
    // Only the processor inside the fixture is reset; the fixture itself stays alive.
    f->processor.reset();
    EXPECT_LT(test_time::msSince(start), mostMs) << "destruction does not wait for the stalled server";
    EXPECT_FALSE(folder.getChildFile("Instrument.2.SorvaneData").exists())
        << "the interrupted file is not left as if complete";
    EXPECT_TRUE(folder.findChildFiles(juce::File::findFiles, false, "*.part").isEmpty()) << "nor as a partial file";
    EXPECT_TRUE(folder.getChildFile("Instrument.1.SorvaneData").existsAsFile())
        << "files completed before the stall stay";
}

TEST(ProcessorLifecycle, TimerLoadsRequestedDataWhileIdle)
{
    // The status-0 branch: a load asked for while nothing downloads is done by the next tick,
    // which shows its text on the download page but does not close it.
    ScopedDownloadStatus keep;
    ProcessorFixture f(ProcessorFixture::Data::tinyInstrument);
    // clear() empties the process-wide data so the tick has something to load while the files stay
    // on disk.
    getInstrumentData().clear();
    DownloadStatus::shared().setStatus(DownloadStatus::idle);
    AttachedEditor attached(f.p());
    f.p().loadRequested = true;

    // The timer clears loadRequested once it has handled the request.
    ASSERT_TRUE(runMessagesUntil([&] { return ! f.p().loadRequested.load(); }, scaledMs(2000)));
    EXPECT_TRUE(getInstrumentData().indexLoaded);
    EXPECT_EQ(f.p().getStatus(), DownloadStatus::idle);
    EXPECT_FALSE(f.p().loadBusy.load());
    EXPECT_STREQ(f.p().getStatusText(), "loading sample data into memory ...");
    EXPECT_GE(attached.editor.repaints.load(), 1);
    EXPECT_EQ(attached.editor.closes.load(), 0);
}

TEST(ProcessorLifecycle, TimerLoadsDataFoundCompleteAfterAFailure)
{
    ScopedDownloadStatus keep;
    ProcessorFixture f(ProcessorFixture::Data::tinyInstrument);
    // Pairs loaded files with a failed status.
    getInstrumentData().clear(); // as after a failed first run: files there, nothing loaded
    DownloadStatus::shared().setStatus(DownloadStatus::failed);
    AttachedEditor attached(f.p());
    f.p().loadRequested = true;

    ASSERT_TRUE(runMessagesUntil([&] { return f.p().getStatus() == DownloadStatus::idle; }, scaledMs(2000)));
    EXPECT_TRUE(getInstrumentData().indexLoaded);
    EXPECT_FALSE(f.p().loadRequested.load());
    EXPECT_STREQ(f.p().getStatusText(), "loading sample data into memory ...");
    // From the failed status, the tick loads the data, moves the status to idle and closes the
    // page exactly once.
    EXPECT_EQ(attached.editor.closes.load(), 1) << "the download page closes once the data are loaded";
    EXPECT_GE(attached.editor.repaints.load(), 1);
}

TEST(ProcessorLifecycle, TimerKeepsWaitingWhileDataAreMissingAfterAFailure)
{
    ScopedDownloadStatus keep;
    ProcessorFixture f(ProcessorFixture::Data::none);
    DownloadStatus::shared().setStatus(DownloadStatus::failed);
    f.p().loadRequested = true;
    // Pumps messages for 400 ms with no stop condition. Since there are no files to load, the
    // status stays failed and the request stays pending.
    runMessagesUntil([] { return false; }, 400);
    EXPECT_EQ(f.p().getStatus(), DownloadStatus::failed);
    EXPECT_TRUE(f.p().loadRequested.load());
    EXPECT_FALSE(f.p().loadBusy.load());
}

TEST(ProcessorLifecycle, DownloadsIntoAnEmptyFolderAndThenPlays)
{
    // The first run of a new user: no data anywhere, the download page asks, the timer starts
    // the download thread, the data arrive and load, and the next note sounds.
    ScopedDownloadStatus keep;
    const auto served = InstrumentFixture::makeTemporaryFolder("served");
    ASSERT_TRUE(InstrumentFixture::copyTinyInstrumentTo(served));
    LocalMakerServer server(served);
    ProcessorFixture f(ProcessorFixture::Data::none, true, server.getAddress());
    ASSERT_FALSE(getInstrumentData().indexLoaded);
    AttachedEditor attached(f.p());

    f.p().setStatus(DownloadStatus::requested);
    // Gives the whole download and load up to 30 seconds, scaled, to finish.
    ASSERT_TRUE(runMessagesUntil(
        [&] { return f.p().getStatus() == DownloadStatus::idle && getInstrumentData().indexLoaded; }, scaledMs(30000)))
        << "status " << f.p().getStatus() << ": " << f.p().getStatusText();
    // The timer repaints when it starts the thread; the thread after each of the nine files
    // and once more before loading; then it closes the page.
    ASSERT_TRUE(runMessagesUntil([&] { return attached.editor.closes.load() > 0; }, scaledMs(2000)));
    // At least 11 repaints: one when the thread starts, one after each of the nine files and one
    // before loading.
    EXPECT_GE(attached.editor.repaints.load(), 11);
    EXPECT_EQ(attached.editor.closes.load(), 1);
    // With no valid data folder, the download goes into the default samples folder.
    EXPECT_TRUE(
        juce::File(ZorvidSound::getDefaultSampleFolder()).getChildFile("Instrument.7.SorvaneData").existsAsFile());

    f.p().prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 45, (juce::uint8) 100), 0);
    float peak = 0.0f;
    // Eight blocks of 512 samples, with the note-on only in the first. The peak across all of them
    // must exceed 1e-3.
    for (int block = 0; block < 8; ++block)
    {
        buffer.clear();
        f.p().processBlock(buffer, midi);
        midi.clear();
        peak = std::max(peak, buffer.getMagnitude(0, 0, buffer.getNumSamples()));
    }
    EXPECT_GT(peak, 1.0e-3f) << "the downloaded instrument plays";
}
