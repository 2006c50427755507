#include "standalone/FileReplacement.h"

namespace FileReplacement
{
bool replaceContents(const juce::File& target, const void* data, size_t size)
{
    // The temporary file goes with this object whenever it has not replaced the target.
    const juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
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
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace FileReplacement
