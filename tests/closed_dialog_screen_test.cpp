// What the screen shows of the main window once a dialog over it closes: the save chooser with its
// "File already exists" box, and the Audio/MIDI settings dialog. Each is a window of its own; the
// pixels it covered must be drawn again at once, however it was closed, although the editor itself
// repaints only what changes. Clicks come through the X server, as a user's do.

#include "editor/TamselAudioProcessorEditor.h"
#include "standalone/ZorvidStandaloneFilterWindow.h"

#include "support/ScreenPixels.h"
#include "support/ShellFixture.h"
#include "support/TestTime.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

using processor_test::runMessagesUntil;
using shell_test::ShellFixture;
using test_support::shownAsDrawn;
using test_support::stalePixelsAfterTicks;
using test_time::scaledMs;

namespace
{
// "At once": within a tick or two of the editor's timer, counted on the message thread as its
// ticks are.
constexpr int kTicks = 2;

// Visible rather than showing: isShowing asks the X server whether the window is minimised, and
// the test makes no round trips of its own on JUCE's connection while a click is on its way.

/** The first visible window of this type on the desktop, if any. */
template <typename Window>
Window* shownWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* w = dynamic_cast<Window*>(desktop.getComponent(i)); w != nullptr && w->isVisible())
            return w;
    return nullptr;
}

/** The visible button in a component with this text, if any. */
juce::Button* findButton(juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*>(child);
            button != nullptr && button->isVisible() && button->getButtonText() == text)
            return button;
        if (auto* found = findButton(*child, text))
            return found;
    }
    return nullptr;
}

/** A real click at the middle of a button, through the X server. */
bool clickOn(juce::Component& button)
{
    return test_support::movePointerTo(button.getScreenBounds().getCentre()) && test_support::clickLeftButton();
}

/** The main window, shown and drawn on the screen. */
std::unique_ptr<ZorvidStandaloneFilterWindow> shownMainWindow(ShellFixture& f)
{
    auto window = std::make_unique<ZorvidStandaloneFilterWindow>("SORVANE Tamsel", juce::Colours::black, &f.settings);
    window->setVisible(true);
    if (! runMessagesUntil([&] { return shownAsDrawn(*window); }, scaledMs(5000)))
        return nullptr;
    return window;
}

/** Closes what is still open, then the window, as the application does. */
void closeAll(std::unique_ptr<ZorvidStandaloneFilterWindow>& window)
{
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    window.reset();
    runMessagesUntil([] { return false; }, 50);
}
} // namespace

TEST(ClosedDialogScreen, AreaUnderTheSaveChooserIsDrawnAgainAfterOverwrite)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY();
    // With zenity or kdialog installed JUCE runs that program; its windows are another client's.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the file chooser is another program here, not JUCE's own dialog";

    ShellFixture f;
    ShellDialogs::setFactory(nullptr); // JUCE's own chooser and boxes
    const auto stateFile = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("s.state");
    ASSERT_TRUE(stateFile.replaceWithText("an older state"));
    f.settings.setValue("lastStateFile", stateFile.getFullPathName());

    auto window = shownMainWindow(f);
    ASSERT_NE(window, nullptr) << "the window never showed as drawn";
    const auto onScreen = window->getScreenBounds();

    // The chooser opens on the last state file, which exists: Save asks before overwriting it.
    window->saveStateFile();
    juce::FileChooserDialogBox* chooser = nullptr;
    ASSERT_TRUE(runMessagesUntil([&] { return (chooser = shownWindow<juce::FileChooserDialogBox>()) != nullptr; },
                                 scaledMs(2000)));
    ASSERT_TRUE(runMessagesUntil([&] { return shownAsDrawn(*chooser); }, scaledMs(5000)))
        << "the chooser never showed on the screen";
    auto* save = findButton(*chooser, "Save");
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(clickOn(*save));

    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE(runMessagesUntil([&] { return (box = shownWindow<juce::AlertWindow>()) != nullptr; }, scaledMs(2000)));
    EXPECT_EQ(box->getName(), "File already exists");
    ASSERT_TRUE(runMessagesUntil([&] { return shownAsDrawn(*box); }, scaledMs(5000)))
        << "the box never showed on the screen";
    const auto covered = chooser->getScreenBounds().getUnion(box->getScreenBounds()).getIntersection(onScreen);
    ASSERT_FALSE(covered.isEmpty());
    auto* overwrite = findButton(*box, "Overwrite");
    ASSERT_NE(overwrite, nullptr);
    ASSERT_TRUE(clickOn(*overwrite));

    // Both windows are gone once the chooser has called back with the file.
    ASSERT_TRUE(runMessagesUntil(
        [&]
        {
            return shownWindow<juce::FileChooserDialogBox>() == nullptr && shownWindow<juce::AlertWindow>() == nullptr
                && stateFile.getSize() == TamselAudioProcessor::kStateBytes;
        },
        scaledMs(2000)))
        << "the chooser did not close with the state written";

    const int stale = stalePixelsAfterTicks(*window, covered, kTicks, TamselAudioProcessorEditor::kTimerIntervalMs);
    EXPECT_EQ(stale, 0) << "the screen still shows something else than the window at " << covered.toString();
    closeAll(window);
}

TEST(ClosedDialogScreen, AreaUnderTheSettingsDialogIsDrawnAgainOnceItCloses)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY();
    struct Case
    {
        const char* what;
        bool byEscape; // else by the title bar's close button
    };
    const Case cases[] = {
        { "Escape pressed", true },
        { "the title bar's close button clicked", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShellFixture f;
        auto window = shownMainWindow(f);
        ASSERT_NE(window, nullptr) << "the window never showed as drawn";
        const auto onScreen = window->getScreenBounds();

        auto& holder = *window->pluginHolder;
        holder.openDeviceSettingsDialog();
        ASSERT_TRUE(runMessagesUntil([&] { return holder.getDeviceSettingsDialog() != nullptr; }, scaledMs(2000)));
        auto* dialog = holder.getDeviceSettingsDialog();
        ASSERT_TRUE(runMessagesUntil([&] { return dialog->isVisible() && shownAsDrawn(*dialog); }, scaledMs(5000)))
            << "the dialog never showed on the screen";
        const auto covered = dialog->getScreenBounds().getIntersection(onScreen);
        ASSERT_FALSE(covered.isEmpty());

        if (c.byEscape)
        {
            // The key reaches the dialog as JUCE hands it on from the window system.
            ASSERT_TRUE(dialog->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey)));
        }
        else
        {
            auto* close = dialog->getCloseButton();
            ASSERT_NE(close, nullptr);
            ASSERT_TRUE(clickOn(*close));
        }
        ASSERT_TRUE(runMessagesUntil([&] { return holder.getDeviceSettingsDialog() == nullptr; }, scaledMs(2000)))
            << "the dialog did not close";

        const int stale = stalePixelsAfterTicks(*window, covered, kTicks, TamselAudioProcessorEditor::kTimerIntervalMs);
        EXPECT_EQ(stale, 0) << "the screen still shows something else than the window at " << covered.toString();
        closeAll(window);
    }
}
