// The device settings rows of the Audio/MIDI dialog, following JUCE's own device selector panel
// (same layout, gestures and texts) under the shell's own names.
#include "standalone/ZorvidAudioDeviceSettingsPanel.h"

#include "standalone/TickListBox.h"
#include "standalone/ZorvidAudioDeviceSelectorComponent.h"
#include "standalone/ZorvidSimpleDeviceManagerInputLevelMeter.h"

using namespace juce;

namespace
{
// Gives the text of the entry that every device list adds with item ID -1; choosing that entry
// means no device.
String getNoDeviceString()
{
    return "<< " + TRANS("none") + " >>";
}
} // namespace

// Holds the rows for one device type: output and input devices, channel lists, sample rate, buffer
// size and the control-panel buttons. It rebuilds them whenever the device manager broadcasts a
// change. Each control is created on demand and reset to null when it does not apply, so every
// method checks for null before using it.
class ZorvidAudioDeviceSettingsPanel : public Component, private ChangeListener
{
public:
    ZorvidAudioDeviceSettingsPanel(AudioIODeviceType& t, ZorvidAudioDeviceSetupDetails& setupDetails,
                                   const bool hideAdvancedOptionsWithButton)
        : type(t), setup(setupDetails)
    {
        // Without the button, the sample rate and buffer size rows are always shown; with it, they
        // show only while the button is toggled on.
        if (hideAdvancedOptionsWithButton)
        {
            showAdvancedSettingsButton.reset(new TextButton(TRANS("Show advanced settings...")));
            addAndMakeVisible(showAdvancedSettingsButton.get());
            showAdvancedSettingsButton->setClickingTogglesState(true);
            showAdvancedSettingsButton->onClick = [this] { toggleAdvancedSettings(); };
        }

        // Scanning has to happen before getDeviceNames is used to fill the device lists.
        type.scanForDevices();

        // Every change the manager reports leads to changeListenerCallback and a full rebuild; the
        // destructor unregisters, so the manager never calls a deleted panel.
        setup.manager->addChangeListener(this);
    }

    ~ZorvidAudioDeviceSettingsPanel() override { setup.manager->removeChangeListener(this); }

