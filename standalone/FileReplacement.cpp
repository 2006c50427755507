#include "standalone/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace FileReplacement
{
namespace
{
/** The file that writing to `file` changes: the end of its chain of symbolic links, or `file`
    itself. Nothing when the chain does not end (a loop). */
std::optional<juce::File> fileWrittenThrough(juce::File file)
{
    for (int links = 0; file.isSymbolicLink(); ++links)
    {
        if (links == 40) // as many as the system follows
            return std::nullopt;
        file = file.getLinkedTarget();
    }
    return file;
}

/** Creates `file`, which must not exist, readable and writable by its owner alone. */
bool createPrivate(const juce::File& file)
{
    const int fd = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return fd >= 0 && ::close(fd) == 0;
}
} // namespace

bool replaceContents(const juce::File& requested, const void* data, size_t size)
{
    // Through a link the file it points at gets the bytes, and the link stays a link.
    const auto target = fileWrittenThrough(requested);
    if (! target)
        return false;
    // An existing file keeps its permissions: the new bytes are written to a file only its owner
    // can read, which gets them at the end. A new file is made as any other.
    struct stat existing {};
    const bool replacing = ::stat(target->getFullPathName().toRawUTF8(), &existing) == 0;

    // The temporary file goes with this object whenever it has not replaced the target.
    const juce::TemporaryFile temporary(*target, juce::TemporaryFile::useHiddenFile);
    const auto path = temporary.getFile().getFullPathName();
    if (replacing && ! createPrivate(temporary.getFile()))
        return false;
    {
        juce::FileOutputStream out(temporary.getFile());
        if (! out.openedOk() || (size > 0 && ! out.write(data, size)))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // A short write, as on a disk that fills up during it, is no error to the stream: only the
    // size on disk tells.
    if (temporary.getFile().getSize() != (juce::int64) size)
        return false;
    if (replacing && ::chmod(path.toRawUTF8(), existing.st_mode & 07777) != 0)
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace FileReplacement
