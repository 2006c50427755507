// The Audio/MIDI settings dialog: what it shows for the instrument, its layout with one device
// type, Bluetooth pairing, and the samples-directory action.

#include "standalone/BluetoothMidiPairing.h"
#include "standalone/MidiInputDevices.h"
#include "standalone/SettingsComponent.h"

#include "support/FakeAudioDevice.h"
#include "support/ShellFixture.h"
#include "support/XServer.h"
#include "support/Snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using shell_test::ShellFixture;

namespace
{
// Walks root and all its descendants depth first, collecting each Label's text and each Button's
// button text. Tests can then ask whether a row with that caption exists anywhere in a dialog.
// Components of other kinds add nothing, but their children are still visited.
std::vector<juce::String> textsIn(juce::Component& root)
{
    std::vector<juce::String> texts;
    // A std::function rather than a plain lambda, so that walk can call itself for each child.
    std::function<void(juce::Component&)> walk = [&](juce::Component& c)
    {
        if (auto* label = dynamic_cast<juce::Label*>(&c))
            texts.push_back(label->getText());
        if (auto* button = dynamic_cast<juce::Button*>(&c))
            texts.push_back(button->getButtonText());
        for (auto* child : c.getChildren())
            walk(*child);
    };
    walk(root);
    return texts;
}

// Exact, case-sensitive match against whole texts.
bool contains(const std::vector<juce::String>& texts, const juce::String& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Replaces the Bluetooth pairing factory while it lives, so each pairing object the dialog creates
// forwards to this instance. available sets what isAvailable reports, and opened counts calls to
// open.
struct FakePairing
{
    bool available = false;
    int opened = 0;

    FakePairing()
    {
        // The lambda captures this, so a FakePairing must outlive every pairing object made
        // through the factory.
        BluetoothMidiPairing::setFactory([this] { return std::make_unique<Forwarder>(*this); });
    }
    ~FakePairing() { BluetoothMidiPairing::setFactory(nullptr); }

    struct Forwarder : BluetoothMidiPairing
    {
        explicit Forwarder(FakePairing& o) : owner(o) {}
        bool isAvailable() override { return owner.available; }
        // Counts the call and reports success, since the count after incrementing is always above
        // zero.
        bool open() override { return ++owner.opened > 0; }
        FakePairing& owner;
    };
};
} // namespace

// Opens the settings dialog through the holder. It checks the dialog's title, colour, modality,
// size and look and feel, and that the mute row and MIDI output selector are absent. It also
// checks that the samples-directory editor holds the default folder without being added, and that
// the Bluetooth button is shown but disabled.
TEST(StandaloneDialog, ForTheInstrument)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY(); // the settings dialog is a window
    ShellFixture f;
    ZorvidStandalonePluginHolder holder(&f.settings);
    holder.openDeviceSettingsDialog();
    auto* dialog = holder.getDeviceSettingsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getName(), "Audio/MIDI Settings");
    EXPECT_EQ(dialog->getBackgroundColour().getARGB(), 0xff808080u);
    EXPECT_TRUE(dialog->isCurrentlyModal());

    auto* content = dynamic_cast<ZorvidStandalonePluginHolder::SettingsComponent*>(dialog->getContentComponent());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getWidth(), 830);
    EXPECT_EQ(content->getHeight(), 430);
    EXPECT_EQ(&content->getLookAndFeel(), &holder.dialogLookAndFeel);
    EXPECT_EQ(content->shouldMuteButton.getParentComponent(), nullptr) << "no mute row";

    auto& selector = content->deviceSelector;
    EXPECT_EQ(selector.midiOutputSelector, nullptr);
    EXPECT_EQ(selector.samplesDirectoryEditor->getParentComponent(), nullptr) << "the row is built, not shown";
    EXPECT_EQ(selector.samplesDirectoryEditor->getText(), f.defaultFolder);
    ASSERT_NE(selector.bluetoothButton, nullptr);
    EXPECT_TRUE(selector.bluetoothButton->isVisible());
    EXPECT_FALSE(selector.bluetoothButton->isEnabled()) << "no pairing on this platform";

    // The absent texts are captions of rows an audio device selector can show, which this dialog
    // must leave out.
    const auto texts = textsIn(*content);
    EXPECT_TRUE(contains(texts, "Active MIDI inputs:"));
    EXPECT_TRUE(contains(texts, "Bluetooth MIDI"));
    EXPECT_FALSE(contains(texts, "Input:"));
    EXPECT_FALSE(contains(texts, "Active input channels:"));
    EXPECT_FALSE(contains(texts, "MIDI Output:"));
    EXPECT_FALSE(contains(texts, "Feedback Loop:"));

    test_snapshot::writeWhenAsked(*dialog, "audio-midi-dialog");
}

// With pairing reported available the button is enabled, and one click must lead to exactly one
// open. The message loop is run for up to a scaled second, so an open dispatched through messages
// is still seen.
TEST(StandaloneDialog, BluetoothPairingWhereAvailable)
{
    FakePairing pairing;
    pairing.available = true;
    juce::AudioDeviceManager manager;
    manager.addAudioDeviceType(std::make_unique<FakeAudioDeviceType>());
    ZorvidAudioDeviceSelectorComponent selector(manager, 0, 0, 0, 2, true, false, true, false, nullptr);
    ASSERT_TRUE(selector.bluetoothButton->isEnabled());
    selector.bluetoothButton->triggerClick();
    EXPECT_TRUE(processor_test::runMessagesUntil([&] { return pairing.opened == 1; }, test_time::scaledMs(1000)));
}

