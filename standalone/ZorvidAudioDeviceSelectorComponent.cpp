// The Audio/MIDI dialog's selector, following JUCE's own device selector (same gestures and
// texts) with the shell's own layout, Bluetooth button and samples-directory row.
#include "standalone/ZorvidAudioDeviceSelectorComponent.h"

#include "engine/ZorvidSound.h"
#include "standalone/BluetoothMidiPairing.h"
#include "standalone/MidiInputDevices.h"
#include "standalone/TickListBox.h"
#include "standalone/ZorvidAudioDeviceSettingsPanel.h"

using namespace juce;

// The MIDI input list. Each row is one device from MidiInputDevices, ticked while that device is
// enabled, and flipping a row toggles it. The rows index a snapshot in items that only
// updateDevices refreshes, not the live device list.
class ZorvidAudioDeviceSelectorComponent::ZorvidMidiInputSelectorComponentListBox : public TickListBox
{
public:
    ZorvidMidiInputSelectorComponentListBox(AudioDeviceManager& dm, const String& noItems)
        : TickListBox(noItems), inputs(MidiInputDevices::create(dm))
    {
        // Filled before setModel, so the list's first query of its model already sees the devices.
        updateDevices();
        setModel(this);
    }

    void updateDevices() { items = inputs->getAvailableDevices(); }

    int getNumRows() override { return items.size(); }

    void paintListBoxItem(int row, Graphics& g, int width, int height, bool rowIsSelected) override
    {
        // Rows outside the current snapshot paint nothing instead of reading past the array.
        if (isPositiveAndBelow(row, items.size()))
        {
            if (rowIsSelected)
                g.fillAll(findColour(TextEditor::highlightColourId).withMultipliedAlpha(0.3f));

            auto item = items[row];
            bool enabled = inputs->isEnabled(item);

            paintTickRow(g, item.name, width, height, enabled);
        }
    }

    int getBestHeight(int preferredHeight)
    {
        auto extra = getOutlineThickness() * 2;

        // Never shorter than two rows, which leaves room for the empty-list message. Otherwise it
        // is the height of all rows, capped by the caller's limit. Example: row height 22, outline
        // 1, five devices, preferred 176 gives max(46, min(112, 176)) = 112.
        return jmax(getRowHeight() * 2 + extra, jmin(getRowHeight() * getNumRows() + extra, preferredHeight));
    }

    std::unique_ptr<MidiInputDevices> inputs;
    Array<MidiDeviceInfo> items;

    void flipEnablement(const int row) override
    {
        // The row comes from a click or a key on the list, so it is checked against the snapshot
        // before use.
        if (isPositiveAndBelow(row, items.size()))
        {
            auto item = items[row];
            inputs->setEnabled(item, ! inputs->isEnabled(item));
        }
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidMidiInputSelectorComponentListBox)
};