    void resized() override
    {
        if (auto* parent = findParentComponentOfClass<ZorvidAudioDeviceSelectorComponent>())
        {
            // Controls fill the area from 35% to 95% of the width, and attached labels sit in the
            // left 35%. The height of 3000 only leaves room to stack rows from the top. The final
            // height is taken from how far r was consumed.
            Rectangle<int> r(proportionOfWidth(0.35f), 0, proportionOfWidth(0.6f), 3000);

            const int maxListBoxHeight = 100;
            const int h = parent->getItemHeight();
            // Gap between rows; with the default item height of 24, this is 6 pixels.
            const int space = h / 4;

            if (outputDeviceDropDown != nullptr)
            {
                auto row = r.removeFromTop(h);

                if (testButton != nullptr)
                {
                    testButton->changeWidthToFitText(h);
                    testButton->setBounds(row.removeFromRight(testButton->getWidth()));
                    row.removeFromRight(space);
                }

                outputDeviceDropDown->setBounds(row);
                r.removeFromTop(space);
            }

            if (inputDeviceDropDown != nullptr)
            {
                auto row = r.removeFromTop(h);

                // The meter takes the test button's width, so its right edge lines up with the row
                // above. With no test button, it takes a sixth of the row.
                inputLevelMeter->setBounds(
                    row.removeFromRight(testButton != nullptr ? testButton->getWidth() : row.getWidth() / 6));
                row.removeFromRight(space);
                inputDeviceDropDown->setBounds(row);
                r.removeFromTop(space);
            }

            if (outputChanList != nullptr)
            {
                outputChanList->setRowHeight(jmin(22, h));
                outputChanList->setBounds(r.removeFromTop(outputChanList->getBestHeight(maxListBoxHeight)));
                // The channel label is placed by hand and centred on the list's middle, because
                // the list is taller than one row.
                outputChanLabel->setBounds(0, outputChanList->getBounds().getCentreY() - h / 2, r.getX(), h);
                r.removeFromTop(space);
            }

            if (inputChanList != nullptr)
            {
                inputChanList->setRowHeight(jmin(22, h));
                inputChanList->setBounds(r.removeFromTop(inputChanList->getBestHeight(maxListBoxHeight)));
                inputChanLabel->setBounds(0, inputChanList->getBounds().getCentreY() - h / 2, r.getX(), h);
                r.removeFromTop(space);
            }

            // Leaves an extra gap of two spaces between the channel lists and the advanced rows.
            r.removeFromTop(space * 2);

            // The toggle button is only laid out when both advanced drop-downs exist; otherwise it
            // keeps its old bounds.
            if (showAdvancedSettingsButton != nullptr && sampleRateDropDown != nullptr && bufferSizeDropDown != nullptr)
            {
                showAdvancedSettingsButton->setBounds(r.removeFromTop(h));
                r.removeFromTop(space);
                showAdvancedSettingsButton->changeWidthToFitText();
            }

            auto advancedSettingsVisible =
                showAdvancedSettingsButton == nullptr || showAdvancedSettingsButton->getToggleState();

            if (sampleRateDropDown != nullptr)
            {
                sampleRateDropDown->setVisible(advancedSettingsVisible);

                if (advancedSettingsVisible)
                {
                    sampleRateDropDown->setBounds(r.removeFromTop(h));
                    r.removeFromTop(space);
                }
            }

            if (bufferSizeDropDown != nullptr)
            {
                bufferSizeDropDown->setVisible(advancedSettingsVisible);

                if (advancedSettingsVisible)
                {
                    bufferSizeDropDown->setBounds(r.removeFromTop(h));
                    r.removeFromTop(space);
                }
            }

            r.removeFromTop(space);

            if (showUIButton != nullptr || resetDeviceButton != nullptr)
            {
                auto buttons = r.removeFromTop(h);

                if (showUIButton != nullptr)
                {
                    showUIButton->setVisible(advancedSettingsVisible);
                    showUIButton->changeWidthToFitText(h);
                    showUIButton->setBounds(buttons.removeFromLeft(showUIButton->getWidth()));
                    buttons.removeFromLeft(space);
                }

                if (resetDeviceButton != nullptr)
                {
                    resetDeviceButton->setVisible(advancedSettingsVisible);
                    resetDeviceButton->changeWidthToFitText(h);
                    resetDeviceButton->setBounds(buttons.removeFromLeft(resetDeviceButton->getWidth()));
                }

                r.removeFromTop(space);
            }

            // Sets the height to the bottom of the last row laid out, so the parent can size
            // itself to fit the panel.
            setSize(getWidth(), r.getY());
        }
        else
        {
            jassertfalse;
        }
    }

    // Only one branch runs per call. Device changes take priority, then sample rate, then buffer
    // size. Each branch reads the manager's current setup, changes one part and writes it back.
    // Any error text is shown in an async warning box.
    void updateConfig(bool updateOutputDevice, bool updateInputDevice, bool updateSampleRate, bool updateBufferSize)
    {
        auto config = setup.manager->getAudioDeviceSetup();
        String error;

        if (updateOutputDevice || updateInputDevice)
        {
            // Item IDs below zero mean the "none" entry, which maps to an empty device name.
            if (outputDeviceDropDown != nullptr)
                config.outputDeviceName =
                    outputDeviceDropDown->getSelectedId() < 0 ? String() : outputDeviceDropDown->getText();

            if (inputDeviceDropDown != nullptr)
                config.inputDeviceName =
                    inputDeviceDropDown->getSelectedId() < 0 ? String() : inputDeviceDropDown->getText();

            // Types without separate inputs and outputs use one device for both, so the input name
            // copies the output name.
            if (! type.hasSeparateInputsAndOutputs())
                config.inputDeviceName = config.outputDeviceName;

            // Only the side that changed falls back to its default channels. The other side keeps
            // its current channel selection.
            if (updateInputDevice)
                config.useDefaultInputChannels = true;
            else
                config.useDefaultOutputChannels = true;

            error = setup.manager->setAudioDeviceSetup(config, true);

            // The manager may end up with a different device than the one picked, for example when
            // opening fails. So the lists are reset to show what is actually open.
            showCorrectDeviceName(inputDeviceDropDown.get(), true);
            showCorrectDeviceName(outputDeviceDropDown.get(), false);

            updateControlPanelButton();
            resized();
        }
        else if (updateSampleRate)
        {
            // An ID of 0 means nothing is selected, for example when setText showed a rate that
            // has no item. Sample-rate item IDs are the rounded rates, such as 44100.
            if (sampleRateDropDown->getSelectedId() > 0)
            {
                config.sampleRate = sampleRateDropDown->getSelectedId();
                error = setup.manager->setAudioDeviceSetup(config, true);
            }
        }
        else if (updateBufferSize)
        {
            if (bufferSizeDropDown->getSelectedId() > 0)
            {
                config.bufferSize = bufferSizeDropDown->getSelectedId();
                error = setup.manager->setAudioDeviceSetup(config, true);
            }
        }

        if (error.isNotEmpty())
            AlertWindow::showMessageBoxAsync(MessageBoxIconType::WarningIcon,
                                             TRANS("Error when trying to open audio device!"), error);
    }

