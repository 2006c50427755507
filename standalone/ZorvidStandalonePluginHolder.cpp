#include "standalone/ZorvidStandalonePluginHolder.h"

#include "processor/AppSettingsFile.h"
#include "processor/SamplesDirectorySetting.h"
#include "standalone/SettingsComponent.h"

namespace
{
// The settings' base-64 form of a whole state blob: "312." and 416 characters.
const juce::String kStatePrefix = juce::String(TamselAudioProcessor::kStateBytes) + ".";
constexpr int kStateTextChars = (TamselAudioProcessor::kStateBytes * 8 + 5) / 6;

juce::String withTrailingSlash(juce::String folder)
{
    if (folder.isNotEmpty() && ! folder.endsWith("/"))
        folder << "/";
    return folder;
}

// No real device needs a name or a channel mask this long. JUCE reads the masks in a time
// that grows with the square of their length: a longer one would hold up the start.
constexpr int kLongestDeviceSetupValue = 4096;

// Whether the device manager may start from a stored device setup. One stored after a start
// without any device names no output, and JUCE would take that as a choice and open none on
// every later start; such a setup, like an outsized one, counts as failed: default devices.
bool isUsableDeviceSetup(const juce::XmlElement& setup)
{
    if (! setup.hasTagName("DEVICESETUP"))
        return false;
    if (setup.getStringAttribute("audioDeviceName").isEmpty()
        && setup.getStringAttribute("audioOutputDeviceName").isEmpty())
        return false;
    for (int i = 0; i < setup.getNumAttributes(); ++i)
        if (setup.getAttributeName(i) != "samplesDirectory"
            && setup.getAttributeValue(i).length() > kLongestDeviceSetupValue)
            return false;
    return true;
}

// Offered when no state file was chosen yet; says what the file holds.
const char* const kNewStateFileName = "SORVANE Tamsel.state";
} // namespace

ZorvidStandalonePluginHolder::ZorvidStandalonePluginHolder(juce::PropertySet* settingsToUse,
                                                           const DeviceTypesSetup& addDeviceTypes)
    : settings(settingsToUse)
{
    // Everything below and the window read their texts from these settings.
    if (settings != nullptr)
        AppSettingsFile::makeTextsWellFormed(*settings);
    samplesDirectory = ZorvidSound::getDefaultSampleFolder();
    std::unique_ptr<juce::XmlElement> setup;
    if (settings != nullptr)
        setup = settings->getXmlValue("audioSetup");
    if (setup != nullptr)
    {
        samplesDirectory = setup->getStringAttribute("samplesDirectory");
        storedSamplesDirectory = samplesDirectory;
    }
    currentSamplesDirectory = samplesDirectory;

    shouldMuteInput.addListener(this);
    shouldMuteInput = true;

    // The processor gives the stored folder to its sound, which takes it, or the default one,
    // just as setSamplesDirectory would: what it left is the folder in use.
    instantiateProcessor();
    samplesDirectory = currentSamplesDirectory;

    if (addDeviceTypes)
        addDeviceTypes(deviceManager);
    midiInputs = MidiInputDevices::create(deviceManager);

    initialiseAudioAndState(processor->getMainBusNumInputChannels() > 0, setup.get());
}

ZorvidStandalonePluginHolder::~ZorvidStandalonePluginHolder()
{
    // The dialog's selector listens to the device manager: it goes first, synchronously.
    delete settingsDialog.getComponent();

    destroyProcessor();
    if (settings != nullptr)
    {
        storeDeviceSetup();
        settings->setValue("shouldMuteInput", (bool) shouldMuteInput.getValue());
    }
    deviceManager.removeMidiInputDeviceCallback({}, &player);
    deviceManager.removeAudioCallback(this);
    shouldMuteInput.removeListener(this);
}

void ZorvidStandalonePluginHolder::instantiateProcessor()
{
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    auto created = std::make_unique<TamselAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);

    processor = std::move(created);
    processor->disableNonMainBuses();
    processor->setRateAndBufferSizeDetails(44100, 512);
    processorHasPotentialFeedbackLoop =
        processor->getMainBusNumInputChannels() > 0 && processor->getMainBusNumOutputChannels() > 0;
}

void ZorvidStandalonePluginHolder::destroyProcessor()
{
    player.setProcessor(nullptr);
    processor.reset();
}

void ZorvidStandalonePluginHolder::initialiseAudioAndState(bool enableAudioInput, const juce::XmlElement* setup)
{
    deviceManager.addAudioCallback(this);
    deviceManager.addMidiInputDeviceCallback({}, &player);

    if (settings != nullptr)
        shouldMuteInput = settings->getBoolValue("shouldMuteInput", true);

    const bool useSetup = setup != nullptr && isUsableDeviceSetup(*setup);
    midiInputs->initialiseDeviceManager(enableAudioInput ? processor->getMainBusNumInputChannels() : 0,
                                        processor->getMainBusNumOutputChannels(), useSetup ? setup : nullptr);

    // Without a device setup of its own the device manager holds no state element, and the
    // samples directory could not be stored with it at exit: a change of MIDI output makes it
    // build one. No output has this identifier, so none opens and the output stays none.
    // Any element that was not used counts as none; the MIDI inputs it lists still come back
    // on, so a device setup that failed loses none of the user's inputs.
    if (! useSetup)
        deviceManager.setDefaultMidiOutputDevice("force update xml");
    if (setup != nullptr && setup->hasTagName("DEVICESETUP"))
        midiInputs->restore(*setup);

    if (settings != nullptr)
    {
        juce::MemoryBlock state;
        if (decodeFilterState(settings->getValue("filterState"), state))
            processor->setStateInformation(state.getData(), (int) state.getSize());
    }

    player.setProcessor(processor.get());
}

