// Stands in for the application with the quit signals set up as the application sets them up,
// SIGINT first caught by a handler that only sets a flag, as JUCE's keyboard-break handler in
// every standalone JUCE application is. Prints "ready" from its message loop once the signals
// are caught, and "quitting" when the quit action starts. Then either
//  - the quit action never returns (the default), or
//  - with --teardown-hangs, the quit ends the message loop, the quit signals are put away as the
//    application puts them away once its settings are written, "torn down" is printed, and the
//    rest of the teardown never returns.
// Either way only a signal's default action ends it.
//
//   tamsel_quit_signals_child [--force-after-ms MS] [--teardown-hangs]

#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
volatile std::sig_atomic_t keyboardBreak = 0;

extern "C" void onKeyboardBreak(int)
{
    keyboardBreak = 1;
}

void say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

[[noreturn]] void hang()
{
    for (;;)
        ::pause();
}
} // namespace

int main(int argc, char** argv)
{
    auto forceAfter = QuitSignals::kForceAfter;
    bool teardownHangs = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--force-after-ms") == 0 && i + 1 < argc)
            forceAfter = std::chrono::milliseconds(std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--teardown-hangs") == 0)
            teardownHangs = true;
        else
        {
            std::fprintf(stderr, "usage: %s [--force-after-ms MS] [--teardown-hangs]\n", argv[0]);
            return 2;
        }
    }

    struct sigaction keyboardBreakAction
    {
    };
    keyboardBreakAction.sa_handler = onKeyboardBreak;
    sigemptyset(&keyboardBreakAction.sa_mask);
    ::sigaction(SIGINT, &keyboardBreakAction, nullptr);

    juce::ScopedJuceInitialiser_GUI juce;
    {
        QuitSignals signals(
            [teardownHangs]
            {
                say("quitting");
                if (! teardownHangs)
                    hang();
                juce::MessageManager::getInstance()->stopDispatchLoop();
            },
            forceAfter);
        // Ready once the loop runs, as the application is when a user presses Ctrl+C. The thread
        // sanitizer sets up a thread's signal state on its first wait, and a signal that arrives
        // during that set-up is lost; the loop has waited at least once before this message
        // comes.
        juce::MessageManager::callAsync([] { say("ready"); });
        juce::MessageManager::getInstance()->runDispatchLoop();
    }
    say("torn down");
    hang();
}
