#include "standalone/ZorvidStandaloneFilterApp.h"

#include "processor/AppSettingsFile.h"

ZorvidStandaloneFilterApp::ZorvidStandaloneFilterApp()
{
    appProperties.setStorageParameters(AppSettingsFile::getOptions());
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
    mainWindow.reset(buildMainWindow());
    mainWindow->setVisible(true);
    quitSignals = std::make_unique<QuitSignals>([this] { systemRequestedQuit(); });
}

void ZorvidStandaloneFilterApp::shutdown()
{
    quitSignals.reset();
    mainWindow.reset();
    appProperties.saveIfNeeded();
}

void ZorvidStandaloneFilterApp::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        mainWindow->pluginHolder->storeProcessorState();

    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay(100, [] {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
        return;
    }
    quitNow();
}
