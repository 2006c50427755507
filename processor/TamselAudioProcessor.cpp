/*
 * Builds, runs and tears down the audio processor. The constructor runs in a fixed order: the
 * process-wide status and server settings (first instance only), the samples directory, the
 * parameters, the sound and its voices, the platform texts, and a version and consent check with a
 * bounded deadline, then the timer. The destructor works the other way round: it stops the timer,
 * silences the demo and the notes, sends the usage report, waits for the download thread and only
 * then frees the instrument data.
 */
#include "processor/TamselAudioProcessor.h"

#include "engine/NoteTable.h"
#include "engine/ZorvidVoice.h"
#include "processor/AppSettingsFile.h"
#include "processor/ConsentMarkers.h"
#include "processor/CopyCut.h"
#include "processor/DownloadStatus.h"
#include "processor/NewsImage.h"
#include "processor/SamplesDirectorySetting.h"
#include "processor/ServerSettings.h"
#include "processor/SoundDataDirectory.h"
#include "processor/SystemInfo.h"
#include "processor/VersionCheck.h"

#include <cstdlib>
#include <ctime>

TamselAudioProcessor::TamselAudioProcessor()
    : juce::AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      juce::Thread("Sample Download Thread"), midiPlayer(synthesiser)
{
    std::fill(std::begin(outputChannelIndex), std::end(outputChannelIndex), -1);
    lastFactoryProgram = 0;
    currentProgram = 0;
    velocityCurveIndex = 0;
    demoPlaying = false;

    // The effect chains and the voices draw from generators of their own; the C generator
    // only numbers the download requests.
    std::srand((unsigned) std::time(nullptr));

    // Only the instance that wins the claim resets the shared status and its text; later instances
    // keep the shared status as it stands.
    if (DownloadStatus::shared().claimInitialisation())
    {
        setStatus(0);
        setStatusText("...");
        // Once per process, like the status: the settings file may name another server.
        applyServerSettingsFile(AppSettingsFile::getUserFile());
    }

    // This reads the file only while the shared directory is still empty, so a later instance
    // reuses the value from the first.
    readSamplesDirectorySetting(AppSettingsFile::getUserFile());

    synthesiser.callbacks = this;
    createParameters();

    sound = new ZorvidSound(&synthesiser);
    {
        auto directory = currentSamplesDirectory;
        sound->setSampleFolder(directory);
    }
    // Status 0 is idle. With any other status (downloading, cancelled or failed) the index is not
    // loaded here.
    if (getStatus() == 0 && sound->isInstrumentInstalled())
        sound->loadInstrumentIndex();
    // Writes back the folder the sound actually uses, so the shared value matches it.
    currentSamplesDirectory = getSamplesDirectory();

    // Any sound at index 0 is removed, because getSoundDataDirectory and the consent check look at
    // sound 0 only.
    if (synthesiser.getNumSounds() > 0)
        synthesiser.removeSound(0);
    synthesiser.addSound(sound);

    for (int i = 0; i < kNumVoices; ++i)
        synthesiser.addVoice(new ZorvidVoice(&synthesiser));

    // The player keeps the notes-muted state it restores after the demo stops.
    midiPlayer.savedNotesMuted = synthesiser.notesMuted.load();
    velocityCurveIndex = 3;
    sound->buildNoteMap();

    detectPlatform();

    // Must come after addSound: the consent and news steps find their folder through sound 0.
    checkVersionAndConsent();

    startTimer(kTimerIntervalMs);

    applyStartValues();
}

TamselAudioProcessor::~TamselAudioProcessor()
{
    // The timer runs on this thread; stopping it first keeps it from starting a download.
    stopTimer();

    midiPlayer.stopPlaying();
    // Channel 0 addresses every MIDI channel; tails are allowed to fade.
    synthesiser.allNotesOff(0, true);
    juce::Thread::sleep(100);

    // Sent while the synthesiser and parameters still exist, because the report reads them.
    sendUsageReport();

    // Waits for the thread however long it takes: every wait of the thread ends when it is
    // asked to exit, but loading the data cannot be cut short, and a thread killed inside it
    // would go on reading the data freed below.
    setCancelFlag(true);
    stopThread(-1);

    // Only after stopThread returns, since the download thread may still be loading into this
    // data.
    releaseInstrumentData();
}

const juce::String TamselAudioProcessor::getName() const
{
    return "SORVANE Tamsel";
}

juce::String TamselAudioProcessor::getSamplesDirectory() const
{
    // sound is null only until the constructor creates it.
    return sound != nullptr ? sound->getSamplesDirectoryOrDefault() : ZorvidSound::getDefaultSampleFolder();
}

void TamselAudioProcessor::createParameters()
{
    for (int i = 0; i < Param::count; ++i)
    {
        const auto& spec = parameterSpecs[(size_t) i];
        parameterIds[(size_t) i] = spec.id;
        // The length check keeps targets to at least three characters; "cc_gain" gives the target
        // "gain".
        if (parameterIds[(size_t) i].startsWith("cc_") && parameterIds[(size_t) i].length() >= 6)
            assignmentTargets[(size_t) i] = parameterIds[(size_t) i].substring(3);

        auto parameter = createParameter(spec);
        // The synthesiser keeps a raw pointer; ownership passes to the processor through
        // addParameter.
        synthesiser.parameters.set((Param::Index) i, parameter.get());
        addParameter(parameter.release());
    }

    assignDefaultMidiCcs();
    // The listener is added after the default assignments, so the parameter writes those make are
    // never reported to it.
    juce::AudioProcessor::addListener(this);
}

