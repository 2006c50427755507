/*
 * Keeps the instrument's samples folder and loads its data files into the shared instrument data
 * and this sound's note table. The folder is held as UTF-8 text in a fixed buffer behind a mutex,
 * and it is only replaced after a folder passes isValidSampleFolder, which checks every data-file
 * header and every preset file. loadInstrumentIndex reads the index file once, rebuilds the note
 * map, then reads each string's samples for each enabled instrument. Every record and sample array
 * is handed over under the synthesiser's render lock, so a voice never sees one change in the
 * middle of a block.
 */
#include "engine/ZorvidSound.h"

#include "engine/DataFileReader.h"
#include "engine/DataFormat.h"
#include "engine/InstrumentLoader.h"
#include "engine/TamselSynthesiser.h"
#include "engine/Utf8Text.h"

#include <cstring>
#include <optional>

namespace
{
/** directory + "Instrument." + n + ".SorvaneData"; false when it does not fit the buffer. */
bool formDataFileName(char (&name)[DataFormat::kFileNameBytes], const char* directory, int fileNumber)
{
    // snprintf returns the length it would have needed, so a result at or above the buffer size
    // means the name was cut short; such a name is rejected rather than opened.
    const int written = std::snprintf(name, sizeof(name), "%s%s%d%s", directory, DataFormat::kDataFilePrefix,
                                      fileNumber, DataFormat::kDataFileSuffix);
    return written > 0 && written < static_cast<int>(sizeof(name));
}

bool formFileName(char (&name)[DataFormat::kFileNameBytes], const char* directory, const char* fileName)
{
    const int written = std::snprintf(name, sizeof(name), "%s%s", directory, fileName);
    return written > 0 && written < static_cast<int>(sizeof(name));
}

void appendSlashIfMissing(juce::String& directory)
{
    if (! directory.endsWithChar('/'))
        directory << "/";
}
} // namespace

FILE* openFileCreatingFolder(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr || *path == 0)
        return nullptr;
    // Only modes containing 'w' create the file (and any missing parent folders) first; every read
    // here uses "rb" and goes straight to fopen.
    if (std::strpbrk(mode, "wW") != nullptr)
    {
        // A relative path is resolved against the current working directory, the same base fopen
        // uses.
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(utf8Text(path));
        if (! file.existsAsFile())
            file.create();
    }
    return std::fopen(path, mode);
}

bool fileExists(const char* path)
{
    if (auto* f = openFileCreatingFolder(path, "rb"))
    {
        std::fclose(f);
        return true;
    }
    return false;
}

ZorvidSound::ZorvidSound(TamselSynthesiser* synth) : noteTable(std::make_unique<NoteTable>()), synthesiser(synth)
{
    // The table is registered with the pool before it is cleared. Instrument 0 is enabled so that
    // loadStringSamples reads at least the first record.
    NoteTablePool::instance().add(noteTable.get());
    noteTable->clear();
    noteTable->instrumentEnabled[0] = 1;
}

ZorvidSound::~ZorvidSound()
{
    // The processor normally takes the table out of the pool first; a sound destroyed
    // without that must not leave the pool pointing at freed memory.
    NoteTablePool::instance().remove(noteTable.get());
}

juce::String ZorvidSound::getDefaultSampleFolder()
{
    return juce::File::getSpecialLocation(juce::File::userMusicDirectory).getFullPathName()
        + "/Sorvane/Samples/tamsel/";
}

bool ZorvidSound::adoptDirectory(const juce::String& directory)
{
    const char* utf8 = directory.toRawUTF8();
    const size_t length = std::strlen(utf8);
    // The terminator needs a byte too: with 5000 bytes a 4999-byte path fits, but a 5000-byte one
    // is refused and leaves the old directory in place.
    if (length >= sizeof(samplesDirectory))
        return false;
    // The length is measured outside the lock; only the copy into the shared buffer is guarded.
    const std::lock_guard<std::mutex> guard(directoryLock);
    std::memcpy(samplesDirectory, utf8, length + 1);
    return true;
}

