// Stands in for the application while its quit hangs: the quit signals set up as the application
// sets them up, and a quit action that never returns. Prints "ready" from its message loop once
// the signals are caught, and "quitting" when the quit action starts; then only a signal's
// default action ends it.

#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <unistd.h>

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    QuitSignals signals(
        []
        {
            std::puts("quitting");
            std::fflush(stdout);
            for (;;)
                ::pause();
        });
    // Ready once the loop runs, as the application is when a user presses Ctrl+C. The thread
    // sanitizer sets up a thread's signal state on its first wait, and a signal that arrives
    // during that set-up is lost; the loop has waited at least once before this message comes.
    juce::MessageManager::callAsync(
        []
        {
            std::puts("ready");
            std::fflush(stdout);
        });
    juce::MessageManager::getInstance()->runDispatchLoop();
    return 0;
}