    bool showDeviceControlPanel()
    {
        // With no open device, there is no panel to show, and false is returned.
        if (auto* device = setup.manager->getCurrentAudioDevice())
        {
            // A blank modal component is put on the desktop while the device's own panel runs. It
            // leaves modal state and is removed when the function returns.
            Component modalWindow;
            modalWindow.setOpaque(true);
            modalWindow.addToDesktop(0);
            modalWindow.enterModalState();

            return device->showControlPanel();
        }

        return false;
    }

    void toggleAdvancedSettings()
    {
        // Called after the click has already toggled the state, so the text names the action the
        // next click will take.
        showAdvancedSettingsButton->setButtonText((showAdvancedSettingsButton->getToggleState() ? "Hide " : "Show ")
                                                  + String("advanced settings..."));
        resized();
    }

    void showDeviceUIPanel()
    {
        // A true result from the device's panel leads to the device being closed and reopened, so
        // the new settings take effect. The window is then brought back to the front.
        if (showDeviceControlPanel())
        {
            setup.manager->closeAudioDevice();
            setup.manager->restartLastAudioDevice();
            getTopLevelComponent()->toFront(true);
        }
    }

    void playTestSound() { setup.manager->playTestSound(); }

    // Rebuilds every control from the manager's current state. Channel lists, sample rate and
    // buffer size only exist while a device is open. With no device, they are all removed and both
    // device lists show "none".
    void updateAllControls()
    {
        updateOutputsComboBox();
        updateInputsComboBox();

        updateControlPanelButton();
        updateResetButton();

        if (auto* currentDevice = setup.manager->getCurrentAudioDevice())
        {
            // The output channel list is shown only when outputs are allowed and the device has
            // more channels than the minimum. For example, with a minimum of 2, a 2-channel device
            // shows no list.
            if (setup.maxNumOutputChannels > 0
                && setup.minNumOutputChannels < setup.manager->getCurrentAudioDevice()->getOutputChannelNames().size())
            {
                if (outputChanList == nullptr)
                {
                    outputChanList.reset(new ChannelSelectorListBox(setup, ChannelSelectorListBox::audioOutputType,
                                                                    TRANS("(no audio output channels found)")));
                    addAndMakeVisible(outputChanList.get());
                    outputChanLabel.reset(new Label({}, TRANS("Active output channels:")));
                    outputChanLabel->setJustificationType(Justification::centredRight);
                    outputChanLabel->attachToComponent(outputChanList.get(), true);
                }

                outputChanList->refresh();
            }
            else
            {
                outputChanLabel.reset();
                outputChanList.reset();
            }

            if (setup.maxNumInputChannels > 0
                && setup.minNumInputChannels < setup.manager->getCurrentAudioDevice()->getInputChannelNames().size())
            {
                if (inputChanList == nullptr)
                {
                    inputChanList.reset(new ChannelSelectorListBox(setup, ChannelSelectorListBox::audioInputType,
                                                                   TRANS("(no audio input channels found)")));
                    addAndMakeVisible(inputChanList.get());
                    inputChanLabel.reset(new Label({}, TRANS("Active input channels:")));
                    inputChanLabel->setJustificationType(Justification::centredRight);
                    inputChanLabel->attachToComponent(inputChanList.get(), true);
                }

                inputChanList->refresh();
            }
            else
            {
                inputChanLabel.reset();
                inputChanList.reset();
            }

            updateSampleRateComboBox(currentDevice);
            updateBufferSizeComboBox(currentDevice);
        }
        else
        {
            jassert(setup.manager->getCurrentAudioDevice() == nullptr); // not the correct device type!

            inputChanLabel.reset();
            outputChanLabel.reset();
            sampleRateLabel.reset();
            bufferSizeLabel.reset();

            inputChanList.reset();
            outputChanList.reset();
            sampleRateDropDown.reset();
            bufferSizeDropDown.reset();

            if (outputDeviceDropDown != nullptr)
                outputDeviceDropDown->setSelectedId(-1, dontSendNotification);

            if (inputDeviceDropDown != nullptr)
                inputDeviceDropDown->setSelectedId(-1, dontSendNotification);
        }

        // Lets newly created children pick up the current look and feel.
        sendLookAndFeelChange();
        resized();
        // Overrides the height set by resized with the lowest child's bottom plus 4 pixels of
        // margin.
        setSize(getWidth(), getLowestY() + 4);
    }

