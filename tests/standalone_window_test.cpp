// The main window: Options menu, position, state files, and closing with dialogs open.

#include "editor/TamselAudioProcessorEditor.h"
#include "processor/AppSettingsFile.h"
#include "standalone/MainContentComponent.h"
#include "standalone/WindowPlacement.h"
#include "standalone/ZorvidStandaloneFilterApp.h"
#include "standalone/ZorvidStandaloneFilterWindow.h"

#include "support/FullFileSystem.h"
#include "support/ShellFixture.h"
#include "support/XServer.h"
#include "support/Snapshot.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using processor_test::runMessagesUntil;
using shell_test::openMenuWindow;
using shell_test::ShellFixture;
using shell_test::stateOf;
using test_time::scaledMs;

namespace
{
// Passes the settings by address, so they must outlive the window: the position test reads windowX
// and windowY from them after the window is reset.
std::unique_ptr<ZorvidStandaloneFilterWindow> makeWindow(juce::PropertySet& settings)
{
    return std::make_unique<ZorvidStandaloneFilterWindow>("SORVANE Tamsel", juce::Colours::black, &settings);
}

// The tests use this count to show that a settings dialog or popup menu is gone: zero means
// nothing modal is left.
int modalComponents()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

// A state that differs from the constructed one.
juce::MemoryBlock otherState()
{
    // Uses its own fixture and holder, so the state is taken from a processor that no test window
    // shares; program 7 makes it differ from the constructed state, which LoadStateFile asserts.
    ShellFixture f;
    ZorvidStandalonePluginHolder holder(nullptr);
    holder.processor->setCurrentProgram(7);
    return stateOf(*holder.processor);
}
} // namespace

namespace
{
// The Options menu as the user sees it: item number, text, or a separator.
struct MenuRow
{
    // Only compared when separator is false; the separator row carries 0 and an empty text.
    int id;
    const char* text;
    bool separator;
};
// The ids here are the values the later tests pass to handleMenuResult: 1 opens the device
// settings dialog, 2 saves a state file, 3 loads one.
const MenuRow expectedOptionsMenu[] = {
    { 1, "Audio/MIDI Settings...", false },
    { 0, "", true },
    { 2, "Save current state...", false },
    { 3, "Load a saved state...", false },
};
} // namespace

// Walks the menu as built, with no window on screen, and checks each row in order against the
// table.
TEST(StandaloneWindow, OptionsMenu)
{
    auto menu = ZorvidStandaloneFilterWindow::createOptionsMenu();
    juce::PopupMenu::MenuItemIterator it(menu);
    size_t n = 0;
    while (it.next())
    {
        // Stops before indexing past the table when the menu has more rows than expected.
        ASSERT_LT(n, std::size(expectedOptionsMenu));
        const auto& item = it.getItem();
        EXPECT_EQ(item.isSeparator, expectedOptionsMenu[n].separator) << n;
        if (! item.isSeparator)
        {
            EXPECT_EQ(item.itemID, expectedOptionsMenu[n].id);
            EXPECT_EQ(item.text, expectedOptionsMenu[n].text);
        }
        ++n;
    }
    // The count must match exactly, so any extra trailing item such as a reset entry fails here.
    EXPECT_EQ(n, std::size(expectedOptionsMenu)) << "no reset item";
}

namespace
{
/** Draws as JUCE does and notes every popup menu item it is asked to draw. */
class MenuRecorder : public juce::LookAndFeel_V4
{
public:
    // Records the item first and then draws it as the base class does, so the recorded items are
    // the ones the menu window actually paints.
    void drawPopupMenuItemWithOptions(juce::Graphics& g, const juce::Rectangle<int>& area, bool highlighted,
                                      const juce::PopupMenu::Item& item,
                                      const juce::PopupMenu::Options& options) override
    {
        items.push_back(item);
        juce::LookAndFeel_V4::drawPopupMenuItemWithOptions(g, area, highlighted, item, options);
    }

    std::vector<juce::PopupMenu::Item> items;
};

} // namespace

