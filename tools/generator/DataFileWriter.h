#pragma once

#include "RecordingPlan.h"

#include <juce_core/juce_core.h>

// Writes the data files of the instrument format: the header blocks, the index file
// and the per-string sample files, scrambled as the reader expects.

/** Writes the index file; false on a write error. */
bool writeIndexFile(const juce::File& file, const RecordingPlan& plan, const GeneratorSettings& settings);

/** Renders and writes the sample file of one string; false on a write error. */
bool writeSampleFile(const juce::File& file, int stringNumber, const RecordingPlan& plan,
                     const GeneratorSettings& settings);

/** Writes the version marker, whose contents nobody reads. */
bool writeVersionMarker(const juce::File& file);