    void changeListenerCallback(ChangeBroadcaster*) override { updateAllControls(); }

    // Restarts the last device so changes made in its own control panel are picked up.
    void resetDevice()
    {
        setup.manager->closeAudioDevice();
        setup.manager->restartLastAudioDevice();
    }

private:
    AudioIODeviceType& type;
    // A copy of the details; the manager pointer inside it is shared with the rest of the dialog.
    const ZorvidAudioDeviceSetupDetails setup;

    std::unique_ptr<ComboBox> outputDeviceDropDown, inputDeviceDropDown, sampleRateDropDown, bufferSizeDropDown;
    std::unique_ptr<Label> outputDeviceLabel, inputDeviceLabel, sampleRateLabel, bufferSizeLabel, inputChanLabel,
        outputChanLabel;
    std::unique_ptr<TextButton> testButton;
    std::unique_ptr<Component> inputLevelMeter;
    std::unique_ptr<TextButton> showUIButton, showAdvancedSettingsButton, resetDeviceButton;

    // Maps the device index to an item ID: index 2 becomes ID 3, and -1 (not found) selects the
    // "none" entry. The test button works only while an output device is selected.
    void showCorrectDeviceName(ComboBox* box, bool isInput)
    {
        if (box != nullptr)
        {
            auto* currentDevice = setup.manager->getCurrentAudioDevice();
            auto index = type.getIndexOfDevice(currentDevice, isInput);

            // No notification is sent here, so updateConfig is not run again.
            box->setSelectedId(index < 0 ? index : index + 1, dontSendNotification);

            if (testButton != nullptr && ! isInput)
                testButton->setEnabled(index >= 0);
        }
    }

    void addNamesToDeviceBox(ComboBox& combo, bool isInputs)
    {
        const StringArray devs(type.getDeviceNames(isInputs));

        // The list is rebuilt from scratch on each update, so it follows device scans.
        combo.clear(dontSendNotification);

        // IDs start at 1 because a ComboBox treats ID 0 as no selection.
        for (int i = 0; i < devs.size(); ++i)
            combo.addItem(devs[i], i + 1);

        combo.addItem(getNoDeviceString(), -1);
        // Starts on "none"; showCorrectDeviceName then picks the open device.
        combo.setSelectedId(-1, dontSendNotification);
    }

    // The lowest bottom edge of any child, or 0 with no children.
    int getLowestY() const
    {
        int y = 0;

        for (auto* c : getChildren())
            y = jmax(y, c->getBottom());

        return y;
    }

    void updateControlPanelButton()
    {
        auto* currentDevice = setup.manager->getCurrentAudioDevice();
        // The button is always rebuilt, so its presence follows the current device.
        showUIButton.reset();

        if (currentDevice != nullptr && currentDevice->hasControlPanel())
        {
            showUIButton.reset(new TextButton(TRANS("Control Panel"), TRANS("Opens the device's own control panel")));
            addAndMakeVisible(showUIButton.get());
            showUIButton->onClick = [this] { showDeviceUIPanel(); };
        }

        resized();
    }

    void updateResetButton()
    {
        if (auto* currentDevice = setup.manager->getCurrentAudioDevice())
        {
            if (currentDevice->hasControlPanel())
            {
                // Unlike the control panel button, this one is kept while it stays valid and is
                // only created once.
                if (resetDeviceButton == nullptr)
                {
                    resetDeviceButton.reset(new TextButton(
                        TRANS("Reset Device"),
                        TRANS(
                            "Resets the audio interface - sometimes needed after changing a device's properties in its custom control panel")));
                    addAndMakeVisible(resetDeviceButton.get());
                    resetDeviceButton->onClick = [this] { resetDevice(); };
                    resized();
                }

                return;
            }
        }

        resetDeviceButton.reset();
    }

