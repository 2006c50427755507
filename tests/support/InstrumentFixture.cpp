#include "InstrumentFixture.h"

#include "engine/InstrumentData.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace
{
/** Deletes the folders made by the tests when the process ends. */
struct TemporaryFolders
{
    std::mutex mutex;
    std::vector<juce::File> folders;

    ~TemporaryFolders()
    {
        for (auto& f : folders)
            f.deleteRecursively();
    }
};

TemporaryFolders& temporaryFolders()
{
    static TemporaryFolders folders;
    return folders;
}

/** Copies every file of source into folder (made when missing); false when any is missing. */
bool copyFolder(const juce::File& source, const juce::File& folder)
{
    if (! source.isDirectory() || ! folder.createDirectory())
        return false;
    for (const auto& entry : juce::RangedDirectoryIterator(source, false, "*", juce::File::findFiles))
        if (! entry.getFile().copyFileTo(folder.getChildFile(entry.getFile().getFileName())))
            return false;
    return true;
}
} // namespace

namespace InstrumentFixture
{
bool runGenerator(const juce::StringArray& arguments)
{
    juce::StringArray command { TAMSEL_GENERATOR_PATH };
    command.addArray(arguments);
    juce::ChildProcess process;
    if (! process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return false;
    const auto output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish(120000))
    {
        process.kill();
        return false;
    }
    const auto code = process.getExitCode();
    if (code != 0)
        std::fprintf(stderr, "instrument generator failed (%u): %s\n", code, output.toRawUTF8());
    return code == 0;
}

juce::File createUniqueTemporaryFolder(const juce::String& prefix)
{
    // mkdtemp creates the folder atomically: test processes that ctest runs side by side never
    // share a folder, as they could with a name picked first and created afterwards.
    const auto base = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile(prefix + "-XXXXXX");
    std::string pattern = base.getFullPathName().toStdString();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return juce::File(juce::String(pattern));
}

juce::File makeTemporaryFolder(const juce::String& prefix)
{
    auto folder = createUniqueTemporaryFolder(prefix);
    auto& list = temporaryFolders();
    const std::lock_guard<std::mutex> lock(list.mutex);
    list.folders.push_back(folder);
    return folder;
}

juce::String tinyInstrumentFolder()
{
    static const juce::String folder = []
    {
        // A copy of the one the build generated: a test that changes it changes only its own.
        const auto dir = makeTemporaryFolder("tamsel-tiny-instrument");
        if (! copyFolder(juce::File(TAMSEL_TINY_INSTRUMENT_DIR), dir))
            return juce::String();
        return dir.getFullPathName() + "/";
    }();
    return folder;
}

bool copyTinyInstrumentTo(const juce::File& folder)
{
    return copyFolder(juce::File(TAMSEL_TINY_INSTRUMENT_DIR), folder);
}
} // namespace InstrumentFixture

ScopedInstrumentDataReset::ScopedInstrumentDataReset()
{
    getInstrumentData().clear();
}

ScopedInstrumentDataReset::~ScopedInstrumentDataReset()
{
    getInstrumentData().clear();
}
