#include "standalone/MidiInputDevices.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace
{
// The tag and attributes under which a device setup lists its MIDI inputs.
constexpr const char* kInputTag = "MIDIINPUT";
constexpr const char* kName = "name";
constexpr const char* kIdentifier = "identifier";

class DeviceManagerMidiInputs : public MidiInputDevices
{
public:
    explicit DeviceManagerMidiInputs(juce::AudioDeviceManager& dm) : deviceManager(dm) {}

    juce::Array<juce::MidiDeviceInfo> getAvailableDevices() override { return juce::MidiInput::getAvailableDevices(); }

    juce::Array<juce::MidiDeviceInfo> getOpenInputs() override
    {
        // The device manager names its open inputs only in its setup element, which it writes
        // anew whenever it opens or closes one: first each open input as it was opened, then
        // the inputs of the setup it loaded that were absent then.
        juce::Array<juce::MidiDeviceInfo> open;
        if (const auto state = deviceManager.createStateXml())
            for (auto* listed : state->getChildWithTagNameIterator(kInputTag))
            {
                const juce::MidiDeviceInfo input { listed->getStringAttribute(kName),
                                                   listed->getStringAttribute(kIdentifier) };
                const auto atIdentifier = [&](const auto& o) { return o.identifier == input.identifier; };
                if (deviceManager.isMidiInputDeviceEnabled(input.identifier)
                    && std::none_of(open.begin(), open.end(), atIdentifier))
                    open.add(input);
            }
        return open;
    }

    void setOpen(const juce::String& identifier, bool open) override
    {
        deviceManager.setMidiInputDeviceEnabled(identifier, open);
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

/** For each chosen input, the index of the present input it stands for, or -1 when none is
    there. A name and identifier together say which input is the chosen one: an identifier alone
    is only the plug order, and another device can hold it now. A chosen input not found so takes
    the first input of its name that no other chosen input has taken, so twin devices that came
    back under new identifiers each come back, and two chosen inputs never take one device. */
std::vector<int> match(const juce::Array<juce::MidiDeviceInfo>& chosen,
                       const juce::Array<juce::MidiDeviceInfo>& present)
{
    std::vector<int> found((size_t) chosen.size(), -1);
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
    for (int s = 0; s < chosen.size(); ++s)
        take(s, [&](const juce::MidiDeviceInfo& input) { return input == chosen.getReference(s); });
    for (int s = 0; s < chosen.size(); ++s)
        if (found[(size_t) s] < 0)
            take(s, [&](const juce::MidiDeviceInfo& input) { return input.name == chosen.getReference(s).name; });
    return found;
}

/** The chosen input that stands for present input `p`, or -1. */
int chosenFor(const std::vector<int>& found, int p)
{
    const auto it = std::find(found.begin(), found.end(), p);
    return it == found.end() ? -1 : (int) (it - found.begin());
}
} // namespace

/** The user's choice of inputs, each under its name and the identifier it had when last seen. */
struct MidiInputDevices::Choice
{
    juce::Array<juce::MidiDeviceInfo> inputs;
};

std::shared_ptr<MidiInputDevices::Choice> MidiInputDevices::choiceFor(const juce::AudioDeviceManager& deviceManager)
{
    static std::mutex lock;
    static std::map<const juce::AudioDeviceManager*, std::weak_ptr<Choice>> choices;
    const std::lock_guard<std::mutex> guard(lock);
    for (auto it = choices.begin(); it != choices.end();)
        it = it->second.expired() ? choices.erase(it) : std::next(it);
    auto& entry = choices[&deviceManager];
    auto shared = entry.lock();
    if (shared == nullptr)
    {
        shared = std::make_shared<Choice>();
        entry = shared;
    }
    return shared;
}

bool MidiInputDevices::isEnabled(const juce::MidiDeviceInfo& input)
{
    return getOpenInputs().contains(input);
}

void MidiInputDevices::switchInput(const juce::MidiDeviceInfo& input, bool on)
{
    const auto open = getOpenInputs();
    if (on == open.contains(input))
        return;
    // A device unplugged while it was on stays open under its identifier, which this input now
    // holds: it gives way.
    if (on && std::any_of(open.begin(), open.end(), [&](const auto& o) { return o.identifier == input.identifier; }))
        setOpen(input.identifier, false);
    setOpen(input.identifier, on);
}

void MidiInputDevices::setEnabled(const juce::MidiDeviceInfo& input, bool enabled)
{
    const auto present = getAvailableDevices();
    const int p = present.indexOf(input);
    if (p < 0)
        return;
    switchInput(input, enabled);

    auto& chosen = choice->inputs;
    const int s = chosenFor(match(chosen, present), p);
    if (! enabled)
    {
        if (s >= 0)
            chosen.remove(s);
    }
    else if (! isEnabled(input))
        return; // it did not open: the row stays unticked, and nothing is chosen that is not on
    else if (s >= 0)
        chosen.set(s, input); // a chosen input that was absent, back under a new identifier
    else
        chosen.add(input);
}

void MidiInputDevices::restore(const juce::XmlElement& setup)
{
    auto& chosen = choice->inputs;
    chosen.clear();
    for (auto* input : setup.getChildWithTagNameIterator(kInputTag))
        chosen.addIfNotAlreadyThere({ input->getStringAttribute(kName), input->getStringAttribute(kIdentifier) });

    // The device manager's own restore ran first and matched identifiers alone: it may have
    // switched on another device that now holds a chosen input's identifier. What the choice
    // names is on, under the identifier it has now, and nothing else.
    const auto present = getAvailableDevices();
    const auto found = match(chosen, present);
    for (int p = 0; p < present.size(); ++p)
    {
        const int s = chosenFor(found, p);
        if (s >= 0)
            chosen.set(s, present.getReference(p));
        switchInput(present.getReference(p), s >= 0);
    }
}

void MidiInputDevices::store(juce::XmlElement& setup)
{
    // The device manager lists what it has open and what it loaded and found absent: that
    // forgets an input that came back during the session without being opened, keeps an old
    // identifier beside a new one, and names another device that took an open input's
    // identifier. The choice is written instead.
    setup.deleteAllChildElementsWithTagName(kInputTag);
    for (const auto& input : choice->inputs)
    {
        auto* child = setup.createNewChildElement(kInputTag);
        child->setAttribute(kName, input.name);
        child->setAttribute(kIdentifier, input.identifier);
    }
}

std::unique_ptr<MidiInputDevices> MidiInputDevices::create(juce::AudioDeviceManager& deviceManager)
{
    auto inputs = factory() ? factory()(deviceManager) : std::make_unique<DeviceManagerMidiInputs>(deviceManager);
    inputs->choice = choiceFor(deviceManager);
    return inputs;
}

void MidiInputDevices::setFactory(Factory f)
{
    factory() = std::move(f);
}