// Builds only the controls asked for. The device-type drop-down appears only when more than one
// audio type exists. The MIDI input list and Bluetooth button need showMidiInputOptions, and the
// MIDI output box needs showMidiOutputSelector. The samples-directory widgets are always built,
// because resized lays them out without checking.
ZorvidAudioDeviceSelectorComponent::ZorvidAudioDeviceSelectorComponent(
    AudioDeviceManager& dm, int minInputChannelsToUse, int maxInputChannelsToUse, int minOutputChannelsToUse,
    int maxOutputChannelsToUse, bool showMidiInputOptions, bool showMidiOutputSelector,
    bool showChannelsAsStereoPairsToUse, bool hideAdvancedOptionsWithButtonToUse, SamplesDirectoryListener* listener)
    : deviceManager(dm), samplesDirectoryListener(listener), minOutputChannels(minOutputChannelsToUse),
      maxOutputChannels(maxOutputChannelsToUse), minInputChannels(minInputChannelsToUse),
      maxInputChannels(maxInputChannelsToUse), showChannelsAsStereoPairs(showChannelsAsStereoPairsToUse),
      hideAdvancedOptionsWithButton(hideAdvancedOptionsWithButtonToUse),
      bluetoothPairing(BluetoothMidiPairing::create()), dialogs(ShellDialogs::create())
{
    const auto& types = deviceManager.getAvailableDeviceTypes();
    if (types.size() > 1)
    {
        deviceTypeDropDown = std::make_unique<ComboBox>();
        for (int i = 0; i < types.size(); ++i)
            deviceTypeDropDown->addItem(types.getUnchecked(i)->getTypeName(), i + 1);
        addAndMakeVisible(deviceTypeDropDown.get());
        deviceTypeDropDown->onChange = [this] { updateDeviceType(); };

        deviceTypeDropDownLabel = std::make_unique<Label>(String(), "Audio device type:");
        deviceTypeDropDownLabel->setJustificationType(Justification::centredRight);
        deviceTypeDropDownLabel->attachToComponent(deviceTypeDropDown.get(), true);
    }

    if (showMidiInputOptions)
    {
        midiInputsList = std::make_unique<ZorvidMidiInputSelectorComponentListBox>(
            deviceManager, "(" + String("No MIDI inputs available") + ")");
        addAndMakeVisible(midiInputsList.get());
        midiInputsLabel = std::make_unique<Label>(String(), "Active MIDI inputs:");
        midiInputsLabel->setJustificationType(Justification::topRight);
        midiInputsLabel->attachToComponent(midiInputsList.get(), true);
    }

    // The samples-directory row is built and laid out but never added, so it does not show.
    samplesDirectoryEditor = std::make_unique<TextEditor>("samples directory");
    samplesDirectoryEditor->setReadOnly(true);
    samplesDirectoryEditor->setMultiLine(false, false);
    samplesDirectoryEditor->setEscapeAndReturnKeysConsumed(false);
    samplesDirectoryEditor->setCaretVisible(false);
    samplesDirectoryEditor->setScrollbarsShown(false);
    samplesDirectoryEditor->setPopupMenuEnabled(true);
    samplesDirectoryEditor->setColour(TextEditor::backgroundColourId, Colour(0xf0303030));
    samplesDirectoryEditor->setColour(TextEditor::textColourId, Colour(0xf0a0a0a0));
    // Without a listener the editor stays empty, and applyChosenSamplesDirectory returns at once.
    if (samplesDirectoryListener != nullptr)
        samplesDirectoryEditor->setText(samplesDirectoryListener->getSamplesDirectory(), true);

    samplesDirectoryButton = std::make_unique<TextButton>("...", "Select a different samples directory.");
    samplesDirectoryButton->onClick = [this] { chooseSamplesDirectory(); };

    samplesDirectoryLabel = std::make_unique<Label>(String(), "Samples Directory:");
    samplesDirectoryLabel->setJustificationType(Justification::topRight);
    samplesDirectoryLabel->setColour(Label::textColourId, Colour(0xf0a0a0a0));

    samplesDirectoryNote = std::make_unique<Label>(
        String(),
        "We recommend that you keep the default samples directory location. \n If you change it, you will "
        "have to manually copy the  directory contents to the new location on every plugin update.");
    samplesDirectoryNote->setJustificationType(Justification::topRight);
    samplesDirectoryNote->setColour(Label::textColourId, Colour(0xf0a0a0a0));

    if (showMidiInputOptions)
    {
        // The button keeps its place where pairing is unavailable, disabled.
        bluetoothButton = std::make_unique<TextButton>("Bluetooth MIDI", "Scan for bluetooth MIDI devices");
        addAndMakeVisible(bluetoothButton.get());
        bluetoothButton->setEnabled(bluetoothPairing->isAvailable());
        bluetoothButton->onClick = [this] { handleBluetoothButton(); };
    }

    if (showMidiOutputSelector)
    {
        midiOutputSelector = std::make_unique<ComboBox>();
        addAndMakeVisible(midiOutputSelector.get());
        midiOutputSelector->onChange = [this] { updateMidiOutput(); };
        midiOutputLabel = std::make_unique<Label>("lm", "MIDI Output:");
        midiOutputLabel->attachToComponent(midiOutputSelector.get(), true);
    }

    // Change messages from the device manager and a one-second timer both call updateAllControls,
    // so the MIDI lists are refreshed once a second even when no change message comes.
    deviceManager.addChangeListener(this);
    updateAllControls();
    startTimer(1000);
}

ZorvidAudioDeviceSelectorComponent::~ZorvidAudioDeviceSelectorComponent()
{
    // The Timer base stops the timer when it is destroyed, so only the listener registration has
    // to be undone here.
    deviceManager.removeChangeListener(this);
}