void TamselAudioProcessor::releaseInstrumentData()
{
    if (sound != nullptr)
    {
        // Every entry's data pointers and sounding count are cleared before the table leaves the
        // pool.
        auto& table = sound->getNoteTable();
        for (auto& entry : table.entries)
        {
            entry.fretEntry = nullptr;
            for (auto& set : entry.layers)
                set = {};
            for (auto& set : entry.muteSets)
                set = {};
            for (auto& set : entry.modulationSets)
                set = {};
            entry.sounding = 0;
        }
        NoteTablePool::instance().remove(&table);
    }

    // The shared instrument data are freed only when no table is left in the pool.
    if (NoteTablePool::instance().isEmpty())
        getInstrumentData().clear();
}

const char* TamselAudioProcessor::wrapperTypeTextFor(WrapperType type) noexcept
{
    switch (type)
    {
        case wrapperType_VST:
            return "VST";
        case wrapperType_VST3:
            return "VST3";
        case wrapperType_AudioUnit:
            return "AU";
        case wrapperType_AudioUnitv3:
            return "AUv3";
        case wrapperType_AAX:
            return "AAX";
        case wrapperType_Standalone:
            return "APP";
        case wrapperType_Unity:
            return "UTY";
        // LV2, Undefined and any other wrapper type all report "UND".
        case wrapperType_Undefined:
        case wrapperType_LV2:
        default:
            return "UND";
    }
}

void TamselAudioProcessor::detectPlatform()
{
    copyCut(wrapperTypeText, wrapperTypeTextFor(wrapperType));

    if (hostType.type != juce::PluginHostType::UnknownHost)
        copyCut(hostNameText, hostType.getHostDescription());
    else
        copyCut(hostNameText, "Unknown");

    const auto os = juce::SystemStats::getOperatingSystemType();
    const char* text = "UNKNOWN";
    // The families are tested in this order and the first set bit wins.
    if ((os & juce::SystemStats::MacOSX) != 0)
        text = "MAC";
    else if ((os & juce::SystemStats::Windows) != 0)
        text = "WINDOWS";
    else if ((os & juce::SystemStats::Linux) != 0)
        text = "LINUX";
    else if ((os & juce::SystemStats::Android) != 0)
        text = "ANDROID";
    else if ((os & juce::SystemStats::iOS) != 0)
        text = "IOS";
    copyCut(osText, text);
}

void TamselAudioProcessor::checkVersionAndConsent()
{
    // Every text is cleared first, so a check that fails leaves empty fields rather than old ones.
    for (auto* text : { ownVersionText, latestVersionText, updateUrl, newsUrl, consentUrl })
        text[0] = 0;
    for (auto* path : { newsImagePath, consentImageFullPath, consentImageBasicPath })
        path[0] = 0;
    updateAvailable = false;
    newsImagePending = false;

    // The constructor runs on the message thread: a slow server may hold it up only briefly.
    HttpOptions options;
    // The same options, with their 4000 ms deadline for each request, are reused below for the
    // news image.
    options.totalTimeoutMs = kStartupRequestDeadlineMs;
    const auto notices =
        checkSoftwareVersions([&options](const char* url, char* reply) { return ::httpGet(url, reply, options); },
                              sound != nullptr, getServerSettings().address);
    copyCut(ownVersionText, notices.ownVersionText);
    copyCut(latestVersionText, notices.latestVersionText);
    copyCut(updateUrl, notices.updateUrl);
    copyCut(newsUrl, notices.newsUrl);
    copyCut(consentUrl, notices.consentUrl);
    updateAvailable = notices.updateAvailable;

    const auto folder = getSoundDataDirectory(&synthesiser);
    const auto consent = ConsentMarkers::evaluate(folder);
    synthesiser.telemetryAccepted = consent.telemetryAccepted;
    synthesiser.telemetryPromptPending = consent.telemetryPromptPending;
    copyCut(consentImageFullPath, consent.consentImageFullPath.toRawUTF8());
    copyCut(consentImageBasicPath, consent.consentImageBasicPath.toRawUTF8());

    // The fetch is told whether a consent prompt is pending.
    const auto news = NewsImage::fetch(notices, folder, consent.telemetryPromptPending, options);
    copyCut(newsImagePath, news.newsImagePath.toRawUTF8());
    newsImagePending = news.newsImagePending;

    // The full-report flag is worked out again from its current value and the pending prompt.
    synthesiser.fullTelemetry =
        ConsentMarkers::evaluateFullReport(folder, consent.telemetryPromptPending, synthesiser.fullTelemetry.load());
}

void TamselAudioProcessor::sendUsageReport()
{
    TelemetrySource source;
    // A snapshot of the state the report needs, taken on this thread.
    source.ageCounter = synthesiser.ageCounter;
    source.currentProgram = getCurrentProgram();
    source.velocityCurveIndex = velocityCurveIndex;
    source.parameters = &synthesiser.parameters;
    source.sampleRate = getSampleRate();
    source.wrapperTypeText = wrapperTypeText;
    source.hostNameText = hostNameText;
    source.osText = osText;
    source.hasSound = sound != nullptr;
    source.fullTelemetry = synthesiser.fullTelemetry;

    // A stalled server may hold up the closing application only briefly.
    HttpOptions options;
    // Both the per-call and the total timeout are 3000 ms, so this request holds up destruction by
    // at most that long.
    options.timeoutMs = kUsageReportTimeoutMs;
    options.totalTimeoutMs = kUsageReportTimeoutMs;
    const auto system = createSystemInfo();
    sendAnalyticsReport(*this, source, *system, synthesiser.telemetryAccepted, getServerSettings(),
                        [&options](const char* url, char* reply) { return ::httpGet(url, reply, options); });
}
