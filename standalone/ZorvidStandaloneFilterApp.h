#pragma once

#include "standalone/QuitSignals.h"
#include "standalone/SettingsFileGuard.h"
#include "standalone/ZorvidStandaloneFilterWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The application: one main window over the settings file; quitting stores the state. */
class ZorvidStandaloneFilterApp : public juce::JUCEApplication
{
public:
    /** Moves a settings file that can't be read aside, so that it is not saved over. */
    ZorvidStandaloneFilterApp();

    const juce::String getApplicationName() override { return "SORVANE Tamsel"; }
    const juce::String getApplicationVersion() override { return "1.1.2"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    /** Builds and shows the main window; SIGINT, SIGTERM and SIGHUP then quit as the
        system does. */
    void initialise(const juce::String& commandLine) override;
    /** Deletes the window, then saves the settings; quit signals are caught until then. */
    void shutdown() override;
    void anotherInstanceStarted(const juce::String&) override {}
    /** Stores the state, closes open dialogs and quits once none is left (retrying every 100 ms). */
    void systemRequestedQuit() override;

    virtual ZorvidStandaloneFilterWindow* buildMainWindow();

    juce::ApplicationProperties appProperties;
    std::unique_ptr<ZorvidStandaloneFilterWindow> mainWindow;

protected:
    /** Ends the message loop. */
    virtual void quitNow() { quit(); }

private:
    std::unique_ptr<QuitSignals> quitSignals;
    std::unique_ptr<SettingsFileGuard::SaveWatch> settingsSaveWatch;
};
