#include "engine/Utf8Text.h"

#include <cstring>

namespace
{
constexpr const char* kReplacement = "\xef\xbf\xbd";

bool isContinuation(unsigned char c)
{
    return (c & 0xc0) == 0x80;
}

// The length of the sequence a lead byte starts and the range its second byte must lie in
// (which rules out overlong forms, surrogates and code points above U+10FFFF); 0 when the
// byte starts no sequence.
int sequenceLength(unsigned char lead, unsigned char& low, unsigned char& high)
{
    low = 0x80;
    high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
    {
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
        return 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4)
    {
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
        return 4;
    }
    return 0;
}
} // namespace

std::string wellFormedUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size())
    {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
        {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        unsigned char low = 0, high = 0;
        const int length = sequenceLength(lead, low, high);
        // The well-formed part of the sequence: its lead and the continuation bytes that follow.
        size_t n = 1;
        while (length > 0 && n < (size_t) length && i + n < bytes.size())
        {
            const auto c = static_cast<unsigned char>(bytes[i + n]);
            const bool fits = n == 1 ? (c >= low && c <= high) : isContinuation(c);
            if (! fits)
                break;
            ++n;
        }
        if (length > 0 && n == (size_t) length)
            out.append(bytes.data() + i, n);
        else
            out += kReplacement;
        i += n;
    }
    return out;
}

juce::String utf8Text(const char* text, size_t maxBytes)
{
    if (text == nullptr)
        return {};
    const auto bytes = wellFormedUtf8(std::string_view(text, strnlen(text, maxBytes)));
    return juce::String::fromUTF8(bytes.data(), (int) bytes.size());
}