// Goes through the window's peer rather than clicking the button directly, so the menu must open
// from a real press while the button is still held.
TEST(StandaloneWindow, OptionsButtonOpensTheMenu)
{
    ShellFixture f;
    auto window = makeWindow(f.settings);
    window->setVisible(true);
    auto* peer = window->getPeer();
    ASSERT_NE(peer, nullptr);

    MenuRecorder recorder;
    auto& previous = juce::LookAndFeel::getDefaultLookAndFeel();
    // The recorder is installed before the press, so the menu window created by it draws through
    // the recorder; the previous default is restored at the end, before any assertion can return
    // early while this local object is still installed.
    juce::LookAndFeel::setDefaultLookAndFeel(&recorder);

    // A press of the left button in the middle of the button, as the window system delivers it.
    const auto at = window->getLocalPoint(&window->optionsButton, window->optionsButton.getLocalBounds().getCentre());
    // Sends one raw mouse event at the button's centre in window coordinates: a left-button
    // modifier makes it a press, and empty modifiers make it a release.
    auto send = [&](juce::ModifierKeys buttons)
    {
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), buttons,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
    };
    send(juce::ModifierKeys::leftButtonModifier);
    // Painting a snapshot of the open menu window makes every item pass through the recorder; if
    // the menu never opened, the assertion further down reports it.
    auto* menu = openMenuWindow();
    if (menu != nullptr)
        menu->createComponentSnapshot(menu->getLocalBounds()); // draws every item
    // Copied out before dismissing, because the later assertions must see only what was drawn
    // while the menu was open.
    const auto drawn = recorder.items;
    juce::PopupMenu::dismissAllActiveMenus();
    // The release comes after the dismissal, so the button still receives its mouse-up; the wait
    // below then gives the menu up to 2000 scaled milliseconds to close with no modal component
    // left.
    send({});
    runMessagesUntil([] { return openMenuWindow() == nullptr && modalComponents() == 0; }, scaledMs(2000));
    juce::LookAndFeel::setDefaultLookAndFeel(&previous);

    ASSERT_NE(menu, nullptr) << "the menu opens while the button is pressed";
    ASSERT_EQ(drawn.size(), std::size(expectedOptionsMenu));
    for (size_t i = 0; i < std::size(expectedOptionsMenu); ++i)
    {
        EXPECT_EQ(drawn[i].isSeparator, expectedOptionsMenu[i].separator) << i;
        if (! expectedOptionsMenu[i].separator)
        {
            EXPECT_EQ(drawn[i].itemID, expectedOptionsMenu[i].id);
            EXPECT_EQ(drawn[i].text, expectedOptionsMenu[i].text);
        }
    }
    EXPECT_EQ(openMenuWindow(), nullptr);
    EXPECT_EQ(modalComponents(), 0);
}

