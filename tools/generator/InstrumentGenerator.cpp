/*
 * Fills a samples folder in a fixed order: the index file, one sample file per string, the version
 * marker and then the preset MIDI phrases. A single RecordingPlan drives both the index and the
 * sample files. The report counts files and sums their sizes as read back from disk. The first
 * failed write ends the run, leaving the files already written in place, and names that file in
 * report.error.
 */
#include "InstrumentGenerator.h"

#include "DataFileWriter.h"
#include "PresetPhrases.h"

#include "engine/DataFormat.h"

namespace
{
// The name is the prefix, the number and the suffix. The index uses kIndexFileNumber, and the
// strings use 1 to kNumStrings.
juce::File dataFile(const juce::File& folder, int number)
{
    return folder.getChildFile(juce::String(DataFormat::kDataFilePrefix) + juce::String(number)
                               + DataFormat::kDataFileSuffix);
}

bool writePreset(const juce::File& file, int programNumber)
{
    // juce::FileOutputStream appends to an existing file, so the old file is deleted first to
    // start from empty.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (out.failedToOpen())
        return false;
    auto midi = makePresetPhrase(programNumber);
    // Writes a type-1 MIDI file, then flushes before checking the status so that buffered write
    // errors are caught.
    return midi.writeTo(out, 1) && (out.flush(), out.getStatus().wasOk());
}
} // namespace

GenerationReport generateInstrument(const juce::File& folder, const GeneratorSettings& settings)
{
    GenerationReport report;
    if (! folder.createDirectory())
    {
        report.error = "cannot create the folder " + folder.getFullPathName();
        return report;
    }

    const auto plan = RecordingPlan::make(settings);
    // Returns a copy of the report with the error set and ok still false.
    const auto fail = [&](const juce::File& file)
    {
        report.error = "cannot write " + file.getFullPathName();
        return report;
    };
    const auto wrote = [&](const juce::File& file)
    {
        // The size is read from disk after each write.
        report.bytesWritten += file.getSize();
        ++report.filesWritten;
    };

    const auto index = dataFile(folder, DataFormat::kIndexFileNumber);
    if (! writeIndexFile(index, plan, settings))
        return fail(index);
    wrote(index);

    for (int s = 0; s < kNumStrings; ++s)
    {
        const auto file = dataFile(folder, s + 1);
        if (! writeSampleFile(file, s, plan, settings))
            return fail(file);
        wrote(file);
    }

    const auto marker = folder.getChildFile(DataFormat::kVersionMarkerName);
    if (! writeVersionMarker(marker))
        return fail(marker);
    wrote(marker);

    for (int p = 0; p < DataFormat::kPresetCount; ++p)
    {
        char name[32];
        std::snprintf(name, sizeof(name), DataFormat::kPresetNameFormat, p);
        const auto file = folder.getChildFile(name);
        if (! writePreset(file, p))
            return fail(file);
        wrote(file);
    }

    report.ok = true;
    return report;
}