    void updateOutputsComboBox()
    {
        // Types without separate inputs and outputs always get this list, which is then labelled
        // "Device:".
        if (setup.maxNumOutputChannels > 0 || ! type.hasSeparateInputsAndOutputs())
        {
            if (outputDeviceDropDown == nullptr)
            {
                outputDeviceDropDown.reset(new ComboBox());
                outputDeviceDropDown->onChange = [this] { updateConfig(true, false, false, false); };

                addAndMakeVisible(outputDeviceDropDown.get());

                outputDeviceLabel.reset(
                    new Label({}, type.hasSeparateInputsAndOutputs() ? TRANS("Output:") : TRANS("Device:")));
                outputDeviceLabel->attachToComponent(outputDeviceDropDown.get(), true);

                // The test tone needs outputs, so there is no test button when outputs are
                // disabled.
                if (setup.maxNumOutputChannels > 0)
                {
                    testButton.reset(new TextButton(TRANS("Test"), TRANS("Plays a test tone")));
                    addAndMakeVisible(testButton.get());
                    testButton->onClick = [this] { playTestSound(); };
                }
            }

            addNamesToDeviceBox(*outputDeviceDropDown, false);
        }

        showCorrectDeviceName(outputDeviceDropDown.get(), false);
    }

    void updateInputsComboBox()
    {
        // Only types with separate inputs and outputs get an input list; the others pick one
        // device in the output list.
        if (setup.maxNumInputChannels > 0 && type.hasSeparateInputsAndOutputs())
        {
            if (inputDeviceDropDown == nullptr)
            {
                inputDeviceDropDown.reset(new ComboBox());
                inputDeviceDropDown->onChange = [this] { updateConfig(false, true, false, false); };
                addAndMakeVisible(inputDeviceDropDown.get());

                inputDeviceLabel.reset(new Label({}, TRANS("Input:")));
                inputDeviceLabel->attachToComponent(inputDeviceDropDown.get(), true);

                inputLevelMeter.reset(new ZorvidSimpleDeviceManagerInputLevelMeter(*setup.manager));
                addAndMakeVisible(inputLevelMeter.get());
            }

            addNamesToDeviceBox(*inputDeviceDropDown, true);
        }

        showCorrectDeviceName(inputDeviceDropDown.get(), true);
    }

    void updateSampleRateComboBox(AudioIODevice* currentDevice)
    {
        if (sampleRateDropDown == nullptr)
        {
            sampleRateDropDown.reset(new ComboBox());
            addAndMakeVisible(sampleRateDropDown.get());

            sampleRateLabel.reset(new Label({}, TRANS("Sample rate:")));
            sampleRateLabel->attachToComponent(sampleRateDropDown.get(), true);
        }
        else
        {
            // onChange is detached while the items are rebuilt and reattached at the end, so
            // filling the list is not taken for a user choice.
            sampleRateDropDown->clear();
            sampleRateDropDown->onChange = nullptr;
        }

        const auto getFrequencyString = [](int rate) { return String(rate) + " Hz"; };

        for (auto rate : currentDevice->getAvailableSampleRates())
        {
            // Rates are rounded, so a rate such as 44100.0 gets item ID 44100.
            const auto intRate = roundToInt(rate);
            sampleRateDropDown->addItem(getFrequencyString(intRate), intRate);
        }

        const auto intRate = roundToInt(currentDevice->getCurrentSampleRate());
        // setText shows the current rate, even when it matches no item in the list.
        sampleRateDropDown->setText(getFrequencyString(intRate), dontSendNotification);

        sampleRateDropDown->onChange = [this] { updateConfig(false, false, true, false); };
    }

