#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

/** Copies the text into the fixed buffer, cut to fit, always ending in a zero (the cut may
    split a UTF-8 sequence: the buffers hold what is sent as it was formed). */
template <size_t N>
void copyCut(char (&out)[N], std::string_view text) noexcept
{
    static_assert(N > 0);
    const auto n = std::min(text.size(), N - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

/** The same for a C text; null copies as an empty text. */
template <size_t N>
void copyCut(char (&out)[N], const char* text) noexcept
{
    copyCut(out, text != nullptr ? std::string_view(text) : std::string_view());
}