juce::String ZorvidSound::getSamplesDirectory() const
{
    const std::lock_guard<std::mutex> guard(directoryLock);
    return utf8Text(samplesDirectory, sizeof(samplesDirectory));
}

juce::String ZorvidSound::getSamplesDirectoryOrDefault() const
{
    const auto folder = getSamplesDirectory();
    return folder.isNotEmpty() ? folder : getDefaultSampleFolder();
}

bool ZorvidSound::setSampleFolder(juce::String& directory)
{
    // The argument is changed in place: a slash is appended, and on success it becomes the stored
    // copy.
    if (directory.isEmpty())
        return false;
    appendSlashIfMissing(directory);

    if (isValidSampleFolder(directory) && adoptDirectory(directory))
    {
        directory = getSamplesDirectory();
        return true;
    }

    // When the requested folder fails, a valid current folder is kept and false is returned, so
    // the caller knows its choice was not taken.
    auto current = getSamplesDirectory();
    if (current.isNotEmpty() && isValidSampleFolder(current))
        return false;

    // The default is tried only when neither the requested folder nor the current one is usable.
    // It returns true, and the caller reads the default back through `directory`.
    auto fallback = getDefaultSampleFolder();
    if (isValidSampleFolder(fallback) && adoptDirectory(fallback))
    {
        directory = getSamplesDirectory();
        return true;
    }
    return false;
}

bool ZorvidSound::isValidSampleFolder(juce::String& directory)
{
    if (directory.isEmpty())
        return false;
    appendSlashIfMissing(directory);

    // The first missing or bad file ends the check, so a folder counts as valid only with every
    // data file and every preset present.
    for (int n = 0; n < DataFormat::kDataFileCount; ++n)
        if (! checkDataFileHeader(directory, n))
            return false;

    for (int p = 0; p < DataFormat::kPresetCount; ++p)
    {
        char presetName[32];
        std::snprintf(presetName, sizeof(presetName), DataFormat::kPresetNameFormat, p);
        char path[DataFormat::kFileNameBytes];
        if (! formFileName(path, directory.toRawUTF8(), presetName) || ! fileExists(path))
            return false;
    }
    return true;
}

bool ZorvidSound::checkDataFileHeader(const juce::String& directory, int fileNumber)
{
    char name[DataFormat::kFileNameBytes];
    if (! formDataFileName(name, directory.toRawUTF8(), fileNumber))
        return false;
    FILE* file = openFileCreatingFolder(name, "rb");
    if (file == nullptr)
        return false;
    DataFileReader reader(file);
    DataFileHeader header;
    const bool valid = reader.isOk() && readDataFileHeader(reader, header) && header.isValid();
    std::fclose(file);
    return valid;
}

bool ZorvidSound::sampleFileExists(const char* fileName)
{
    if (fileName == nullptr)
        return false;
    // Asking about a file has a side effect: an empty directory is set to the default before the
    // path is formed.
    if (getSamplesDirectory().isEmpty())
        adoptDirectory(getDefaultSampleFolder());
    char path[DataFormat::kFileNameBytes];
    return formFileName(path, getSamplesDirectory().toRawUTF8(), fileName) && fileExists(path);
}

bool ZorvidSound::isInstrumentInstalled()
{
    for (int n = 0; n < DataFormat::kDataFileCount; ++n)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "%s%d%s", DataFormat::kDataFilePrefix, n, DataFormat::kDataFileSuffix);
        if (! sampleFileExists(name))
            return false;
    }
    // Installed means every numbered data file exists and, after them, the version marker.
    return sampleFileExists(DataFormat::kVersionMarkerName);
}

