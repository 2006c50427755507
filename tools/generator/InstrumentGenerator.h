#pragma once

#include "RecordingPlan.h"

#include <juce_core/juce_core.h>

/** What a generation run wrote. */
struct GenerationReport
{
    bool ok = false;
    juce::String error;
    int64_t bytesWritten = 0;
    int filesWritten = 0;
};

/** Writes a complete samples directory: index file, seven sample files, version marker
    and the 13 demo phrases. Existing files of those names are replaced. */
GenerationReport generateInstrument(const juce::File& folder, const GeneratorSettings& settings);