// The window is 400 by 300 on a 1280x1000 primary display and an 800x600 display to its right.
// When unset, the window is centred: x = (1280 - 400) / 2 = 440 and y = (1000 - 300) / 2 = 350.
// When clamped into the second display, the largest x is 2080 - 400 = 1680 and the largest y is
// 600 - 300 = 300. Here -100 is taken as unset.
TEST(StandaloneWindow, InitialPosition)
{
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const juce::Array<juce::Rectangle<int>> displays { juce::Rectangle<int>(0, 0, 1280, 1000),
                                                       juce::Rectangle<int>(1280, 0, 800, 600) };
    const struct
    {
        int x, y;
        juce::Point<int> expected;
        const char* why;
    } cases[] = {
        { -100, -100, { 440, 350 }, "unset: centred on the primary display" },
        { -100, 200, { 440, 350 }, "either value unset centres" },
        { 300, -100, { 440, 350 }, "either value unset centres" },
        { 100, 120, { 100, 120 }, "on screen: kept" },
        { 1900, 100, { 1680, 100 }, "overlapping the second display's right edge: moved inside it" },
        { 20000, -5000, { 1680, 0 }, "far off: moved into the nearest display" },
        { -3000, 4000, { 0, 700 }, "far off on the other side" },
        { kMax, kMax, { 1680, 300 }, "the largest stored values: corner plus size is past any int" },
        { kMax, 100, { 1680, 100 }, "the largest x alone" },
        { kMin, kMin, { 0, 0 }, "the smallest stored values" },
        { kMin, kMax, { 0, 700 }, "one of each" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::initialBounds(c.x, c.y, 400, 300, displays).getPosition(), c.expected) << c.why;
}

// Stored text saturates to the int range instead of wrapping. A leading space is skipped and
// trailing non-digits are ignored, while text with no digits reads as 0. Only the empty string
// gives kUnset.
TEST(StandaloneWindow, StoredCoordinatesOfAnyLengthReadAsInts)
{
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {
        { "", WindowPlacement::kUnset },
        { "-100", -100 },
        { "250", 250 },
        { " 42", 42 },
        { "2147483647", kMax },
        { "-2147483648", kMin },
        { "2147483648", kMax },
        { "-2147483649", kMin },
        { "99999999999999999999999999", kMax },
        { "-99999999999999999999999999", kMin },
        { "abc", 0 },
        { "12abc", 12 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::storedCoordinate(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StandaloneWindow, ShowsTheEditorAtItsSizeAndStoresItsPosition)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY(); // the main window goes on the desktop
    ShellFixture f;
    // 50000 lies off both displays on every axis, so the constructor has to move the window back.
    f.settings.setValue("windowX", 50000);
    f.settings.setValue("windowY", 50000);
    auto window = makeWindow(f.settings);
    auto* content = dynamic_cast<ZorvidStandaloneFilterWindow::MainContentComponent*>(window->getContentComponent());
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->editor, nullptr);
    EXPECT_FALSE(content->notification.isVisible()) << "the instrument has no input to feed back";
    // The content is exactly the editor's size, and the window cannot be resized.
    EXPECT_EQ(content->getBounds().withZeroOrigin(), content->editor->getBounds().withZeroOrigin());
    EXPECT_EQ(window->optionsButton.getButtonText(), "Options");
    EXPECT_FALSE(window->isResizable());

    const auto area = juce::Desktop::getInstance().getDisplays().getTotalBounds(true);
    EXPECT_TRUE(area.intersects(window->getBounds())) << "a position off every display is brought back";
    test_snapshot::writeWhenAsked(*window, "main-window");
    const auto position = window->getPosition();
    // Destroying the window is what writes its position back into the settings checked below.
    window.reset();
    EXPECT_EQ(f.settings.getIntValue("windowX"), position.x);
    EXPECT_EQ(f.settings.getIntValue("windowY"), position.y);
}

TEST(StandaloneWindow, SaveStateFile)
{
    ShellFixture f;
    auto window = makeWindow(f.settings);
    auto& holder = *window->getPluginHolder();
    const auto target = f.home.folder.getChildFile("saved.state");

    // The dialog fixture answers the next file chooser with this file; handleMenuResult(2) is the
    // save item.
    f.dialogs.answer(target);
    window->handleMenuResult(2);
    ASSERT_EQ(f.dialogs.chooserTitles.back(), "Save current state");
    juce::MemoryBlock written;
    ASSERT_TRUE(target.loadFileAsData(written));
    EXPECT_EQ(written, stateOf(*holder.processor));
    // A successful save records the path, and this path later becomes the start of the next
    // chooser.
    EXPECT_EQ(f.settings.getValue("lastStateFile"), target.getFullPathName());
    EXPECT_TRUE(f.dialogs.boxes.empty());

    // A regular file where a folder should be: the write fails even for root.
    const auto blocker = f.home.folder.getChildFile("regular");
    blocker.replaceWithText("x");
    f.dialogs.answer(blocker.getChildFile("saved.state"));
    window->handleMenuResult(2);
    EXPECT_EQ(f.dialogs.chooserStarts.back(), target) << "starts at the last state file";
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].title, "Error whilst saving");
    EXPECT_EQ(f.dialogs.boxes[0].text, "Couldn't write to the specified file!");

    // With no answer queued, the chooser is cancelled. The path of the failed save stays recorded,
    // and no new error box appears.
    window->handleMenuResult(2); // cancelled
    EXPECT_EQ(f.settings.getValue("lastStateFile"), blocker.getChildFile("saved.state").getFullPathName());
    EXPECT_EQ(f.dialogs.boxes.size(), 1u);
}

TEST(StandaloneWindow, SaveStateFileOnAFullDisk)
{
    const auto old = otherState();
    ShellFixture f;
    // The test is skipped where no full file system can be made; the existing state file is
    // written before the filler takes the remaining space.
    FullFileSystem disk(f.home.folder.getChildFile("full"));
    TAMSEL_SKIP_WITHOUT_FULL_FILE_SYSTEM(disk);
    const auto existing = disk.folder.getChildFile("s.state");
    ASSERT_TRUE(existing.replaceWithData(old.getData(), old.getSize()));
    ASSERT_TRUE(disk.fill());
    auto window = makeWindow(f.settings);

    struct Case
    {
        juce::File target;
        const char* why;
    };
    const Case cases[] = {
        { existing, "overwriting a state file keeps its old bytes" },
        { disk.folder.getChildFile("new.state"), "a new name leaves no empty file behind" },
    };
    for (const auto& c : cases)
    {
        f.dialogs.boxes.clear();
        f.dialogs.answer(c.target);
        window->handleMenuResult(2);

        EXPECT_EQ(f.dialogs.boxes.size(), 1u) << c.why;
        for (const auto& box : f.dialogs.boxes)
        {
            EXPECT_EQ(box.title, "Error whilst saving") << c.why;
            EXPECT_EQ(box.text, "Couldn't write to the specified file!") << c.why;
        }
        juce::MemoryBlock kept;
        ASSERT_TRUE(existing.loadFileAsData(kept)) << c.why;
        EXPECT_EQ(kept, old) << c.why;
        // The overwritten file still exists, while the new name must not have been created at all.
        EXPECT_EQ(c.target == existing, c.target.exists()) << c.why;
        EXPECT_EQ(disk.folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2)
            << c.why << ": the state file and the filler, no temporary file";
    }
}