    void updateBufferSizeComboBox(AudioIODevice* currentDevice)
    {
        if (bufferSizeDropDown == nullptr)
        {
            bufferSizeDropDown.reset(new ComboBox());
            addAndMakeVisible(bufferSizeDropDown.get());

            bufferSizeLabel.reset(new Label({}, TRANS("Audio buffer size:")));
            bufferSizeLabel->attachToComponent(bufferSizeDropDown.get(), true);
        }
        else
        {
            bufferSizeDropDown->clear();
            bufferSizeDropDown->onChange = nullptr;
        }

        auto currentRate = currentDevice->getCurrentSampleRate();

        // Guards the millisecond figure against division by zero when the device reports no rate.
        if (currentRate == 0)
            currentRate = 48000.0;

        for (auto bs : currentDevice->getAvailableBufferSizes())
            bufferSizeDropDown->addItem(String(bs) + " samples (" + String(bs * 1000.0 / currentRate, 1) + " ms)", bs);

        bufferSizeDropDown->setSelectedId(currentDevice->getCurrentBufferSizeSamples(), dontSendNotification);
        bufferSizeDropDown->onChange = [this] { updateConfig(false, false, false, true); };
    }

public:
    //==============================================================================
    class ChannelSelectorListBox : public TickListBox
    {
    public:
        enum BoxType
        {
            audioInputType,
            audioOutputType
        };

        //==============================================================================
        ChannelSelectorListBox(const ZorvidAudioDeviceSetupDetails& setupDetails, BoxType boxType,
                               const String& noItemsText)
            : TickListBox(noItemsText), setup(setupDetails), type(boxType)
        {
            // Items are filled before the model is set, so the first content update already has
            // rows.
            refresh();
            setModel(this);
        }

        // Reads the channel names of the current device. With stereo pairs, it merges each two
        // names into one row, and an odd last channel stands alone: three channels A, B, C give "A
        // + B" and "C". With no device, the list is empty.
        void refresh()
        {
            items.clear();

            if (auto* currentDevice = setup.manager->getCurrentAudioDevice())
            {
                if (type == audioInputType)
                    items = currentDevice->getInputChannelNames();
                else if (type == audioOutputType)
                    items = currentDevice->getOutputChannelNames();

                if (setup.useStereoPairs)
                {
                    StringArray pairs;

                    for (int i = 0; i < items.size(); i += 2)
                    {
                        auto& name = items[i];

                        if (i + 1 >= items.size())
                            pairs.add(name.trim());
                        else
                            pairs.add(getNameForChannelPair(name, items[i + 1]));
                    }

                    items = pairs;
                }
            }

            updateContent();
            repaint();
        }

        int getNumRows() override { return items.size(); }

        // StringArray gives an empty string for an index outside the range.
        String getNameForRow(int row) override { return items[row]; }

        // Every click and repaint reads the manager's setup, so the ticks always show the live
        // channel state.
        void paintListBoxItem(int row, Graphics& g, int width, int height, bool) override
        {
            if (isPositiveAndBelow(row, items.size()))
            {
                g.fillAll(findColour(ListBox::backgroundColourId));

                auto item = items[row];
                bool enabled = false;
                auto config = setup.manager->getAudioDeviceSetup();

                // In pair mode, row r covers channels 2r and 2r+1. The row shows as ticked if
                // either of them is active.
                if (setup.useStereoPairs)
                {
                    if (type == audioInputType)
                        enabled = config.inputChannels[row * 2] || config.inputChannels[row * 2 + 1];
                    else if (type == audioOutputType)
                        enabled = config.outputChannels[row * 2] || config.outputChannels[row * 2 + 1];
                }
                else
                {
                    if (type == audioInputType)
                        enabled = config.inputChannels[row];
                    else if (type == audioOutputType)
                        enabled = config.outputChannels[row];
                }

                paintTickRow(g, item, width, height, enabled);
            }
        }

        // Shows at least 2 rows, and at most as many as fit in maxHeight. For example, with row
        // height 22 and a maximum of 100, 100/22 = 4, so 8 channels show 4 rows. An empty list
        // still reserves 2 rows, 44 pixels plus the outline.
        int getBestHeight(int maxHeight)
        {
            return getRowHeight() * jlimit(2, jmax(2, maxHeight / getRowHeight()), getNumRows())
                + getOutlineThickness() * 2;
        }

    private:
        //==============================================================================
        const ZorvidAudioDeviceSetupDetails setup;
        const BoxType type;
        StringArray items;