namespace
{
/** Lists a MIDI input in a device setup, as the device manager stores it. */
void listMidiInput(juce::XmlElement& setup, const juce::MidiDeviceInfo& input)
{
    // Writes one MIDIINPUT child with name and identifier attributes, the form that load and
    // listInputsIn read and write.
    auto* child = setup.createNewChildElement("MIDIINPUT");
    child->setAttribute("name", input.name);
    child->setAttribute("identifier", input.identifier);
}

/** The system's MIDI inputs as a test gives them, installed while it lives: the inputs present,
    those the device manager has open, and what JUCE's device manager does with them when it
    opens and closes inputs, and loads and saves a device setup. */
struct FakeMidiInputs
{
    // The inputs present now. unplug removes entries only from here, so open and loaded keep
    // whatever they held.
    juce::Array<juce::MidiDeviceInfo> available;
    // As JUCE keeps them: each open input under the name and identifier it was opened with. An
    // input unplugged while open stays open, and another device may hold its identifier since.
    juce::Array<juce::MidiDeviceInfo> open;
    // The inputs of the device setup the device manager loaded last.
    juce::Array<juce::MidiDeviceInfo> loaded;
    // Identifiers of present inputs that fail to open.
    std::set<juce::String> refused;

    // Installs the factory, so every MidiInputDevices created while this lives is a Forwarder onto
    // this instance. The destructor resets the factory, so the instance must outlive every
    // Forwarder.
    FakeMidiInputs()
    {
        MidiInputDevices::setFactory([this](juce::AudioDeviceManager& dm)
                                     { return std::make_unique<Forwarder>(*this, dm); });
    }
    ~FakeMidiInputs() { MidiInputDevices::setFactory(nullptr); }

    // Identifiers only, so tests compare what is open without regard to the name each input was
    // opened under.
    std::set<juce::String> openIdentifiers() const
    {
        std::set<juce::String> identifiers;
        for (const auto& input : open)
            identifiers.insert(input.identifier);
        return identifiers;
    }

    void unplug(const juce::String& identifier)
    {
        available.removeIf([&](const auto& input) { return input.identifier == identifier; });
    }

    // As AudioDeviceManager::setMidiInputDeviceEnabled: at most one open input an identifier,
    // opened as the input present there; nothing opens where none is, or where it fails to.
    void setOpen(const juce::String& identifier, bool on)
    {
        // The early return keeps at most one open entry per identifier, because opening an
        // identifier already open leaves it as it is. Closing removes every entry of that
        // identifier. Opening copies the present input there, so its current name is what gets
        // stored.
        if (on == (openIdentifiers().count(identifier) > 0) || (on && refused.count(identifier) > 0))
            return;
        if (! on)
            open.removeIf([&](const auto& input) { return input.identifier == identifier; });
        else
            for (const auto& input : available)
                if (input.identifier == identifier)
                    open.add(input);
    }

    // As AudioDeviceManager::initialiseFromXML: each listed input is opened by its identifier
    // alone, else as the first input of its name, taken or not.
    void load(const juce::XmlElement& setup)
    {
        // Both lists are cleared first, so each load replaces the previous restore entirely rather
        // than adding to it.
        loaded.clear();
        open.clear();
        for (auto* input : setup.getChildWithTagNameIterator("MIDIINPUT"))
            loaded.add({ input->getStringAttribute("name"), input->getStringAttribute("identifier") });
        for (const auto& input : loaded)
        {
            // Both searches scan every present input, and the name search is used only when the
            // stored identifier is absent. A name hit may already be open, and setOpen then leaves
            // it. For example, stored k-1 and k-2 named USB Keys with k-3 and k-4 present both
            // fall back to k-3, so only k-3 opens.
            const auto* byIdentifier = std::find_if(available.begin(), available.end(),
                                                    [&](const auto& a) { return a.identifier == input.identifier; });
            const auto* byName =
                std::find_if(available.begin(), available.end(), [&](const auto& a) { return a.name == input.name; });
            if (byIdentifier != available.end())
                setOpen(byIdentifier->identifier, true);
            else if (byName != available.end())
                setOpen(byName->identifier, true);
        }
    }

    // As AudioDeviceManager::updateXml: the open inputs as they were opened, then each loaded
    // input that is not present under that name and identifier.
    void listInputsIn(juce::XmlElement& state) const
    {
        // Earlier MIDIINPUT children are removed first, so the saved list holds only the open
        // inputs and the loaded ones written below.
        state.deleteAllChildElementsWithTagName("MIDIINPUT");
        for (const auto& input : open)
            listMidiInput(state, input);
        // contains compares name and identifier together, so a loaded input that is unplugged, or
        // whose identifier now belongs to another device, is written again. For example, with
        // loaded Keys at 20-0 and Pads present at 20-0, Keys at 20-0 stays listed.
        for (const auto& input : loaded)
            if (! available.contains(input))
                listMidiInput(state, input);
    }

