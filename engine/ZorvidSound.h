#pragma once

#include "engine/InstrumentData.h"
#include "engine/NoteTable.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdio>
#include <memory>
#include <mutex>

class TamselSynthesiser;

/** Opens a C file stream; a path opened for writing is first created with its missing parent folders. */
FILE* openFileCreatingFolder(const char* path, const char* mode);

/** True when the path opens for reading. */
bool fileExists(const char* path);

/** The synthesiser's one sound: the samples directory, the data-file loaders and the note table. */
class ZorvidSound : public juce::SynthesiserSound
{
public:
    static constexpr int kDirectoryBytes = 5000;

    explicit ZorvidSound(TamselSynthesiser* synth);
    ~ZorvidSound() override;

    bool appliesToNote(int) override { return true; }
    bool appliesToChannel(int) override { return true; }

    /** The user's music folder followed by the instrument's sub-folder, ending in "/". */
    static juce::String getDefaultSampleFolder();

    /** Validates and adopts a samples directory (falling back to the current or default one). */
    bool setSampleFolder(juce::String& directory);
    /** True when the data-file headers and the 13 demo phrases are present; completes a missing "/". */
    bool isValidSampleFolder(juce::String& directory);
    /** True when data file n of the directory has a valid banner and version block. */
    static bool checkDataFileHeader(const juce::String& directory, int fileNumber);
    /** True when the eight data files and the version marker exist in the samples directory. */
    bool isInstrumentInstalled();
    /** Fills the directory with the default when empty; then whether the named file opens. */
    bool sampleFileExists(const char* fileName);

    /** Reads the index file (once per process) and the sample files, then rebuilds the note map. */
    void loadInstrumentIndex();
    /** The last fret before the first fret without recordings: -1 to 24. */
    int lastUsableFret() const;
    /** Loads frets a to b of one string from its sample file. */
    void loadStringSamples(int stringNumber, int firstFret, int lastFret);
    /** Reads one slot's samples (or skips past them when already loaded). */
    bool loadSampleSlot(SampleSlot& slot, FILE* file);

    /** Rebuilds the map from MIDI notes to neck positions from the five neck parameters. */
    void buildNoteMap();

    /** Announces a download ("STARTED" or "FINISHED") to the maker's server. */
    void requestProduct(const char* operation);
    /** Asks for a data file's download link and downloads it to the target path. */
    bool requestDownloadLink(const char* index, const char* targetPath, int fileNumber);

    /** A copy of the samples directory ("" until one is adopted). The settings dialog and the
        download thread may use it at the same time, so it is only ever copied out whole. */
    juce::String getSamplesDirectory() const;
    /** The samples directory, or the default folder while none is adopted. */
    juce::String getSamplesDirectoryOrDefault() const;

    NoteTable& getNoteTable() noexcept { return *noteTable; }
    const NoteTable& getNoteTable() const noexcept { return *noteTable; }
    TamselSynthesiser* getSynthesiser() const noexcept { return synthesiser; }

    int64_t entryCounts[kMaxInstruments] = {};
    double dataSampleRate = 96000.0;
    int32_t instrument = 0;
    int32_t pickupBlock = 1;
    int32_t secondBlockSelector = 1;

private:
    /** Stores the directory when its UTF-8 text fits the buffer. */
    bool adoptDirectory(const juce::String& directory);
    /** Hands a slot its read samples, between two rendered blocks. */
    void publishSamples(SampleSlot& slot, std::shared_ptr<float[]> samples, int64_t length);

    std::unique_ptr<NoteTable> noteTable;
    TamselSynthesiser* synthesiser = nullptr;
    mutable std::mutex directoryLock; // guards samplesDirectory
    char samplesDirectory[kDirectoryBytes] = {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZorvidSound)
};
