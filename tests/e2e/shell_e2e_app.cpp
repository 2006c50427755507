// The application class as the end-to-end script drives it: the real window, holder and devices,
// with MIDI notes handed to the holder's player the way a MIDI input hands them over, then the
// system's quit request.
//
//   tamsel_shell_e2e --paths    prints the settings file and the default samples folder
//   tamsel_shell_e2e READYFILE  runs; writes READYFILE once its audio device is open

#include "processor/AppSettingsFile.h"
#include "standalone/ZorvidStandaloneFilterApp.h"

#include <cstdio>

namespace
{
constexpr int kNotesStartMs = 1500; // after ready: time for the recorder to connect
constexpr int kNoteSpacingMs = 200;
constexpr int kNotes = 10;
constexpr int kQuitMs = 4000;
const int kNoteNumbers[] = { 40, 45, 50, 55, 59, 64 };

class EndToEndApp : public ZorvidStandaloneFilterApp, private juce::Timer
{
public:
    void initialise(const juce::String& commandLine) override
    {
        if (commandLine.trim() == "--paths")
        {
            std::printf("%s\n%s\n", AppSettingsFile::getUserFile().getFullPathName().toRawUTF8(),
                        ZorvidSound::getDefaultSampleFolder().toRawUTF8());
            quit();
            return;
        }

        ZorvidStandaloneFilterApp::initialise(commandLine);
        auto& devices = mainWindow->getPluginHolder()->deviceManager;
        auto* device = devices.getCurrentAudioDevice();
        if (device == nullptr || devices.getCurrentAudioDeviceType() != "JACK" || ! device->isPlaying())
        {
            std::fprintf(stderr, "no JACK device open (type \"%s\")\n",
                         devices.getCurrentAudioDeviceType().toRawUTF8());
            setApplicationReturnValue(1);
            quit();
            return;
        }
        juce::File(commandLine.trim().unquoted()).replaceWithText("ready\n");
        started = juce::Time::getMillisecondCounter();
        startTimer(20);
    }

    void shutdown() override
    {
        stopTimer();
        ZorvidStandaloneFilterApp::shutdown();
    }

private:
    void timerCallback() override
    {
        const auto elapsed = (int) (juce::Time::getMillisecondCounter() - started);
        if (notesSent < kNotes && elapsed >= kNotesStartMs + notesSent * kNoteSpacingMs)
        {
            auto note = juce::MidiMessage::noteOn(1, kNoteNumbers[notesSent % 6], (juce::uint8) 110);
            note.setTimeStamp(juce::Time::getMillisecondCounterHiRes() * 0.001);
            mainWindow->getPluginHolder()->player.handleIncomingMidiMessage(nullptr, note);
            ++notesSent;
        }
        if (elapsed >= kQuitMs)
        {
            stopTimer();
            systemRequestedQuit();
        }
    }

    juce::uint32 started = 0;
    int notesSent = 0;
};
} // namespace

START_JUCE_APPLICATION(EndToEndApp)