void ZorvidSound::loadInstrumentIndex()
{
    auto& data = getInstrumentData();
    // The instrument data outlives this sound. Once it is loaded, a later call only rebuilds the
    // note map, and no samples are read.
    if (data.indexLoaded)
    {
        buildNoteMap();
        return;
    }

    char name[DataFormat::kFileNameBytes];
    if (formDataFileName(name, getSamplesDirectory().toRawUTF8(), DataFormat::kIndexFileNumber))
    {
        if (FILE* file = openFileCreatingFolder(name, "rb"))
        {
            IndexContents contents;
            const bool read = readInstrumentIndex(file, contents);
            std::fclose(file);
            // The flag follows a complete read only, so that a failed or partial file
            // leaves the way open for a later download to load the data.
            if (read)
            {
                // The render lock is optional so that loading also works without a synthesiser.
                // When present, it stops voices from reading records while they are swapped.
                std::optional<juce::ScopedLock> renderLock;
                if (synthesiser != nullptr)
                    renderLock.emplace(synthesiser->renderLock);
                data.records = std::move(contents.records);
                data.count = contents.count;
                data.indexLoaded = true;
                buildNoteMap();
            }
        }
    }

    const int lastFret = lastUsableFret();
    // A lastUsableFret of 0 or -1 loads no samples. Otherwise frets 0 to lastFret of every string
    // are read.
    if (lastFret < 1)
        return;
    for (int s = kNumStrings - 1; s >= 0; --s)
    {
        // Quitting must not wait for the whole load: a thread asked to exit stops between strings.
        if (juce::Thread::currentThreadShouldExit())
            return;
        loadStringSamples(s, 0, lastFret);
    }
}

void ZorvidSound::loadStringSamples(int stringNumber, int firstFret, int lastFret)
{
    auto& data = getInstrumentData();
    // records is null until an index has been read, so no samples load before the index does.
    if (firstFret < 0 || lastFret < firstFret || data.records == nullptr)
        return;
    if (stringNumber < 0 || stringNumber >= kNumStrings || lastFret >= kNumFrets)
        return;

    char name[DataFormat::kFileNameBytes];
    // String s reads data file s + 1.
    if (! formDataFileName(name, getSamplesDirectory().toRawUTF8(), stringNumber + 1))
        return;

    const SlotPublisher publish = [this](SampleSlot& slot, std::shared_ptr<float[]> samples, int64_t length)
    { publishSamples(slot, std::move(samples), length); };
    // The record count is clamped so that instrumentEnabled is indexed only below kMaxInstruments.
    const int records = juce::jmin(data.count, static_cast<int32_t>(kMaxInstruments));
    for (int i = 0; i < records; ++i)
    {
        if (noteTable->instrumentEnabled[i] == 0)
            continue;
        // The file is opened afresh for each enabled instrument, so every record's read starts at
        // the beginning of the file.
        if (FILE* file = openFileCreatingFolder(name, "rb"))
        {
            readStringSamples(file, data.records[static_cast<size_t>(i)].frets[stringNumber], firstFret, lastFret,
                              publish);
            std::fclose(file);
        }
    }
}

bool ZorvidSound::loadSampleSlot(SampleSlot& slot, FILE* file)
{
    DataFileReader reader(file);
    const SlotPublisher publish = [this](SampleSlot& s, std::shared_ptr<float[]> samples, int64_t length)
    { publishSamples(s, std::move(samples), length); };
    // Only a failed read counts as failure; a slot that is skipped because it is already loaded is
    // a success.
    return readSampleSlot(reader, slot, publish) != SlotReadResult::failed;
}

void ZorvidSound::publishSamples(SampleSlot& slot, std::shared_ptr<float[]> samples, int64_t length)
{
    // Voices read a slot's array during a block: it changes hands between blocks only.
    std::optional<juce::ScopedLock> renderLock;
    // Without a synthesiser the slot is written with no lock at all.
    if (synthesiser != nullptr)
        renderLock.emplace(synthesiser->renderLock);
    slot.samples = std::move(samples);
    slot.loadedLength = length;
}
