#include "standalone/ZorvidStandaloneFilterWindow.h"

#include "standalone/FileReplacement.h"
#include "standalone/MainContentComponent.h"
#include "standalone/WindowPlacement.h"
#include "standalone/ZorvidStandaloneFilterApp.h"

ZorvidStandaloneFilterWindow::ZorvidStandaloneFilterWindow(const juce::String& title, juce::Colour backgroundColour,
                                                           juce::PropertySet* settings)
    : juce::DocumentWindow(title, backgroundColour, minimiseButton | closeButton), dialogs(ShellDialogs::create())
{
    setUsingNativeTitleBar(false);
    setTitleBarButtonsRequired(minimiseButton | closeButton, false);
    setResizable(false, false);

    Component::addAndMakeVisible(optionsButton);
    optionsButton.addListener(this);
    optionsButton.setTriggeredOnMouseDown(true);

    pluginHolder = std::make_unique<ZorvidStandalonePluginHolder>(settings);
    setContentOwned(new MainContentComponent(*this), true);

    int x = WindowPlacement::kUnset, y = WindowPlacement::kUnset;
    if (settings != nullptr)
    {
        x = WindowPlacement::storedCoordinate(settings->getValue("windowX"));
        y = WindowPlacement::storedCoordinate(settings->getValue("windowY"));
    }
    juce::Array<juce::Rectangle<int>> userAreas;
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    if (auto* primary = displays.getPrimaryDisplay())
        userAreas.add(primary->userArea);
    for (const auto& display : displays.displays)
        userAreas.addIfNotAlreadyThere(display.userArea);
    setBounds(WindowPlacement::initialBounds(x, y, getWidth(), getHeight(), userAreas));
}

ZorvidStandaloneFilterWindow::~ZorvidStandaloneFilterWindow()
{
    if (auto* settings = pluginHolder->settings)
    {
        settings->setValue("windowX", getX());
        settings->setValue("windowY", getY());
    }

    // Nothing open over the window may outlive the holder it works on: the chooser goes with
    // its owner here, the settings dialog with the holder, and message boxes (which hold
    // nothing of ours) are dismissed.
    dialogs.reset();
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();

    pluginHolder->player.setProcessor(nullptr);
    clearContentComponent();
    pluginHolder.reset();
}

void ZorvidStandaloneFilterWindow::resized()
{
    juce::DocumentWindow::resized();
    optionsButton.setBounds(8, 6, 60, getTitleBarHeight() - 8);
}

void ZorvidStandaloneFilterWindow::closeButtonPressed()
{
    // The window manager's close arrives even while a dialog is modal: quit the way the
    // system's quit request does, closing those first. That request stores the state of its
    // window, so this one stores it only when there is no such request to make.
    auto* app = dynamic_cast<ZorvidStandaloneFilterApp*>(juce::JUCEApplicationBase::getInstance());
    if (app != nullptr && app->mainWindow.get() == this)
    {
        app->systemRequestedQuit();
        return;
    }
    pluginHolder->storeProcessorState();
    if (auto* other = juce::JUCEApplicationBase::getInstance())
        other->systemRequestedQuit();
    else
        juce::JUCEApplicationBase::quit();
}

juce::PopupMenu ZorvidStandaloneFilterWindow::createOptionsMenu()
{
    juce::PopupMenu menu;
    menu.addItem(1, "Audio/MIDI Settings...");
    menu.addSeparator();
    menu.addItem(2, "Save current state...");
    menu.addItem(3, "Load a saved state...");
    return menu;
}

void ZorvidStandaloneFilterWindow::buttonClicked(juce::Button*)
{
    juce::Component::SafePointer<ZorvidStandaloneFilterWindow> self(this);
    createOptionsMenu().showMenuAsync(juce::PopupMenu::Options(),
                                      [self](int item)
                                      {
                                          // JUCE calls this before it deletes the menu's window;
                                          // what that window covered is drawn again once it goes,
                                          // as under every window of ours (QueuedWindowEvents).
                                          if (self == nullptr)
                                              return;
                                          if (item != 0)
                                              self->handleMenuResult(item);
                                      });
}

void ZorvidStandaloneFilterWindow::handleMenuResult(int item)
{
    switch (item)
    {
        case 1:
            pluginHolder->openDeviceSettingsDialog();
            break;
        case 2:
            saveStateFile();
            break;
        case 3:
            loadStateFile();
            break;
        default:
            break;
    }
}

void ZorvidStandaloneFilterWindow::saveStateFile()
{
    juce::Component::SafePointer<ZorvidStandaloneFilterWindow> self(this);
    dialogs->chooseFileToSave("Save current state", pluginHolder->getLastStateFile(),
                              [self](const juce::File& file)
                              {
                                  if (self == nullptr || file == juce::File())
                                      return;
                                  auto& holder = *self->pluginHolder;
                                  holder.setLastStateFile(file);

                                  juce::MemoryBlock data;
                                  holder.processor->getStateInformation(data);
                                  if (! FileReplacement::replaceContents(file, data.getData(), data.getSize()))
                                      self->dialogs->showMessageBox(juce::MessageBoxIconType::WarningIcon,
                                                                    "Error whilst saving",
                                                                    "Couldn't write to the specified file!");
                              });
}

void ZorvidStandaloneFilterWindow::loadStateFile()
{
    juce::Component::SafePointer<ZorvidStandaloneFilterWindow> self(this);
    dialogs->chooseFileToLoad(
        "Load a saved state", pluginHolder->getLastStateFile(),
        [self](const juce::File& file)
        {
            if (self == nullptr || file == juce::File())
                return;
            auto& holder = *self->pluginHolder;
            holder.setLastStateFile(file);

            // Only a whole state blob is read: another size would reset every parameter, and a
            // huge file would be read into memory first.
            juce::MemoryBlock data;
            if (file.existsAsFile() && file.getSize() == TamselAudioProcessor::kStateBytes && file.loadFileAsData(data)
                && (int) data.getSize() == TamselAudioProcessor::kStateBytes)
                holder.processor->setStateInformation(data.getData(), (int) data.getSize());
            else
                self->dialogs->showMessageBox(juce::MessageBoxIconType::WarningIcon, "Error whilst loading",
                                              "Couldn't read from the specified file!");
        });
}