void ZorvidAudioDeviceSelectorComponent::resized()
{
    // Controls sit in a column starting at 35% of the width and 60% wide, 15 pixels from the top.
    // The 3000-pixel height is only room to cut rows from.
    Rectangle<int> r(proportionOfWidth(0.35f), 15, proportionOfWidth(0.6f), 3000);
    // With itemHeight 24, space is 6, so the gap after the type drop-down is 18.
    const auto space = itemHeight / 4;

    if (deviceTypeDropDown != nullptr)
    {
        deviceTypeDropDown->setBounds(r.removeFromTop(itemHeight));
        r.removeFromTop(space * 3);
    }

    if (audioDeviceSettingsComp != nullptr)
    {
        // The panel's own resized runs before its height is read, since that height decides the
        // strip it gets. It spans the full width because it places its own labels.
        audioDeviceSettingsComp->resized();
        audioDeviceSettingsComp->setBounds(
            r.removeFromTop(audioDeviceSettingsComp->getHeight()).withX(0).withWidth(getWidth()));
        r.removeFromTop(space);
    }

    if (midiInputsList != nullptr)
    {
        midiInputsList->setRowHeight(jmin(22, itemHeight));
        // Capped at eight items, and at what remains of the current height above one more item and
        // a gap. getBestHeight then keeps at least two rows.
        midiInputsList->setBounds(r.removeFromTop(
            midiInputsList->getBestHeight(jmin(itemHeight * 8, getHeight() - r.getY() - space - itemHeight))));
        r.removeFromTop(space);
    }

    if (bluetoothButton != nullptr)
    {
        bluetoothButton->setBounds(r.removeFromTop(24));
        r.removeFromTop(space);
    }

    {
        auto row = r.removeFromTop(24);
        const auto right = row.getRight();
        // The editor leaves 25 pixels on the right for the 20-pixel button and a 5-pixel gap. jmin
        // keeps editorX at or left of that point, so the width is never negative. Both sit 12
        // pixels below the row's top.
        const auto editorX = jmin(right - 25, row.getX());
        samplesDirectoryEditor->setBounds(editorX, row.getY() + 12, right - 25 - editorX, 24);
        samplesDirectoryButton->setBounds(right - 20, row.getY() + 12, 20, 24);
        const auto noteX = jmin(right, 170);
        // The note uses a fixed y of 275 and an x of at most 170, whatever the rows above took.
        samplesDirectoryNote->setBounds(noteX, 275, right - noteX, 60);
        // The 24-pixel row is already cut. A further 48 pixels plus a gap clear the 12-pixel
        // offset and the space below the editor.
        r.removeFromTop(48 + space);
    }

    if (midiOutputSelector != nullptr)
        midiOutputSelector->setBounds(r.removeFromTop(itemHeight));

    // One more item height of bottom margin. setSize then keeps the width and sets the height to
    // where the column ended.
    r.removeFromTop(itemHeight);
    setSize(getWidth(), r.getY());
}

void ZorvidAudioDeviceSelectorComponent::updateDeviceType()
{
    // The type list's index operator returns null when out of range. With no item selected the
    // index is 0 - 1 = -1, so nothing happens.
    if (auto* type = deviceManager.getAvailableDeviceTypes()[deviceTypeDropDown->getSelectedId() - 1])
    {
        // The old panel goes before the type switch. Because it is now null, updateAllControls
        // builds a new one for the current type.
        audioDeviceSettingsComp.reset();
        deviceManager.setCurrentAudioDeviceType(type->getTypeName(), true);
        updateAllControls(); // needed in case the type hasn't actually changed
    }
}

void ZorvidAudioDeviceSelectorComponent::updateMidiOutput()
{
    const auto selectedId = midiOutputSelector->getSelectedId();
    // IDs 1 to n map to currentMidiOutputs. The none item's -1, or no selection (0), clears the
    // default output.
    if (selectedId >= 1 && selectedId <= currentMidiOutputs.size())
        deviceManager.setDefaultMidiOutputDevice(currentMidiOutputs[selectedId - 1].identifier);
    else
        deviceManager.setDefaultMidiOutputDevice({});
}

void ZorvidAudioDeviceSelectorComponent::changeListenerCallback(ChangeBroadcaster*)
{
    updateAllControls();
}

void ZorvidAudioDeviceSelectorComponent::timerCallback()
{
    updateAllControls();
}