TEST(StandaloneWindow, FirstSaveUnderTheOfferedNameWithoutADocumentsFolder)
{
    ShellFixture f;
    auto window = makeWindow(f.settings);
    const auto documents = f.home.folder.getChildFile("Documents");
    ASSERT_FALSE(documents.exists()) << "a new home";

    // The first call is cancelled, only to learn from the fixture where the chooser starts.
    window->handleMenuResult(2); // cancelled: shows what the chooser offers
    const auto offered = f.dialogs.chooserStarts.back();
    f.dialogs.answer(offered); // the user presses Save as offered
    window->handleMenuResult(2);

    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_FALSE(documents.exists()) << "no file took the documents folder's name";
    EXPECT_EQ(offered.getParentDirectory(), f.home.folder);
    juce::MemoryBlock written;
    ASSERT_TRUE(offered.loadFileAsData(written));
    EXPECT_EQ(written, stateOf(*window->getPluginHolder()->processor));
}

TEST(StandaloneWindow, LoadStateFile)
{
    const auto state = otherState();
    ShellFixture f;
    auto window = makeWindow(f.settings);
    auto& processor = *window->getPluginHolder()->processor;
    const auto constructed = stateOf(processor);
    ASSERT_NE(constructed, state);

    const auto folder = f.home.folder.getChildFile("states");
    folder.createDirectory();
    // Builds a zero-filled file of exactly `bytes` bytes, starting with as much of the valid state
    // as fits. For example, 8 gives the state's first 8 bytes, and a size above the state's length
    // pads the state with zeros.
    auto fileOf = [&](const char* name, size_t bytes)
    {
        const auto file = folder.getChildFile(name);
        juce::MemoryBlock data(bytes, true);
        data.copyFrom(state.getData(), 0, juce::jmin(bytes, state.getSize()));
        file.replaceWithData(data.getData(), data.getSize());
        return file;
    };
    const struct
    {
        juce::File file;
        const char* why;
    } refused[] = {
        { fileOf("empty", 0), "empty file" },
        { fileOf("eight", 8), "too short: would have zeroed every parameter" },
        { fileOf("long", 313), "one byte too many" },
        { folder, "a folder" },
        { folder.getChildFile("missing"), "no such file" },
    };
    // Each refused file must give exactly one error box and leave the processor in its constructed
    // state.
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.why);
        f.dialogs.boxes.clear();
        f.dialogs.answer(c.file);
        window->handleMenuResult(3);
        EXPECT_EQ(f.dialogs.chooserTitles.back(), "Load a saved state");
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].title, "Error whilst loading");
        EXPECT_EQ(f.dialogs.boxes[0].text, "Couldn't read from the specified file!");
        EXPECT_EQ(stateOf(processor), constructed);
    }

    // A new home has no documents folder: the first chooser starts in a folder that exists.
    EXPECT_TRUE(f.dialogs.chooserStarts.front().getParentDirectory().isDirectory());
    EXPECT_NE(f.dialogs.chooserStarts.front(), f.home.folder.getChildFile("Documents"));

    f.dialogs.boxes.clear();
    window->handleMenuResult(3); // cancelled
    EXPECT_EQ(stateOf(processor), constructed);
    EXPECT_TRUE(f.dialogs.boxes.empty());

    // Exactly the state's size is accepted, which the "one byte too many" case at 313 bytes
    // implies is 312.
    const auto good = fileOf("good", state.getSize());
    f.dialogs.answer(good);
    window->handleMenuResult(3);
    EXPECT_TRUE(f.dialogs.boxes.empty());
    EXPECT_EQ(stateOf(processor), state);
    EXPECT_EQ(f.settings.getValue("lastStateFile"), good.getFullPathName());
}

