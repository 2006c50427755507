#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

/** A UTF-8 text of a fixed-size field of the processor, read at most up to the field's size
    even when its terminating zero is missing. */
template <size_t Size>
juce::String boundedText(const char (&field)[Size])
{
    return juce::String::fromUTF8(field, (int) strnlen(field, Size));
}

/** The same for a text of unknown origin, read at most up to maxBytes. */
inline juce::String boundedText(const char* text, size_t maxBytes)
{
    if (text == nullptr)
        return {};
    return juce::String::fromUTF8(text, (int) strnlen(text, maxBytes));
}
