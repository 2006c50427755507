#include "standalone/MidiInputDevices.h"

#include <algorithm>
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

/** For each stored input, the index of the present input it stands for, or -1 when none is
    there. A name and identifier together say which input is the stored one: an identifier alone
    is only the plug order, and another device can hold it now. A stored input not found so takes
    the first input of its name that no other stored input has taken, so twin devices that came
    back under new identifiers each come back, and two stored inputs never take one device. */
std::vector<int> match(const juce::Array<juce::MidiDeviceInfo>& stored,
                       const juce::Array<juce::MidiDeviceInfo>& present)
{
    std::vector<int> found((size_t) stored.size(), -1);
    std::vector<bool> taken((size_t) present.size(), false);
    auto take = [&](int s, auto matches)
    {
        for (int p = 0; p < present.size(); ++p)
            if (! taken[(size_t) p] && matches(present.getReference(p)))
            {
                found[(size_t) s] = p;
                taken[(size_t) p] = true;
                return;
            }
    };
    for (int s = 0; s < stored.size(); ++s)
        take(s, [&](const juce::MidiDeviceInfo& input) { return input == stored.getReference(s); });
    for (int s = 0; s < stored.size(); ++s)
        if (found[(size_t) s] < 0)
            take(s, [&](const juce::MidiDeviceInfo& input) { return input.name == stored.getReference(s).name; });
    return found;
}

void add(juce::XmlElement& setup, const juce::MidiDeviceInfo& input)
{
    auto* child = setup.createNewChildElement(kInputTag);
    child->setAttribute(kName, input.name);
    child->setAttribute(kIdentifier, input.identifier);
}
} // namespace

void MidiInputDevices::restore(const juce::XmlElement& setup)
{
    storedInputs.clear();
    for (auto* input : setup.getChildWithTagNameIterator(kInputTag))
        storedInputs.addIfNotAlreadyThere({ input->getStringAttribute(kName), input->getStringAttribute(kIdentifier) });

    // The device manager's own restore ran first and matched identifiers alone: it may have
    // switched on another device that now holds a stored identifier. What the stored list
    // chooses is on, and nothing else.
    const auto present = getAvailableDevices();
    const auto found = match(storedInputs, present);
    for (int p = 0; p < present.size(); ++p)
    {
        const bool chosen = std::find(found.begin(), found.end(), p) != found.end();
        const auto& identifier = present.getReference(p).identifier;
        if (isEnabled(identifier) != chosen)
            setEnabled(identifier, chosen);
    }
}

void MidiInputDevices::store(juce::XmlElement& setup)
{
    // The device manager's own list keeps every stored input that is not present under its stored
    // name and identifier: the old identifier of an input found by its name would stay stored
    // beside the new one, and switch on a twin at a later start. The list is written anew.
    const auto present = getAvailableDevices();
    const auto isPresent = [&](const juce::String& identifier)
    { return std::any_of(present.begin(), present.end(), [&](const auto& p) { return p.identifier == identifier; }); };

    juce::Array<juce::MidiDeviceInfo> inputs;
    for (const auto& input : present)
        if (isEnabled(input.identifier))
            inputs.add(input);
    // An input ticked in this session and unplugged since is still open in the device manager,
    // which lists it: it stays, as a stored input that is unplugged does.
    for (auto* listed : setup.getChildWithTagNameIterator(kInputTag))
    {
        const juce::MidiDeviceInfo input { listed->getStringAttribute(kName), listed->getStringAttribute(kIdentifier) };
        if (isEnabled(input.identifier) && ! isPresent(input.identifier))
            inputs.addIfNotAlreadyThere(input);
    }
    const auto found = match(storedInputs, present);
    for (int s = 0; s < storedInputs.size(); ++s)
        if (found[(size_t) s] < 0)
            inputs.addIfNotAlreadyThere(storedInputs.getReference(s));

    setup.deleteAllChildElementsWithTagName(kInputTag);
    for (const auto& input : inputs)
        add(setup, input);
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
