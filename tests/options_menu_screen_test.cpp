// What the screen shows of the main window once its Options menu closes. The menu is a window of
// its own over the editor; the pixels it covered must be drawn again, whether an item was chosen
// or the menu was dismissed, although the editor itself repaints only what changes.

#include "editor/TamselAudioProcessorEditor.h"
#include "standalone/ZorvidStandaloneFilterWindow.h"

#include "support/ScreenPixels.h"
#include "support/ShellFixture.h"
#include "support/TestTime.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <vector>

using processor_test::runMessagesUntil;
using shell_test::openMenuWindow;
using shell_test::ShellFixture;
using test_support::stalePixelsAfterTicks;
using test_support::staleScreenPixels;
using test_time::scaledMs;

TEST(OptionsMenuScreen, AreaUnderTheMenuIsDrawnAgainOnceItCloses)
{
    TAMSEL_SKIP_WITHOUT_DISPLAY();
    struct Case
    {
        const char* what;
        std::vector<int> keys; // pressed in the open menu
    };
    using juce::KeyPress;
    const Case cases[] = {
        { "Audio/MIDI Settings... chosen", { KeyPress::downKey, KeyPress::returnKey } },
        { "Load a saved state... chosen", { KeyPress::upKey, KeyPress::returnKey } },
        { "the menu dismissed", { KeyPress::escapeKey } },
    };
    // "Within a tick or two" of the editor's timer, counted on the message thread as its ticks are.
    constexpr int kTicks = 2;

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShellFixture f;
        auto window =
            std::make_unique<ZorvidStandaloneFilterWindow>("SORVANE Tamsel", juce::Colours::black, &f.settings);
        window->setVisible(true);
        const auto onScreen = window->getScreenBounds();
        ASSERT_TRUE(runMessagesUntil([&] { return staleScreenPixels(*window, onScreen) == 0; }, scaledMs(5000)))
            << "the window never showed as drawn";

        // The Options button opens the menu at the pointer on a press.
        ASSERT_TRUE(test_support::movePointerTo(window->optionsButton.getScreenBounds().getCentre()));
        ASSERT_TRUE(test_support::clickLeftButton());
        ASSERT_TRUE(runMessagesUntil([] { return openMenuWindow() != nullptr; }, scaledMs(2000)));
        auto* menu = openMenuWindow();
        const auto covered = menu->getScreenBounds().getIntersection(onScreen);
        ASSERT_FALSE(covered.isEmpty());
        ASSERT_TRUE(runMessagesUntil([&] { return staleScreenPixels(*window, covered) > 1000; }, scaledMs(2000)))
            << "the menu never showed on the screen";

        // The keys reach the menu as JUCE hands them on from the window system.
        for (int key : c.keys)
            menu->getPeer()->handleKeyPress(KeyPress(key));
        ASSERT_TRUE(runMessagesUntil([] { return openMenuWindow() == nullptr; }, scaledMs(2000)));

        const int stale = stalePixelsAfterTicks(*window, covered, kTicks, TamselAudioProcessorEditor::kTimerIntervalMs);
        EXPECT_EQ(stale, 0) << "the screen still shows something else than the window at " << covered.toString();
        if (c.keys.front() == KeyPress::upKey)
        {
            EXPECT_EQ(f.dialogs.chooserTitles, std::vector<juce::String> { "Load a saved state" });
        }

        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        window.reset();
        runMessagesUntil([] { return false; }, 50);
    }
}
