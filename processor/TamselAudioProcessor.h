#pragma once

#include "dsp/CompressorSection.h"
#include "dsp/EffectChain.h"
#include "engine/MidiPlayer.h"
#include "processor/ParameterTable.h"
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "processor/HttpClient.h"
#include "processor/SorvaneDownloaderCallback.h"
#include "processor/SurroundBuffers.h"
#include "processor/TamselEditorAccess.h"
#include "engine/TamselProcessorCallbacks.h"
#include "processor/ZorvidTelemetry.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>

/** The instrument as a JUCE audio processor: it owns the synthesiser with its sound and
    voices, the demo player, both effect chains, the low-band compressors and the 78
    parameters, and it is itself the sample download thread. Created and destroyed on the
    message thread; blocks arrive on the audio thread only between prepareToPlay and
    releaseResources.

    Lock order: the synthesiser's render lock, then JUCE's synthesiser lock, then a parameter's
    listener lock (a block writes mapped parameters under the first two). JUCE calls the
    parameter listener under the parameter's lock, so the listener never waits for the render
    lock: any thread may write a parameter, whatever it holds. The one exception is a change
    of "sustainType", which resets the voices under JUCE's synthesiser lock; no block and no
    controller writes that parameter, so this order never meets its reverse. */
class TamselAudioProcessor : public juce::AudioProcessor,
                             public juce::AudioProcessorListener,
                             public zorvidTelemetry,
                             public TamselProcessorCallbacks,
                             private juce::Timer,
                             public surround_buffers_struct<float>,
                             public surround_buffers_struct<double>,
                             public juce::Thread,
                             public sorvane_downloader_callback
{
public:
    static constexpr int kNumPrograms = 14;
    static constexpr int kFactoryPrograms = 13;
    static constexpr int kCustomProgram = 13;
    static constexpr int kPresetRows = 24;
    static constexpr int kNumVoices = 96;
    static constexpr int kStateInts = 78;
    static constexpr int kStateBytes = kStateInts * 4;
    static constexpr int kControllers = 128;
    static constexpr int kLastAssignableController = 117;
    static constexpr int kChannelTypes = 25;
    static constexpr int kTimerIntervalMs = 100;
    /** The longest the usage report may hold up destruction. */
    static constexpr int kUsageReportTimeoutMs = 3000;
    /** The longest each request made during construction may take. */
    static constexpr int kStartupRequestDeadlineMs = 4000;

    /** The names of the 13 factory programs and the custom program. */
    static const char* const presetNames[kNumPrograms];
    /** Values of the 24 program-dependent parameters (rows) for each factory program (columns). */
    static const int32_t presetParameterTable[kPresetRows * kFactoryPrograms];

    /** Builds the whole instrument: parameters, controller map, sound, voices and effects;
        loads the instrument data when they are installed. */
    TamselAudioProcessor();
    /** Stops the demo and the download thread before any instrument data are freed. */
    ~TamselAudioProcessor() override;

    // ---- AudioProcessor ------------------------------------------------------------
    /** "SORVANE Tamsel", whatever the host. */
    const juce::String getName() const override;

    /** Maps the output channels, prepares synthesiser, effect chains and compressors. */
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    /** Stops new notes from starting until the next block or preparation; frees nothing. */
    void releaseResources() override;
    /** Renders the synthesiser into the buffer (adding to it) and runs the effects. */
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    /** The same in double precision. */
    void processBlock(juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    /** Silences the outputs and stops new notes; the MIDI is ignored. */
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    /** The same in double precision. */
    void processBlockBypassed(juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    bool supportsDoublePrecisionProcessing() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    /** Every layout is accepted. */
    bool isBusesLayoutSupported(const BusesLayout&) const override { return true; }

    /** A new editor for this processor, owned by the caller. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    /** 14: the 13 factory programs and the custom program. */
    int getNumPrograms() override;
    int getCurrentProgram() override;
    /** Applies a factory program (index clamped to 0..13; 13 only records the custom program). */
    void setCurrentProgram(int index) override;
    /** The program's name; "<CUSTOM PRESET>" for any index outside 0..13. */
    const juce::String getProgramName(int index) override;
    /** Program names are fixed: does nothing. */
    void changeProgramName(int index, const juce::String& newName) override;

    /** Appends the 312-byte state: 77 parameter values and the current program. */
    void getStateInformation(juce::MemoryBlock& destData) override;
    /** Restores a state; missing values read as 0 (then clamped), extra bytes are ignored. */
    void setStateInformation(const void* data, int sizeInBytes) override;

    // ---- AudioProcessorListener ----------------------------------------------------
    /** Reacts to a change of one of the processor's own parameters on the thread that made it. */
    void audioProcessorParameterChanged(juce::AudioProcessor* processor, int parameterIndex, float newValue) override;
    /** Does nothing. */
    void audioProcessorChanged(juce::AudioProcessor* processor,
                               const juce::AudioProcessorListener::ChangeDetails& details) override;

    // ---- TamselProcessorCallbacks --------------------------------------------------
    int32_t getParameterValue(const juce::String& parameterId) override;
    /** Sets the parameter (value counted from the range's minimum when it is below 0) and
        applies the effect state. Takes the render lock first, so callers on the message
        thread keep the lock order of the audio thread. */
    void setParameterValue(const juce::String& parameterId, int32_t value) override;
    MidiLearnControl* getMidiLearnControl() override;
    /** The process-wide server settings in force. */
    SoundRequestServer getSoundRequestServer() override;
    bool httpGet(const char* url, char* reply) override;
    bool downloadUrlToFile(const char* url, const char* fileName, int32_t fileNumber, int32_t fileCount) override;
    void setStatus(int32_t status) override;
    void setStatusText(const char* text) override;
    int32_t getStatus() override;
    const char* getStatusText() override;
    bool getCancelFlag() override;
    void setCancelFlag(bool cancel) override;

    // ---- sorvane_downloader_callback -----------------------------------------------
    /** Shows the progress of a file download; true when the user cancelled it. */
    bool downloadProgress(bool finished, bool error, int64_t bytesDownloaded, int64_t totalLength, const char* filePath,
                          int32_t fileNumber, int32_t fileCount) override;

    // ---- Own operations ------------------------------------------------------------
    /** Assigns a controller (0 to 127) to a target parameter: the target leaves every other
        controller, and the assignment parameter takes the controller number. */
    void assignMidiCc(int controller, const juce::String& targetId, const juce::String& assignmentId);
    /** The 30 default controller assignments, in their fixed order. */
    void assignDefaultMidiCcs();
    /** Applies the effect parameters to both effect chains and both compressors, under the
        render lock so that no block sees half an update. */
    void updateDspParameters();

    /** Stops the demo phrase cooperatively (never kills its thread), releases and resets the
        voices and restores the notes-muted state. Call without holding the synthesiser's
        locks: it joins the demo thread, which may be waiting for them. */
    void stopDemoAndSilence();

    /** Registers the open editor (null when none); the editor calls this when it opens. */
    void attachEditor(TamselEditorAccess* editor);
    /** Unregisters the editor; it calls this first thing when it closes. Returns once no
        controller message still uses one of its rows (takes the synthesiser's locks). */
    void detachEditor(TamselEditorAccess* editor);

    /** The wrapper type text for a JUCE wrapper type ("APP" for the standalone application). */
    static const char* wrapperTypeTextFor(WrapperType type) noexcept;

    /** The samples directory of the processor's sound, the default folder when it has none. */
    juce::String getSamplesDirectory() const;

    // ---- State shared with the timer, the download thread and the editor -----------
    std::atomic<bool> loadRequested { false };
    std::atomic<bool> loadBusy { false };
    std::atomic<bool> newsImagePending { false };
    std::atomic<bool> updateAvailable { false };

    char ownVersionText[100] = {};
    char latestVersionText[100] = {};
    char updateUrl[1000] = {};
    char newsUrl[1000] = {};
    char newsImagePath[1024] = {};
    char consentUrl[1000] = {};
    char consentImageFullPath[1024] = {};
    char consentImageBasicPath[1024] = {};

    juce::PluginHostType hostType;
    char wrapperTypeText[10] = {};
    char hostNameText[10] = {};
    char osText[12] = {};

    int outputChannelIndex[kChannelTypes];
    double currentSampleRate = 96000.0;

    std::atomic<int> lastFactoryProgram { 0 };
    std::atomic<int> currentProgram { 0 };
    std::atomic<int> velocityCurveIndex { 0 };

    // The synthesiser comes first so that the demo player, which plays into it, never
    // outlives it.
    TamselSynthesiser synthesiser;
    MidiPlayer midiPlayer;
    EffectChain<double> doubleEffectChain;
    EffectChain<float> floatEffectChain;
    CompressorSection<float> floatCompressor;
    CompressorSection<double> doubleCompressor;
    ZorvidSound* sound = nullptr;
    std::atomic<bool> demoPlaying { false };

private:
    // The download state machine and thread.
    void timerCallback() override;
    void run() override;

    void detectPlatform();
    void checkVersionAndConsent();
    void sendUsageReport();
    /** Runs a user-interface step on the open editor: under the message-manager lock (given up
        when this thread is asked to exit) and, inside it, the editor lock. */
    void withEditorOnMessageThread(void (TamselEditorAccess::*step)());
    void repaintDownloadControl();
    void closeDownloadControl();
    void loadInstrumentNow();
    void createParameters();
    void applyStartValues();
    void releaseInstrumentData();
    /** Sets a parameter the way JUCE's integer assignment does: only when it differs. */
    void setIntParameter(Param::Index index, int value);
    HttpOptions httpOptions();
    /** Carries out what the parameter listener left to the synthesiser's locks: brings the
        controller map in line with the `cc_` parameters changed since the last call and stops
        the voices after a `sustainType` change. Without waiting for the locks it leaves them
        for a later call (the next block or timer tick). */
    void takeUpListenerChanges(bool wait);
    /** Moves a target to one controller; the caller holds both synthesiser locks. */
    void mapController(int controller, const juce::String& targetId);
    juce::AudioParameterInt* findIntParameter(const juce::String& parameterId) const noexcept;
    Param::Index assignmentOf(Param::Index target) const noexcept;

    template <typename Sample>
    void processBlockOf(juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi, EffectChain<Sample>& chain,
                        CompressorSection<Sample>& compressor) noexcept;
    template <typename Sample>
    void bypassBlockOf(juce::AudioBuffer<Sample>& buffer) noexcept;

    // IDs of the parameters by index, and the target of each assignment parameter
    // ("cc_gain" -> "gain"), made once so the controller paths never build strings.
    std::array<juce::String, Param::count> parameterIds;
    std::array<juce::String, Param::count> assignmentTargets;

    // One bit per `cc_` parameter whose change the controller map has not yet taken up.
    std::atomic<uint32_t> pendingAssignments { 0 };
    static_assert(Param::count - Param::cc_polyphony <= 32, "one bit per assignment parameter");
    // A `sustainType` change whose voice reset has not yet been carried out.
    std::atomic<bool> pendingVoiceReset { false };

    juce::CriticalSection editorLock;
    TamselEditorAccess* editorAccess = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TamselAudioProcessor)
};
