#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Checks a freshly downloaded data file before it counts as installed. */
namespace DataFileCheck
{
/** The index file's number among the data files, and the version marker's download index. */
constexpr int kIndexFile = 0;
constexpr int kVersionMarkerIndex = 1000;

/** True when data file n of the folder (a text ending in "/") is whole: for 0 (the index) a
    valid header and index records that all lie inside the file; for 1 to 7 (the sample file of
    string n - 1) a valid header and at least the bytes that the index, already in the folder,
    says the loader reads from it; for 1000 (the version marker, whose contents are never read)
    that it exists. Anything else is false. */
bool isComplete(const juce::String& folder, int dataFileIndex);

/** The number of bytes the loader reads from the sample file of the string, counted from the
    start of the file, according to the folder's index; -1 when the index is missing or broken. */
int64_t expectedSampleFileBytes(const juce::String& folder, int stringNumber);
/** The most a download of the named data file may hold: for a sample file what the folder's
    index says the loader reads from it, with a margin; fixed ceilings for the index itself, the
    version marker and a sample file while the index is missing. A server that sends no length
    cannot fill the disk. */
int64_t downloadLimitBytes(const juce::String& folder, const juce::String& fileName);
} // namespace DataFileCheck