void ZorvidAudioDeviceSelectorComponent::updateAllControls()
{
    if (deviceTypeDropDown != nullptr)
        deviceTypeDropDown->setText(deviceManager.getCurrentAudioDeviceType(), dontSendNotification);

    // Rebuilt only when it is missing or the type changed, so the one-second refresh keeps the
    // existing panel and its state.
    if (audioDeviceSettingsComp == nullptr || audioDeviceSettingsCompType != deviceManager.getCurrentAudioDeviceType())
    {
        audioDeviceSettingsCompType = deviceManager.getCurrentAudioDeviceType();
        audioDeviceSettingsComp.reset();

        // Without the drop-down there is only one type, at index 0. With it, the drop-down was
        // just set from the current type's name, so its ID minus one gives the index.
        const auto index = deviceTypeDropDown == nullptr ? 0 : deviceTypeDropDown->getSelectedId() - 1;
        if (auto* type = deviceManager.getAvailableDeviceTypes()[index])
        {
            const ZorvidAudioDeviceSetupDetails details { &deviceManager,    minInputChannels,
                                                          maxInputChannels,  minOutputChannels,
                                                          maxOutputChannels, showChannelsAsStereoPairs };
            audioDeviceSettingsComp =
                createZorvidAudioDeviceSettingsPanel(*type, details, hideAdvancedOptionsWithButton);
            addAndMakeVisible(audioDeviceSettingsComp.get());
        }
    }

    if (midiInputsList != nullptr)
    {
        midiInputsList->updateDevices();
        midiInputsList->updateContent();
        midiInputsList->repaint();
    }

    if (midiOutputSelector != nullptr)
    {
        // The list is rebuilt from scratch, with IDs as the index plus one, in the order of
        // currentMidiOutputs. The clear and any re-selection notify asynchronously, so onChange
        // runs after the rebuild and reapplies whatever item is then selected.
        midiOutputSelector->clear(sendNotificationAsync);
        currentMidiOutputs = MidiOutput::getAvailableDevices();
        midiOutputSelector->addItem("<< " + String("none") + " >>", -1);
        midiOutputSelector->addSeparator();

        const auto defaultOutputIdentifier = deviceManager.getDefaultMidiOutputIdentifier();
        for (int i = 0; i < currentMidiOutputs.size(); ++i)
        {
            midiOutputSelector->addItem(currentMidiOutputs[i].name, i + 1);
            // An empty default identifier selects no item, so nothing is matched against a device
            // with an empty identifier.
            if (defaultOutputIdentifier.isNotEmpty() && currentMidiOutputs[i].identifier == defaultOutputIdentifier)
                midiOutputSelector->setSelectedId(i + 1, sendNotificationAsync);
        }
    }

    // Lays out again, since a panel may have been created or the number of MIDI rows may have
    // changed.
    resized();
}

void ZorvidAudioDeviceSelectorComponent::handleBluetoothButton()
{
    if (bluetoothPairing->isAvailable())
        bluetoothPairing->open();
}

void ZorvidAudioDeviceSelectorComponent::chooseSamplesDirectory()
{
    const auto start = samplesDirectoryListener != nullptr ? File(samplesDirectoryListener->getSamplesDirectory())
                                                           : File::getSpecialLocation(File::userHomeDirectory);
    // The SafePointer becomes null if this component is deleted while the chooser is open, and the
    // callback then does nothing. The empty File from a cancel is ignored too.
    SafePointer<ZorvidAudioDeviceSelectorComponent> self(this);
    dialogs->chooseFolder("Please select the samples directory ...", start,
                          [self](const File& chosen)
                          {
                              if (self != nullptr && chosen != File())
                                  self->applyChosenSamplesDirectory(chosen);
                          });
}

void ZorvidAudioDeviceSelectorComponent::applyChosenSamplesDirectory(const File& chosenFolder)
{
    if (samplesDirectoryListener == nullptr)
        return;
    auto chosen = chosenFolder.getFullPathName();
    // A trailing slash is added so that the comparison below uses one form: /data/samples is
    // compared as /data/samples/.
    if (chosen.isNotEmpty() && ! chosen.endsWith("/"))
        chosen << "/";
    // Choosing the folder already in use changes nothing and shows no message.
    if (chosen == samplesDirectoryListener->getSamplesDirectory())
        return;

    // Passed as a copy because setSamplesDirectory rewrites its argument to the stored form, while
    // chosen stays unchanged for the comparison below.
    auto directory = chosen;
    if (! samplesDirectoryListener->setSamplesDirectory(directory))
    {
        dialogs->showMessageBox(MessageBoxIconType::InfoIcon,
                                "Error:", "Selected directory is invalid. \n\nSamples directory was not changed.");
        return;
    }

    // The sound may have kept the default folder instead of the chosen one: show the folder in use.
    const auto inUse = samplesDirectoryListener->getSamplesDirectory();
    // When the listener kept the chosen path, the editor shows it as chosen, without the added
    // slash.
    samplesDirectoryEditor->setText(inUse == chosen ? chosenFolder.getFullPathName() : inUse, true);
    // Whether the folder in use equals the sound's default folder decides which of the two
    // messages appears.
    if (inUse != ZorvidSound::getDefaultSampleFolder())
        dialogs->showMessageBox(MessageBoxIconType::InfoIcon, "Success:",
                                "Samples directory was changed to: \n\n" + inUse
                                    + "\n\n\nNOTE: You have to manually copy the contents of the samples directory "
                                      "after a plugin update.");
    else
        dialogs->showMessageBox(MessageBoxIconType::InfoIcon, "Success:",
                                "Default samples directory is selected: \n\n" + inUse
                                    + "\n\n\nNOTE: Updates will go there automatically.");
}