bool ZorvidStandalonePluginHolder::decodeFilterState(const juce::String& text, juce::MemoryBlock& block)
{
    block.reset();
    // JUCE's decoder trusts the count before "." and allocates it: check the whole form first.
    if (! text.startsWith(kStatePrefix) || text.length() != kStatePrefix.length() + kStateTextChars)
        return false;
    if (! block.fromBase64Encoding(text) || (int) block.getSize() != TamselAudioProcessor::kStateBytes)
    {
        block.reset();
        return false;
    }
    return true;
}

void ZorvidStandalonePluginHolder::storeProcessorState()
{
    if (settings == nullptr || processor == nullptr)
        return;
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    settings->setValue("filterState", state.toBase64Encoding());
}

juce::File ZorvidStandalonePluginHolder::getLastStateFile() const
{
    juce::File file;
    if (settings != nullptr)
    {
        const auto path = settings->getValue("lastStateFile");
        if (juce::File::isAbsolutePath(path))
            file = juce::File(path);
    }
    if (file != juce::File())
        return file;

    // A chooser given a folder that does not exist opens its parent with the folder's name as
    // the file to save: start in a folder that is there.
    auto folder = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    return folder.getChildFile(kNewStateFileName);
}

void ZorvidStandalonePluginHolder::setLastStateFile(const juce::File& chosen)
{
    if (settings != nullptr)
        settings->setValue("lastStateFile", chosen.getFullPathName());
}

juce::String ZorvidStandalonePluginHolder::getSamplesDirectory()
{
    if (processor == nullptr || processor->sound == nullptr)
        return {};
    return processor->getSamplesDirectory();
}

bool ZorvidStandalonePluginHolder::isSamplesDirectoryValid(const juce::String& directory)
{
    if (processor == nullptr || processor->sound == nullptr)
        return false;
    auto copy = directory;
    return processor->sound->isValidSampleFolder(copy);
}

bool ZorvidStandalonePluginHolder::setSamplesDirectory(juce::String& directory)
{
    if (processor == nullptr || processor->sound == nullptr)
        return false;
    if (! processor->sound->setSampleFolder(directory))
        return false;
    samplesDirectory = directory;
    currentSamplesDirectory = directory;
    userChoseSamplesDirectory = true;
    return true;
}

juce::String ZorvidStandalonePluginHolder::samplesDirectoryToStore()
{
    // A stored folder that was unusable at start (a drive not yet mounted) stays stored,
    // unless the user picked another one since.
    if (storedSamplesDirectory.isEmpty() || userChoseSamplesDirectory)
        return samplesDirectory;
    const auto stored = withTrailingSlash(storedSamplesDirectory);
    return stored == withTrailingSlash(samplesDirectory) ? samplesDirectory : stored;
}

void ZorvidStandalonePluginHolder::storeDeviceSetup()
{
    if (auto state = midiInputs->createDeviceManagerState())
    {
        midiInputs->store(*state);
        state->setAttribute("samplesDirectory", samplesDirectoryToStore());
        settings->setValue("audioSetup", state->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    }
    else
    {
        settings->setValue("audioSetup", juce::String());
    }
}

void ZorvidStandalonePluginHolder::audioDeviceIOCallbackWithContext(const float* const* inputChannelData,
                                                                    int numInputChannels,
                                                                    float* const* outputChannelData,
                                                                    int numOutputChannels, int numSamples,
                                                                    const juce::AudioIODeviceCallbackContext& context)
{
    // Nothing writes to emptyBuffer after audioDeviceAboutToStart clears it: the player only
    // reads its input.
    if (muteInput.load(std::memory_order_relaxed))
        inputChannelData = emptyBuffer.getArrayOfReadPointers();
    player.audioDeviceIOCallbackWithContext(inputChannelData, numInputChannels, outputChannelData, numOutputChannels,
                                            numSamples, context);
}

void ZorvidStandalonePluginHolder::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    emptyBuffer.setSize(device->getActiveInputChannels().countNumberOfSetBits(), device->getCurrentBufferSizeSamples());
    emptyBuffer.clear();
    player.audioDeviceAboutToStart(device);
    player.setMidiOutput(deviceManager.getDefaultMidiOutput());
}

void ZorvidStandalonePluginHolder::audioDeviceStopped()
{
    player.setMidiOutput(nullptr);
    player.audioDeviceStopped();
    emptyBuffer.setSize(0, 0);
}

void ZorvidStandalonePluginHolder::valueChanged(juce::Value& value)
{
    muteInput = (bool) value.getValue();
}

void ZorvidStandalonePluginHolder::openDeviceSettingsDialog()
{
    // One dialog at a time: a second request brings the open one forward.
    if (auto* open = settingsDialog.getComponent())
    {
        open->toFront(true);
        return;
    }

    int maxInputs = 0, maxOutputs = 0;
    if (auto* bus = processor->getBus(true, 0))
        maxInputs = juce::jmax(0, bus->getDefaultLayout().size());
    if (auto* bus = processor->getBus(false, 0))
        maxOutputs = juce::jmax(0, bus->getDefaultLayout().size());

    auto content = std::make_unique<SettingsComponent>(*this, maxInputs, maxOutputs);
    content->setSize(830, 430);
    content->setLookAndFeel(&dialogLookAndFeel);

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned(content.release());
    options.dialogTitle = "Audio/MIDI Settings";
    options.dialogBackgroundColour = juce::Colour(0xff808080);
    options.componentToCentreAround = nullptr;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = true;
    options.useBottomRightCornerResizer = false;
    settingsDialog = options.launchAsync();
}