        // Takes the longest prefix, compared without case, that is shorter than name1 and shared
        // by both names, then cuts it back to end at a space. "Input 1" and "Input 2" give "Input
        // 1 + 2", while "Left" and "Right" share nothing and give "Left + Right".
        static String getNameForChannelPair(const String& name1, const String& name2)
        {
            String commonBit;

            for (int j = 0; j < name1.length(); ++j)
                if (name1.substring(0, j).equalsIgnoreCase(name2.substring(0, j)))
                    commonBit = name1.substring(0, j);

            // Make sure we only split the name at a space, because otherwise, things
            // like "input 11" + "input 12" would become "input 11 + 2"
            while (commonBit.isNotEmpty() && ! CharacterFunctions::isWhitespace(commonBit.getLastCharacter()))
                commonBit = commonBit.dropLastCharacters(1);

            return name1.trim() + " + " + name2.substring(commonBit.length()).trim();
        }

        // Toggles one row within the min and max channel limits, then writes the new setup back to
        // the manager. Turning off the default-channel flag keeps the manager from replacing the
        // choice.
        void flipEnablement(int row) override
        {
            jassert(type == audioInputType || type == audioOutputType);

            if (isPositiveAndBelow(row, items.size()))
            {
                auto config = setup.manager->getAudioDeviceSetup();

                if (setup.useStereoPairs)
                {
                    // Each pair is folded into one bit, active if either channel is on, so that
                    // flipBit works on pairs. The min and max counts are halved to match: a
                    // maximum of 8 channels allows 4 pairs.
                    BigInteger bits;
                    auto& original = (type == audioInputType ? config.inputChannels : config.outputChannels);

                    for (int i = 0; i < 256; i += 2)
                        bits.setBit(i / 2, original[i] || original[i + 1]);

                    if (type == audioInputType)
                    {
                        config.useDefaultInputChannels = false;
                        flipBit(bits, row, setup.minNumInputChannels / 2, setup.maxNumInputChannels / 2);
                    }
                    else
                    {
                        config.useDefaultOutputChannels = false;
                        flipBit(bits, row, setup.minNumOutputChannels / 2, setup.maxNumOutputChannels / 2);
                    }

                    // Each pair bit is expanded back to both of its channels, so a ticked pair
                    // always turns on both halves.
                    for (int i = 0; i < 256; ++i)
                        original.setBit(i, bits[i / 2]);
                }
                else
                {
                    if (type == audioInputType)
                    {
                        config.useDefaultInputChannels = false;
                        flipBit(config.inputChannels, row, setup.minNumInputChannels, setup.maxNumInputChannels);
                    }
                    else
                    {
                        config.useDefaultOutputChannels = false;
                        flipBit(config.outputChannels, row, setup.minNumOutputChannels, setup.maxNumOutputChannels);
                    }
                }

                setup.manager->setAudioDeviceSetup(config, true);
            }
        }

        // Turning a channel off happens only while more than minNumber are active. With a minimum
        // of 1, the last active channel cannot be turned off. Turning one on at the maximum first
        // frees a slot. For example, with max 2, {0,1} on and index 3 clicked, 3 > 0 clears
        // channel 0, giving {1,3}. With {2,3} on and index 0 clicked, the highest bit, 3, is
        // cleared instead, giving {0,2}.
        static void flipBit(BigInteger& chans, int index, int minNumber, int maxNumber)
        {
            auto numActive = chans.countNumberOfSetBits();

            if (chans[index])
            {
                if (numActive > minNumber)
                    chans.setBit(index, false);
            }
            else
            {
                if (numActive >= maxNumber)
                {
                    auto firstActiveChan = chans.findNextSetBit(0);
                    chans.clearBit(index > firstActiveChan ? firstActiveChan : chans.getHighestBit());
                }

                chans.setBit(index, true);
            }
        }

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelSelectorListBox)
    };

private:
    std::unique_ptr<ChannelSelectorListBox> inputChanList, outputChanList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidAudioDeviceSettingsPanel)
};

std::unique_ptr<juce::Component> createZorvidAudioDeviceSettingsPanel(juce::AudioIODeviceType& type,
                                                                      const ZorvidAudioDeviceSetupDetails& details,
                                                                      bool hideAdvancedOptionsWithButton)
{
    // The panel's constructor takes a non-const reference, so the const details are copied first.
    // The panel then keeps its own copy.
    auto setup = details;
    auto panel = std::make_unique<ZorvidAudioDeviceSettingsPanel>(type, setup, hideAdvancedOptionsWithButton);
    // Builds the first set of controls. The constructor creates only the advanced-settings button.
    panel->updateAllControls();
    return panel;
}
