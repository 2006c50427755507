#include "standalone/MidiInputDevices.h"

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
} // namespace

void MidiInputDevices::enableStored(const juce::XmlElement& setup)
{
    // The device manager's own restore does the same for the inputs it can open; this finds
    // nothing left to do then.
    const auto available = getAvailableDevices();
    for (auto* stored : setup.getChildWithTagNameIterator(kInputTag))
    {
        juce::String identifier;
        for (const auto& input : available)
            if (input.identifier == stored->getStringAttribute(kIdentifier))
                identifier = input.identifier;
        if (identifier.isEmpty())
            for (const auto& input : available)
                if (input.name == stored->getStringAttribute(kName))
                {
                    identifier = input.identifier;
                    break;
                }
        if (identifier.isNotEmpty() && ! isEnabled(identifier))
            setEnabled(identifier, true);
    }
}

void MidiInputDevices::addEnabledTo(juce::XmlElement& setup)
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
