/*
 * Starts the program as a JUCE application run by ZorvidStandaloneFilterApp.
 */
#include "standalone/ZorvidStandaloneFilterApp.h"

START_JUCE_APPLICATION(ZorvidStandaloneFilterApp)
