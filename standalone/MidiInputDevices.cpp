#include "standalone/MidiInputDevices.h"

#include <vector>

namespace
{
class DeviceManagerMidiInputs : public MidiInputDevices
{
public:
    explicit DeviceManagerMidiInputs(juce::AudioDeviceManager& dm) : deviceManager(dm) {}

    juce::Array<juce::MidiDeviceInfo> getAvailableDevices() override { return juce::MidiInput::getAvailableDevices(); }
    bool isEnabled(const juce::String& identifier) override
    {
        return deviceManager.isMidiInputDeviceEnabled(identifier);
    }
    void setEnabled(const juce::String& identifier, bool enabled) override
    {
        deviceManager.setMidiInputDeviceEnabled(identifier, enabled);
    }
    void initialiseDeviceManager(int numInputChannels, int numOutputChannels, const juce::XmlElement* setup) override
    {
        deviceManager.initialise(numInputChannels, numOutputChannels, setup, true, {}, nullptr);
    }
    std::unique_ptr<juce::XmlElement> createDeviceManagerState() override { return deviceManager.createStateXml(); }

private:
    juce::AudioDeviceManager& deviceManager;
};

MidiInputDevices::Factory& factory()
{
    static MidiInputDevices::Factory f;
    return f;
}

// The tag and attributes under which a device setup lists its MIDI inputs.
constexpr const char* kInputTag = "MIDIINPUT";
constexpr const char* kName = "name";
constexpr const char* kIdentifier = "identifier";

/** The first input that MATCHES accepts, or -1. */
template <typename Matches>
int find(const juce::Array<juce::MidiDeviceInfo>& inputs, Matches matches)
{
    for (int i = 0; i < inputs.size(); ++i)
        if (matches(i, inputs.getReference(i)))
            return i;
    return -1;
}
} // namespace

void MidiInputDevices::restore(const juce::XmlElement& setup)
{
    // The device manager's own restore does the same for the inputs it can open; this finds
    // nothing left to do then, except where it gave two stored inputs of one name the same
    // input. Identifiers come first: they tell same-named inputs apart while they last. A
    // stored input whose identifier is gone (identifiers change with the plug order) takes the
    // first input of its name that no other stored input has taken, so twin devices both come
    // back.
    const auto available = getAvailableDevices();
    std::vector<bool> taken((size_t) available.size(), false);
    std::vector<const juce::XmlElement*> byName;
    for (auto* stored : setup.getChildWithTagNameIterator(kInputTag))
    {
        const auto identifier = stored->getStringAttribute(kIdentifier);
        const auto index = find(available, [&](int, const auto& input) { return input.identifier == identifier; });
        if (index >= 0)
            taken[(size_t) index] = true;
        else
            byName.push_back(stored);
    }
    for (const auto* stored : byName)
    {
        const auto name = stored->getStringAttribute(kName);
        const auto index =
            find(available, [&](int i, const auto& input) { return ! taken[(size_t) i] && input.name == name; });
        if (index >= 0)
            taken[(size_t) index] = true;
    }

    for (int index = 0; index < available.size(); ++index)
        if (taken[(size_t) index] && ! isEnabled(available[index].identifier))
            setEnabled(available[index].identifier, true);
}

void MidiInputDevices::store(juce::XmlElement& setup)
{
    for (const auto& input : getAvailableDevices())
    {
        if (! isEnabled(input.identifier))
            continue;
        bool listed = false;
        for (auto* stored : setup.getChildWithTagNameIterator(kInputTag))
            listed = listed || stored->getStringAttribute(kIdentifier) == input.identifier;
        if (! listed)
        {
            auto* child = setup.createNewChildElement(kInputTag);
            child->setAttribute(kName, input.name);
            child->setAttribute(kIdentifier, input.identifier);
        }
    }
}

std::unique_ptr<MidiInputDevices> MidiInputDevices::create(juce::AudioDeviceManager& deviceManager)
{
    if (factory())
        return factory()(deviceManager);
    return std::make_unique<DeviceManagerMidiInputs>(deviceManager);
}

void MidiInputDevices::setFactory(Factory f)
{
    factory() = std::move(f);
}
