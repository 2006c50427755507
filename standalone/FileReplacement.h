#pragma once

#include <juce_core/juce_core.h>

namespace FileReplacement
{
/** Makes `target` hold exactly `size` bytes of `data`, or leaves it as it was: the bytes go to a
    hidden file beside it, which replaces the target only once every byte is on disk. A target
    that is a symbolic link stays one: the file at the end of its chain, found as the system
    finds it, gets the bytes. Only a regular file is replaced, or one made where there is none. An
    existing file keeps its permissions; a new one gets 0666 less the umask. False when anything
    failed; no temporary file is left behind. */
bool replaceContents(const juce::File& target, const void* data, size_t size);
} // namespace FileReplacement