TEST(StandaloneWindow, LoadedProgramOutsideTheProgramsIsClamped)
{
    ShellFixture f;
    auto window = makeWindow(f.settings);
    auto& processor = *window->getPluginHolder()->processor;
    auto* content = dynamic_cast<ZorvidStandaloneFilterWindow::MainContentComponent*>(window->getContentComponent());
    ASSERT_NE(content, nullptr);
    auto* editor = dynamic_cast<TamselAudioProcessorEditor*>(content->editor.get());
    ASSERT_NE(editor, nullptr);

    auto state = stateOf(processor);
    const int32_t largest = std::numeric_limits<int32_t>::max();
    // Writes INT32_MAX into the last four bytes of the state, in native byte order.
    state.copyFrom(&largest, TamselAudioProcessor::kStateBytes - 4, sizeof(largest));
    const auto file = f.home.folder.getChildFile("odd.state");
    ASSERT_TRUE(file.replaceWithData(state.getData(), state.getSize()));

    f.dialogs.answer(file);
    window->handleMenuResult(3);
    EXPECT_TRUE(f.dialogs.boxes.empty());
    // The loaded program is clamped to 13 instead of being taken as stored.
    EXPECT_EQ(processor.getCurrentProgram(), 13);
    // The timer is called directly, so the preset box refreshes without waiting for a real tick.
    editor->timerCallback();
    EXPECT_EQ(editor->presetSelector.getText(), "<CUSTOM PRESET>") << "the preset box names the program";
}

TEST(StandaloneWindow, DeletedWithTheSettingsDialogOpen)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY(); // the settings dialog is a window
    ShellFixture f;
    auto window = makeWindow(f.settings);
    // handleMenuResult(1) opens the device settings dialog, which counts as the one modal
    // component.
    window->handleMenuResult(1);
    ASSERT_NE(window->getPluginHolder()->getDeviceSettingsDialog(), nullptr);
    EXPECT_EQ(modalComponents(), 1);
    window.reset();
    EXPECT_EQ(modalComponents(), 0);
    // The condition is never true, so messages are pumped for the full 200 milliseconds and
    // anything queued for the deleted dialog runs.
    runMessagesUntil([] { return false; }, 200); // whatever was queued for the dialog runs on nothing freed
}

namespace
{
class TestApp : public ZorvidStandaloneFilterApp
{
public:
    int quits = 0;

protected:
    // Counts quit requests instead of ending the test process.
    void quitNow() override { ++quits; }
};
} // namespace

TEST(StandaloneApp, QuitWithTheSettingsDialogOpen)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY(); // the settings dialog is a window
    ShellFixture f;
    TestApp app;
    EXPECT_EQ(app.getApplicationName(), "SORVANE Tamsel");
    EXPECT_EQ(app.getApplicationVersion(), "1.1.2");
    app.initialise({});
    ASSERT_NE(app.mainWindow, nullptr);
    auto* settings = app.appProperties.getUserSettings();
    app.mainWindow->getPluginHolder()->openDeviceSettingsDialog();
    ASSERT_EQ(modalComponents(), 1);

    // With the dialog open, the quit is deferred. The state is still stored at once: "312." is the
    // size prefix of the memory block's base64 form.
    app.systemRequestedQuit();
    EXPECT_EQ(app.quits, 0) << "waits for the dialog to close";
    EXPECT_TRUE(settings->getValue("filterState").startsWith("312."));
    EXPECT_TRUE(runMessagesUntil([&] { return app.quits == 1; }, scaledMs(2000)));
    EXPECT_EQ(app.mainWindow->getPluginHolder()->getDeviceSettingsDialog(), nullptr);
    EXPECT_EQ(modalComponents(), 0);

    // The window manager's close with the dialog open takes the same way, storing the state
    // as it is now.
    auto* holder = app.mainWindow->getPluginHolder();
    holder->processor->setCurrentProgram(7);
    const auto closedWith = stateOf(*holder->processor).toBase64Encoding();
    ASSERT_NE(settings->getValue("filterState"), closedWith);
    holder->openDeviceSettingsDialog();
    // The close button stores the current state synchronously, and, like the system quit, it only
    // quits once messages have closed the dialog.
    app.mainWindow->closeButtonPressed();
    EXPECT_EQ(settings->getValue("filterState"), closedWith);
    EXPECT_EQ(app.quits, 1);
    EXPECT_TRUE(runMessagesUntil([&] { return app.quits == 2; }, scaledMs(2000)));

    // Shutdown deletes the main window and leaves the user settings file on disk.
    app.shutdown();
    EXPECT_EQ(app.mainWindow, nullptr);
    EXPECT_TRUE(AppSettingsFile::getUserFile().existsAsFile());
}