    // What MidiInputDevices::create returns while the fake lives. Listing and switching inputs go
    // to the fake, while setting up and saving pass through the real AudioDeviceManager, with the
    // fake's MIDI state loaded from and added to its XML.
    struct Forwarder : MidiInputDevices
    {
        Forwarder(FakeMidiInputs& o, juce::AudioDeviceManager& dm) : owner(o), deviceManager(dm) {}
        juce::Array<juce::MidiDeviceInfo> getAvailableDevices() override { return owner.available; }
        // Includes inputs unplugged while open, as JUCE's own list would, not only the present
        // ones.
        juce::Array<juce::MidiDeviceInfo> getOpenInputs() override { return owner.open; }
        void setOpen(const juce::String& identifier, bool on) override { owner.setOpen(identifier, on); }
        // The real device manager opens the audio devices; it finds no MIDI input of its own.
        void initialiseDeviceManager(int ins, int outs, const juce::XmlElement* setup) override
        {
            // The true argument lets the device manager fall back to a default audio device when
            // the stored one cannot be opened.
            deviceManager.initialise(ins, outs, setup, true, {}, nullptr);
            // Only a DEVICESETUP element is read as MIDI state; a null or other setup leaves the
            // fake's lists untouched.
            if (setup != nullptr && setup->hasTagName("DEVICESETUP"))
                owner.load(*setup);
        }
        std::unique_ptr<juce::XmlElement> createDeviceManagerState() override
        {
            // The MIDI inputs are added only to a state the device manager produced; a null state
            // is returned as it is.
            auto state = deviceManager.createStateXml();
            if (state != nullptr)
                owner.listInputsIn(*state);
            return state;
        }
        FakeMidiInputs& owner;
        juce::AudioDeviceManager& deviceManager;
    };
};

/** Notes whether each tick box it draws is ticked. */
struct TickRecorder : juce::LookAndFeel_V4
{
    // Records each tick state in drawing order and draws nothing. Painting every row once
    // therefore gives one flag per row, in row order.
    void drawTickBox(juce::Graphics&, juce::Component&, float, float, float, float, bool ticked, bool, bool,
                     bool) override
    {
        ticks.push_back(ticked);
    }
    std::vector<bool> ticks;
};

// Sends a button press and then a release through the top-level window's peer, so the click goes
// through the same hit testing as a real mouse. The assertion ends the calling test when the
// window has no peer.
void click(juce::Component& target, juce::Point<int> where)
{
    auto* top = target.getTopLevelComponent();
    auto* peer = top->getPeer();
    ASSERT_NE(peer, nullptr);
    // Converted to the top-level component's coordinates, which the peer expects for mouse events.
    const auto at = top->getLocalPoint(&target, where).toFloat();
    // The first event has the left button down and the second has no buttons, making a press
    // followed by a release at the same point.
    for (auto buttons : { juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
}
} // namespace

// Ticks Keys with a real click on the MIDI input list, then checks that it opened and is drawn
// ticked. It then builds new holders on the same settings to check that Keys comes back, first at
// its identifier and then, under a new identifier, by its name.
TEST(StandaloneDialog, TickedMidiInputIsEnabledAndComesBackAfterARestart)
{
    ShellFixture f;
    FakeMidiInputs midi;
    midi.available = { juce::MidiDeviceInfo("Keys", "keys-1"), juce::MidiDeviceInfo("Pads", "pads-1") };
    {
        ZorvidStandalonePluginHolder holder(&f.settings);
        EXPECT_TRUE(midi.open.isEmpty()) << "a first start enables no input";
        holder.openDeviceSettingsDialog();
        auto* dialog = holder.getDeviceSettingsDialog();
        ASSERT_NE(dialog, nullptr);
        auto* content = dynamic_cast<ZorvidStandalonePluginHolder::SettingsComponent*>(dialog->getContentComponent());
        ASSERT_NE(content, nullptr);
        // The last ListBox among the selector's direct children is taken as the MIDI input list.
        juce::ListBox* inputs = nullptr;
        for (auto* child : content->deviceSelector.getChildren())
            if (auto* list = dynamic_cast<juce::ListBox*>(child))
                inputs = list;
        ASSERT_NE(inputs, nullptr);
        ASSERT_EQ(inputs->getModel()->getNumRows(), 2);

        // A click on the first row's tick box, where the user sees it.
        const auto row = inputs->getRowPosition(0, true);
        // Half a row height in from the row's left edge, where the tick box sits, and at the row's
        // vertical centre.
        click(*inputs, { row.getX() + inputs->getRowHeight() / 2, row.getCentreY() });
        EXPECT_EQ(midi.openIdentifiers(), std::set<juce::String> { "keys-1" });
        EXPECT_EQ(inputs->getSelectedRow(), 0);

        // Paints each row into an offscreen image with a look and feel that only records tick
        // states, so what the user would see ticked is read back directly.
        TickRecorder recorder;
        inputs->setLookAndFeel(&recorder);
        juce::Image image(juce::Image::ARGB, inputs->getWidth(), inputs->getRowHeight(), true);
        juce::Graphics g(image);
        for (int r = 0; r < 2; ++r)
            inputs->getModel()->paintListBoxItem(r, g, inputs->getWidth(), inputs->getRowHeight(), false);
        // Reset before the recorder goes out of scope at the end of the block, so the list never
        // keeps a pointer to a destroyed look and feel.
        inputs->setLookAndFeel(nullptr);
        EXPECT_EQ(recorder.ticks, (std::vector<bool> { true, false })) << "the enabled input is ticked";
    }

    const struct
    {
        juce::MidiDeviceInfo keysNow;
        const char* why;
    } restarts[] = {
        { { "Keys", "keys-1" }, "the same input" },
        { { "Keys", "keys-2" }, "plugged in again under a new identifier: found by its name" },
    };
    for (const auto& c : restarts)
    {
        SCOPED_TRACE(c.why);
        // open is cleared as a new process would start, so only the new holder's restore can open
        // Keys.
        midi.available = { c.keysNow, juce::MidiDeviceInfo("Pads", "pads-1") };
        midi.open.clearQuick();
        ZorvidStandalonePluginHolder holder(&f.settings);
        EXPECT_EQ(midi.openIdentifiers(), std::set<juce::String> { c.keysNow.identifier });
    }
}

// Calls restore directly on a stored setup, after switching on the inputs the device manager's own
// restore may already have opened, and checks the final open set. A stored identifier still
// present is matched first. Each remaining stored input then takes a different present input of
// its name, and any stored inputs beyond those open nothing.
TEST(StandaloneDialog, StoredMidiInputsOfOneNameEachComeBack)
{
    // Two identical keyboards share a name; their identifiers change with the plug order.
    using Info = juce::MidiDeviceInfo;
    using Set = std::set<juce::String>;
    const struct
    {
        std::vector<Info> stored;
        std::vector<Info> available;
        Set enabledBefore; // what the device manager's own restore already switched on
        Set expected;
        const char* why;
    } cases[] = {
        { { { "USB Keys", "k-1" }, { "USB Keys", "k-2" } },
          { { "USB Keys", "k-3" }, { "USB Keys", "k-4" } },
          {},
          { "k-3", "k-4" },
          "both identifiers changed: each stored input takes its own keyboard" },
        { { { "USB Keys", "k-1" }, { "USB Keys", "k-2" } },
          { { "USB Keys", "k-3" }, { "USB Keys", "k-4" } },
          { "k-3" },
          { "k-3", "k-4" },
          "the device manager gave both stored inputs the first keyboard" },
        { { { "USB Keys", "k-2" }, { "USB Keys", "k-1" } },
          { { "USB Keys", "k-1" }, { "USB Keys", "k-3" } },
          {},
          { "k-1", "k-3" },
          "an identifier still present is matched before any name, whatever the stored order" },
        { { { "USB Keys", "k-1" } },
          { { "USB Keys", "k-3" }, { "USB Keys", "k-4" } },
          { "k-3" },
          { "k-3" },
          "one keyboard stored: the other stays off" },
        { { { "USB Keys", "k-1" }, { "USB Keys", "k-2" }, { "USB Keys", "k-5" } },
          { { "USB Keys", "k-3" }, { "Pads", "p-1" } },
          {},
          { "k-3" },
          "more stored inputs of a name than present: another device is not taken for them" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        FakeMidiInputs midi;
        for (const auto& input : c.available)
            midi.available.add(input);
        for (const auto& identifier : c.enabledBefore)
            midi.setOpen(identifier, true);
        juce::XmlElement setup("DEVICESETUP");
        for (const auto& input : c.stored)
            listMidiInput(setup, input);
        juce::AudioDeviceManager manager;
        // create goes through the fake's factory, so the restore switches inputs on the fake.
        MidiInputDevices::create(manager)->restore(setup);
        EXPECT_EQ(midi.openIdentifiers(), c.expected);
    }
}

TEST(StandaloneDialog, StoredMidiInputsComeBackAsTheUserLeftThem)
{
    // Each start is a new holder on the settings that the last one stored, with JUCE's own
    // restore and store as the fake does them. Identifiers follow the plug order, as ALSA's
    // client and port numbers do; "Keys" are two identical keyboards, A and B.
    using Info = juce::MidiDeviceInfo;
    using Set = std::set<juce::String>;
    // What happens between the start and the quit, in this order.
    struct Event
    {
        enum Kind
        {
            flip,    // the user ticks or unticks the present input, as in the settings dialog
            flipGone, // the user clicks the row of an input that has gone since the list was drawn
            plug,    // the input is plugged in
            unplug,  // the input at the identifier is unplugged
            refuse,  // the input at the identifier fails to open from now on, until the next start
        } kind;
        Info input;
        Set ticked; // after a flip: the present inputs the user sees ticked, and exactly those are open
    };
    // flip holds only an identifier; its name is filled in from the present input when the event
    // is replayed. flipGone keeps the name and identifier the row was drawn with.
    const auto flip = [](const char* identifier, Set ticked)
    { return Event { Event::flip, { {}, identifier }, std::move(ticked) }; };
    const auto flipGone = [](const char* name, const char* identifier, Set ticked)
    { return Event { Event::flipGone, { name, identifier }, std::move(ticked) }; };
    const auto plug = [](const char* name, const char* identifier) { return Event { Event::plug, { name, identifier }, {} }; };
    const auto unplug = [](const char* identifier) { return Event { Event::unplug, { {}, identifier }, {} }; };
    const auto refuse = [](const char* identifier) { return Event { Event::refuse, { {}, identifier }, {} }; };
    // One process run: the inputs present at start, the set expected open after the holder's
    // restore, the events replayed, and the inputs expected in the stored setup once the holder is
    // gone.
    struct Start
    {
        std::vector<Info> available;
        Set enabled; // after the start
        std::vector<Event> during;
        std::vector<Info> stored; // at the quit, in any order
    };
    const struct
    {
        std::vector<Info> storedBefore; // inputs already stored before the first start
        std::vector<Start> starts;
        const char* why;
    } cases[] = {
        { {},
          { { { { "Keys", "24-0" } }, {}, { flip("24-0", { "24-0" }) }, { { "Keys", "24-0" } } },
            { { { "Keys", "20-0" } }, { "20-0" }, {}, { { "Keys", "20-0" } } },
            { { { "Keys", "20-0" }, { "Keys", "28-0" } }, { "20-0" }, {}, { { "Keys", "20-0" } } } },
          "A moves from 24-0 to 20-0; its old identifier is not stored, and B at 28-0 stays off" },
        { { { "Keys", "20-0" }, { "Keys", "24-0" } },
          { { { { "Keys", "20-0" }, { "Keys", "28-0" } }, { "20-0", "28-0" }, { flip("28-0", { "20-0" }) }, { { "Keys", "20-0" } } },
            { { { "Keys", "20-0" }, { "Keys", "28-0" } }, { "20-0" }, {}, { { "Keys", "20-0" } } } },
          "A stored under its new and its old identifier switched B on: B unticked stays off after a restart" },
        { {},
          { { { { "Keys", "20-0" } }, {}, { flip("20-0", { "20-0" }) }, { { "Keys", "20-0" } } },
            { { { "Pads", "20-0" }, { "Keys", "24-0" } }, { "24-0" }, {}, { { "Keys", "24-0" } } } },
          "Pads now holds the identifier stored for Keys: Keys comes on, Pads stays off" },
        { {},
          { { { { "Keys", "20-0" }, { "Keys", "24-0" } },
              {},
              { flip("20-0", { "20-0" }), flip("24-0", { "20-0", "24-0" }) },
              { { "Keys", "20-0" }, { "Keys", "24-0" } } },
            { { { "Keys", "24-0" }, { "Keys", "28-0" } }, { "24-0", "28-0" }, {}, { { "Keys", "24-0" }, { "Keys", "28-0" } } } },
          "twins plugged in again in another order, under new identifiers: both on, stored as they are now" },
        { {},
          { { { { "Keys", "20-0" }, { "Keys", "24-0" } },
              {},
              { flip("20-0", { "20-0" }), flip("24-0", { "20-0", "24-0" }) },
              { { "Keys", "20-0" }, { "Keys", "24-0" } } },
            { { { "Keys", "20-0" } }, { "20-0" }, {}, { { "Keys", "20-0" }, { "Keys", "24-0" } } },
            { { { "Keys", "20-0" }, { "Keys", "28-0" } }, { "20-0", "28-0" }, {}, { { "Keys", "20-0" }, { "Keys", "28-0" } } } },
          "B unplugged for one start stays stored, and is on again when plugged in at 28-0" },
        { {},
          { { { { "Keys", "20-0" } }, {}, { flip("20-0", { "20-0" }), unplug("20-0") }, { { "Keys", "20-0" } } },
            { { { "Keys", "20-0" } }, { "20-0" }, {}, { { "Keys", "20-0" } } } },
          "a keyboard ticked and then unplugged before the quit stays stored, and is on at the next start" },
        { {},
          { { { { "Keys", "20-0" } }, {}, { flip("20-0", { "20-0" }) }, { { "Keys", "20-0" } } },
            { {}, {}, { plug("Keys", "20-0") }, { { "Keys", "20-0" } } },
            { { { "Keys", "20-0" } }, { "20-0" }, {}, { { "Keys", "20-0" } } } },
          "a stored keyboard switched on after the start, where it was, stays stored untouched" },
        { {},
          { { { { "Keys", "20-0" } }, {}, { flip("20-0", { "20-0" }) }, { { "Keys", "20-0" } } },
            { {}, {}, { plug("Keys", "24-0") }, { { "Keys", "20-0" } } },
            { { { "Keys", "24-0" } }, { "24-0" }, {}, { { "Keys", "24-0" } } } },
          "a stored keyboard switched on after the start, under a new identifier, stays stored untouched" },
        { {},
          { { { { "Keys", "20-0" } }, {}, { flip("20-0", { "20-0" }), unplug("20-0"), plug("Pads", "20-0") }, { { "Keys", "20-0" } } },
            { { { "Pads", "20-0" }, { "Keys", "24-0" } }, { "24-0" }, {}, { { "Keys", "24-0" } } },
            { { { "Keys", "20-0" } }, { "20-0" }, {}, { { "Keys", "20-0" } } } },
          "Keys ticked and unplugged, then Pads given its identifier: Keys stays stored, Pads is never on" },
        { {},
          { { { { "Keys", "20-0" } },
              {},
              { flip("20-0", { "20-0" }), unplug("20-0"), plug("Pads", "20-0"), flip("20-0", { "20-0" }) },
              { { "Keys", "20-0" }, { "Pads", "20-0" } } },
            { { { "Pads", "20-0" }, { "Keys", "24-0" } }, { "20-0", "24-0" }, {}, { { "Pads", "20-0" }, { "Keys", "24-0" } } } },
          "Pads at the identifier of Keys, unplugged while on, shows unticked: ticking it adds it and keeps Keys" },
        { {},
          { { { { "Keys", "20-0" } }, {}, { flip("20-0", { "20-0" }) }, { { "Keys", "20-0" } } },
            { {}, {}, { plug("Keys", "24-0"), flip("24-0", { "24-0" }), flip("24-0", {}) }, {} },
            { { { "Keys", "24-0" } }, {}, {}, {} } },
          "a stored keyboard plugged in later, ticked, then unticked: off at the next start" },
        { {},
          { { { { "Keys", "20-0" } }, {}, { flip("20-0", { "20-0" }) }, { { "Keys", "20-0" } } },
            { {}, {}, { plug("Keys", "24-0"), flip("24-0", { "24-0" }), flip("24-0", {}), unplug("24-0") }, {} },
            { { { "Keys", "24-0" } }, {}, {}, {} } },
          "a stored keyboard plugged in later, ticked, unticked and unplugged again: off at the next start" },
        { {},
          { { { { "Keys", "20-0" }, { "Keys", "24-0" } }, {}, { flip("24-0", { "24-0" }) }, { { "Keys", "24-0" } } },
            { { { "Keys", "20-0" }, { "Keys", "24-0" } }, { "24-0" }, {}, { { "Keys", "24-0" } } } },
          "of twins where they were, the one listed second ticked: that one comes on, not its twin" },
        { {},
          { { { { "Keys", "20-0" } }, {}, { refuse("20-0"), flip("20-0", {}) }, {} },
            { { { "Keys", "20-0" } }, {}, {}, {} } },
          "a tick on an input that fails to open: it shows unticked and does not come on at the next start" },
        { {},
          { { { { "Keys", "20-0" } }, {}, { flip("20-0", { "20-0" }) }, { { "Keys", "20-0" } } },
            { {}, {}, { plug("Keys", "24-0"), refuse("24-0"), flip("24-0", {}) }, { { "Keys", "20-0" } } },
            { { { "Keys", "20-0" } }, { "20-0" }, {}, { { "Keys", "20-0" } } } },
          "a stored keyboard plugged in under a new identifier fails to open when ticked: stored where it was" },
        { {},
          { { { { "Keys", "20-0" }, { "Pads", "24-0" } },
              {},
              { flip("20-0", { "20-0" }), unplug("20-0"), unplug("24-0"), plug("Drum", "24-0"),
                flipGone("Pads", "24-0", {}) },
              { { "Keys", "20-0" } } },
            { { { "Keys", "20-0" }, { "Drum", "24-0" } }, { "20-0" }, {}, { { "Keys", "20-0" } } } },
          "a click on the row of an input gone since the list was drawn changes nothing, now or at the next start" },
    };
    // Given to each holder so its device manager has the fake audio device type to open.
    const auto fakeAudio = [](juce::AudioDeviceManager& dm)
    { dm.addAudioDeviceType(std::make_unique<FakeAudioDeviceType>()); };
    // Compares lists as multisets of "name at identifier" texts, so storage order is ignored but a
    // duplicated entry still counts.
    const auto described = [](const auto& inputs)
    {
        std::multiset<juce::String> texts;
        for (const Info& input : inputs)
            texts.insert(input.name + " at " + input.identifier);
        return texts;
    };
    // The identifiers of the present inputs that the list shows ticked, and of those open.
    const auto tickedRows = [&](MidiInputDevices& inputs, const FakeMidiInputs& midi)
    {
        Set ticked;
        for (const auto& input : midi.available)
            if (inputs.isEnabled(input))
                ticked.insert(input.identifier);
        return ticked;
    };
    // contains matches name and identifier, so a device now holding an open input's identifier
    // under another name is not counted as open. For example, with Keys at 20-0 open and unplugged
    // and Pads then plugged in at 20-0, Pads is not counted.
    const auto openRows = [](const FakeMidiInputs& midi)
    {
        Set open;
        for (const auto& input : midi.available)
            if (midi.open.contains(input))
                open.insert(input.identifier);
        return open;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ShellFixture f;
        FakeMidiInputs midi;
        // A setup stored before the first start names the fake audio device, so MIDI restore is
        // tested without the audio device falling back.
        if (! c.storedBefore.empty())
        {
            juce::XmlElement setup("DEVICESETUP");
            setup.setAttribute("deviceType", "Fake");
            setup.setAttribute("audioOutputDeviceName", "Fake Out");
            for (const auto& input : c.storedBefore)
                listMidiInput(setup, input);
            f.settings.setValue("audioSetup", &setup);
        }
        for (size_t n = 0; n < c.starts.size(); ++n)
        {
            SCOPED_TRACE("start " + std::to_string(n + 1));
            const auto& start = c.starts[n];
            midi.available.clearQuick();
            for (const auto& input : start.available)
                midi.available.add(input);
            midi.open.clearQuick(); // a new process: the device manager has opened nothing yet
            // A refusal lasts only until the next start, so it is cleared with each new process.
            midi.refused.clear();
            {
                // The holder is destroyed at the end of this block, as at a quit, before the
                // stored setup is read below.
                ZorvidStandalonePluginHolder holder(&f.settings, fakeAudio);
                EXPECT_EQ(midi.openIdentifiers(), start.enabled);
                // As the settings dialog's MIDI input list, which has inputs of its own.
                auto inputs = MidiInputDevices::create(holder.deviceManager);
                for (const auto& event : start.during)
                    switch (event.kind)
                    {
                        case Event::flip:
                        case Event::flipGone:
                        {
                            // A gone row still names its input; a present one is found by identifier.
                            Info listed = event.input;
                            // A present row is looked up by identifier, so its name comes from the
                            // device there now. For example, Pads at 20-0 after Keys at 20-0 was
                            // unplugged.
                            if (event.kind == Event::flip)
                            {
                                const auto* row = std::find_if(midi.available.begin(), midi.available.end(),
                                                               [&](const Info& input)
                                                               { return input.identifier == event.input.identifier; });
                                ASSERT_NE(row, midi.available.end()) << "only a present input has a row";
                                listed = *row;
                            }
                            // Toggles the row as a click would, based on what the list currently
                            // reports for that input.
                            inputs->setEnabled(listed, ! inputs->isEnabled(listed));
                            const auto after = "after the click on " + listed.name + " at " + listed.identifier;
                            // Ticked rows and open inputs must both equal the expected set, so the
                            // list never shows ticked an input that failed to open.
                            EXPECT_EQ(tickedRows(*inputs, midi), event.ticked) << after;
                            EXPECT_EQ(openRows(midi), event.ticked) << after;
                            break;
                        }
                        case Event::plug:
                            midi.available.add(event.input);
                            break;
                        case Event::unplug:
                            midi.unplug(event.input.identifier);
                            break;
                        case Event::refuse:
                            midi.refused.insert(event.input.identifier);
                            break;
                    }
            }
            const auto stored = f.settings.getXmlValue("audioSetup");
            ASSERT_NE(stored, nullptr);
            ASSERT_EQ(stored->getStringAttribute("audioOutputDeviceName"), "Fake Out")
                << "the next start gives the device manager this setup";
            std::vector<Info> inputs;
            // The stored inputs are read back as name and identifier pairs, the same form
            // listMidiInput wrote.
            for (auto* input : stored->getChildWithTagNameIterator("MIDIINPUT"))
                inputs.push_back({ input->getStringAttribute("name"), input->getStringAttribute("identifier") });
            EXPECT_EQ(described(inputs), described(start.stored));
        }
    }
}

// Resets the factory so create works on the system's own MIDI inputs, then loads a setup whose
// audio device is missing and whose listed inputs this machine lacks. The saved state must equal
// the loaded setup, yet no listed input may be reported open or enabled.
TEST(StandaloneDialog, TheSystemsOpenMidiInputsAreOnlyThoseTheDeviceManagerOpened)
{
    // The system's own inputs, not a test's. A stored setup whose audio device is gone: the
    // device manager falls back to the default device and keeps the setup it loaded as its
    // state, MIDI inputs and all, though it opened none of them (this machine has none of them).
    MidiInputDevices::setFactory(nullptr);
    juce::AudioDeviceManager manager;
    manager.addAudioDeviceType(std::make_unique<FakeAudioDeviceType>());
    juce::XmlElement setup("DEVICESETUP");
    setup.setAttribute("deviceType", "Fake");
    setup.setAttribute("audioOutputDeviceName", "Unplugged Out");
    const juce::MidiDeviceInfo listed[] = { { "Tamsel Test Keys", "tamsel-keys-1" },
                                            { "Tamsel Test Pads", "tamsel-pads-1" } };
    for (const auto& input : listed)
        listMidiInput(setup, input);
    auto inputs = MidiInputDevices::create(manager);
    inputs->initialiseDeviceManager(0, 2, &setup);
    ASSERT_NE(manager.getCurrentAudioDevice(), nullptr) << "the default device stands in";
    const auto state = inputs->createDeviceManagerState();
    ASSERT_NE(state, nullptr);
    // isEquivalentTo with false treats attribute order as significant, so the kept state must
    // match the setup element for element and attribute for attribute.
    ASSERT_TRUE(state->isEquivalentTo(&setup, false)) << "the loaded setup is kept as it was";

    EXPECT_TRUE(inputs->getOpenInputs().isEmpty());
    for (const auto& input : listed)
        EXPECT_FALSE(inputs->isEnabled(input)) << input.name;
}

// With a single device type no type drop-down is built, and the device settings start 15 pixels
// down. Output channels are offered as stereo pairs, so three fake channels give two rows.
TEST(StandaloneDialog, OneDeviceTypeAndStereoPairs)
{
    juce::AudioDeviceManager manager;
    manager.addAudioDeviceType(std::make_unique<FakeAudioDeviceType>());
    ASSERT_EQ(manager.initialise(0, 2, nullptr, true), juce::String());
    ASSERT_NE(manager.getCurrentAudioDevice(), nullptr);

    ZorvidAudioDeviceSelectorComponent selector(manager, 0, 0, 0, 2, true, false, true, false, nullptr);
    selector.setBounds(0, 0, 830, 430);
    EXPECT_EQ(selector.deviceTypeDropDown, nullptr);
    ASSERT_NE(selector.audioDeviceSettingsComp, nullptr);
    EXPECT_EQ(selector.audioDeviceSettingsComp->getY(), 15);
    test_snapshot::writeWhenAsked(selector, "audio-device-selector-stereo-pairs");

    juce::ListBox* outputs = nullptr;
    for (auto* child : selector.audioDeviceSettingsComp->getChildren())
        if (auto* list = dynamic_cast<juce::ListBox*>(child))
            outputs = list;
    ASSERT_NE(outputs, nullptr);
    auto* model = outputs->getModel();
    ASSERT_EQ(model->getNumRows(), 2);
    // Channels 1 and 2 form one row whose shared part is written once. Channel 3 has no partner
    // and forms a row of its own.
    EXPECT_EQ(model->getNameForRow(0), "Fake Output 1 + 2") << "the shared part is named once";
    EXPECT_EQ(model->getNameForRow(1), "Fake Output 3") << "a lone last channel keeps its name";

    // One pair at the most: the return key on the second row moves the output there, and again
    // leaves it, since no output at all is allowed.
    ASSERT_TRUE(manager.getAudioDeviceSetup().outputChannels[0]);
    // The first press on row 1 clears channel 0 and sets channel 2. The second press on the
    // now-selected row clears it, leaving no output channel set.
    model->returnKeyPressed(1);
    EXPECT_FALSE(manager.getAudioDeviceSetup().outputChannels[0]);
    EXPECT_TRUE(manager.getAudioDeviceSetup().outputChannels[2]);
    model->returnKeyPressed(1);
    EXPECT_EQ(manager.getAudioDeviceSetup().outputChannels.countNumberOfSetBits(), 0);
}

// Drives chooseSamplesDirectory with scripted chooser answers. It checks the chooser's title and
// starting folder, the message box shown if any, and the folder in use afterwards, both in the
// holder and in the editor.
TEST(StandaloneDialog, SamplesDirectoryAction)
{
    enum class Setup
    {
        none,
        currentFolderBroken
    };
    enum class Pick
    {
        folderInUse,
        otherWithoutSlash,
        invalid,
        invalidWhileCurrentBroken,
        cancel
    };
    struct Case
    {
        Pick pick;
        const char* boxTitle; // nullptr: no box
        const char* boxStart;
        bool textBoxShowsDefault; // after a success
        const char* why;
    };
    const Case cases[] = {
        { Pick::folderInUse, nullptr, nullptr, true, "the folder in use: nothing to do, no message" },
        { Pick::otherWithoutSlash, "Success:", "Samples directory was changed to: \n\n", false,
          "a valid folder without \"/\": the message with it, the text box without" },
        { Pick::invalid, "Error:", "Selected directory is invalid. \n\nSamples directory was not changed.", true,
          "refused while the current folder is valid" },
        { Pick::invalidWhileCurrentBroken, "Success:", "Default samples directory is selected: \n\n", true,
          "the default folder was taken instead: shown as the folder in use" },
        { Pick::cancel, nullptr, nullptr, true, "cancelled" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ShellFixture f;
        ZorvidStandalonePluginHolder holder(&f.settings);
        const auto other = f.otherInstrumentFolder();
        const auto invalid = f.home.folder.getChildFile("not-an-instrument");
        invalid.createDirectory();

        // To reach the broken case, another instrument folder is adopted and then deleted, so the
        // folder in use no longer exists when the invalid folder is picked.
        if (c.pick == Pick::invalidWhileCurrentBroken)
        {
            auto moved = other;
            ASSERT_TRUE(holder.setSamplesDirectory(moved));
            juce::File(other).deleteRecursively(); // the folder in use went away
        }
        // Captured after any setup, because the chooser must start at the folder in use at the
        // moment it opens.
        const auto before = holder.getSamplesDirectory();

        ZorvidAudioDeviceSelectorComponent selector(holder.deviceManager, 0, 0, 0, 2, true, false, true, false,
                                                    &holder);
        // Cancel scripts no answer for the chooser.
        switch (c.pick)
        {
            case Pick::folderInUse:
                f.dialogs.answer(juce::File(f.defaultFolder));
                break;
            case Pick::otherWithoutSlash:
                f.dialogs.answer(juce::File(other));
                break;
            case Pick::invalid:
            case Pick::invalidWhileCurrentBroken:
                f.dialogs.answer(invalid);
                break;
            case Pick::cancel:
                break;
        }
        selector.chooseSamplesDirectory();
        ASSERT_EQ(f.dialogs.chooserTitles.size(), 1u);
        EXPECT_EQ(f.dialogs.chooserTitles[0], "Please select the samples directory ...");
        EXPECT_EQ(f.dialogs.chooserStarts[0], juce::File(before));

        // No box means nothing changed: the folder in use must still be the one captured before.
        if (c.boxTitle == nullptr)
        {
            EXPECT_TRUE(f.dialogs.boxes.empty());
            EXPECT_EQ(holder.getSamplesDirectory(), before);
            continue;
        }
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].title, c.boxTitle);
        EXPECT_TRUE(f.dialogs.boxes[0].text.startsWith(c.boxStart)) << f.dialogs.boxes[0].text;

        const auto inUse = holder.getSamplesDirectory();
        if (c.pick == Pick::otherWithoutSlash)
        {
            // The holder keeps the folder with a trailing slash while the editor shows it without
            // one. For example, a picked folder /x is in use as /x/, the editor shows /x, and the
            // message contains "/x/" followed by a newline.
            EXPECT_EQ(inUse, other + "/");
            EXPECT_EQ(selector.samplesDirectoryEditor->getText(), other);
            EXPECT_TRUE(f.dialogs.boxes[0].text.contains(other + "/\n"));
        }
        else if (c.pick == Pick::invalidWhileCurrentBroken)
        {
            EXPECT_EQ(inUse, f.defaultFolder);
            // The global currentSamplesDirectory is also set to the default, not only the holder's
            // own value.
            EXPECT_EQ(currentSamplesDirectory, f.defaultFolder);
            EXPECT_EQ(selector.samplesDirectoryEditor->getText(), f.defaultFolder);
            EXPECT_TRUE(f.dialogs.boxes[0].text.contains(f.defaultFolder + "\n"));
            // The message names the default folder, not the invalid one the user picked.
            EXPECT_FALSE(f.dialogs.boxes[0].text.contains(invalid.getFullPathName()));
        }
        else
        {
            EXPECT_EQ(inUse, before);
        }
    }
}
