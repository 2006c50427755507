#include "standalone/ZorvidStandaloneFilterApp.h"

#include "processor/AppSettingsFile.h"
#include "standalone/SettingsFileGuard.h"

ZorvidStandaloneFilterApp::ZorvidStandaloneFilterApp()
{
    appProperties.setStorageParameters(AppSettingsFile::getOptions());
    // Before anything opens it: a file that can't be read would be saved over with defaults.
    SettingsFileGuard::setAsideIfUnreadable(AppSettingsFile::getUserFile(), AppSettingsFile::getOptions());
}

ZorvidStandaloneFilterWindow* ZorvidStandaloneFilterApp::buildMainWindow()
{
    return new ZorvidStandaloneFilterWindow(
        getApplicationName(),
        juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
        appProperties.getUserSettings());
}

void ZorvidStandaloneFilterApp::initialise(const juce::String&)
{
    // Before the window: the audio device opens while the window builds the editor, and a
    // quit signal in that time must not find the default action (the signal is only read
    // from the message loop, which runs once the window exists).
    quitSignals = std::make_unique<QuitSignals>([this] { systemRequestedQuit(); });
    settingsSaveWatch = std::make_unique<SettingsFileGuard::SaveWatch>(
        *appProperties.getUserSettings(), AppSettingsFile::getOptions().millisecondsBeforeSaving);
    mainWindow.reset(buildMainWindow());
    mainWindow->setVisible(true);
}

void ZorvidStandaloneFilterApp::shutdown()
{
    // The quit signals stay caught until the settings are written: the processor's destructor
    // may wait seconds for the network, and more Ctrl+C, SIGTERM or hang-ups in that time (a
    // terminal closed after Ctrl+C sends two) belong to the quit under way (nothing reads them
    // now) instead of ending the process unsaved. Only one that comes 10 s or more after the
    // first, longer than any of the quit's own waits, ends a quit that hangs.
    mainWindow.reset();
    settingsSaveWatch.reset();
    if (! appProperties.saveIfNeeded())
        SettingsFileGuard::reportNotStored(appProperties.getUserSettings()->getFile());
    quitSignals.reset();
}

void ZorvidStandaloneFilterApp::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        mainWindow->pluginHolder->storeProcessorState();

    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay(100,
                                    []
                                    {
                                        if (auto* app = juce::JUCEApplicationBase::getInstance())
                                            app->systemRequestedQuit();
                                    });
        return;
    }
    quitNow();
}
