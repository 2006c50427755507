#pragma once

#include <juce_core/juce_core.h>

namespace FileReplacement
{
/** Makes `target` hold exactly `size` bytes of `data`, or leaves it as it was: the bytes go to a
    hidden file beside it, which replaces the target only once every byte is known to be on
    disk. A target that is a symbolic link stays one: the file it points at gets the bytes. An
    existing file keeps its permissions. False when anything failed; no temporary file is left
    behind. */
bool replaceContents(const juce::File& target, const void* data, size_t size);
} // namespace FileReplacement
