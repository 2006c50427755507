#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

/** The bytes in well-formed UTF-8: each ill-formed sequence (an overlong form, a surrogate, a
    code point above U+10FFFF, a stray or missing continuation byte) becomes U+FFFD, one for
    each maximal part of a sequence as the Unicode standard recommends; well-formed text is
    returned unchanged. */
std::string wellFormedUtf8(std::string_view bytes);

/** The text of a zero-terminated UTF-8 string from outside (a reply, a setting, a file name),
    read at most up to maxBytes, in well-formed UTF-8. JUCE's own conversions and text
    operations trust their input: on an overlong form they copy more bytes than they measured. */
juce::String utf8Text(const char* text, size_t maxBytes = std::numeric_limits<size_t>::max());
