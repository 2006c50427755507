#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "tests/support/XServer.h"

// One JUCE initialisation for the whole test process, so that timers, message
// managers and threads behave as they do in the application.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    test_support::prepareXServer();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
