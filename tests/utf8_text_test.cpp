/*
 * Checks the two text helpers from Utf8Text. wellFormedUtf8 turns a byte string into well-formed
 * UTF-8, and utf8Text turns a C string, optionally with a byte limit, into a juce::String.
 * Ill-formed bytes are expected to become one replacement character per maximal subpart, and each
 * case goes through both helpers, so the two must agree. The second test covers where reading
 * stops: at a zero byte, at the given limit, or at once for a null pointer.
 */
#include "engine/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string fffd = "\xef\xbf\xbd"; // U+FFFD REPLACEMENT CHARACTER

// Concatenates a byte pattern a given number of times, so the expectations can spell out runs of
// replacement characters.
std::string repeated(const std::string& bytes, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += bytes;
    return s;
}
} // namespace

// Expected values follow the Unicode standard's well-formed byte sequences (its table 3-7) and
// its recommended substitution of one U+FFFD for each maximal subpart of an ill-formed sequence.
TEST(Utf8Text, IllFormedSequencesBecomeReplacementCharacters)
{
    struct Case
    {
        std::string bytes;
        std::string expected;
        const char* why;
    };
    const Case cases[] = {
        { "plain ASCII", "plain ASCII", "ASCII is kept" },
        { "Gr\xc3\xbc\xc3\x9f"
          "e \xe3\x82\xb5 \xf0\x9f\x8e\xb8 \xf4\x8f\xbf\xbf",
          "Gr\xc3\xbc\xc3\x9f"
          "e \xe3\x82\xb5 \xf0\x9f\x8e\xb8 \xf4\x8f\xbf\xbf",
          "two-, three- and four-byte characters up to U+10FFFF are kept" },
        { "\xc0\x80" + std::string(400, 'a'), fffd + fffd + std::string(400, 'a'),
          "an overlong zero: C0 starts nothing, 80 continues nothing" },
        { repeated("\xc1\x81", 3), repeated(fffd + fffd, 3), "overlong two-byte letters" },
        { "x\xe0\x80\xae.", "x" + fffd + fffd + fffd + ".", "an overlong three-byte dot: E0 needs A0 to BF next" },
        { "\xf0\x80\x80\xae", repeated(fffd, 4), "an overlong four-byte dot: F0 needs 90 to BF next" },
        { "\xed\xa0\x80", repeated(fffd, 3), "a surrogate: ED needs 80 to 9F next" },
        { "\xf4\x90\x80\x80", repeated(fffd, 4), "above U+10FFFF: F4 needs 80 to 8F next" },
        { "\xf5\xff\xfe", repeated(fffd, 3), "bytes that start no sequence" },
        { "abc\xe2\x82", "abc" + fffd, "a sequence cut at the end: one replacement for its maximal part" },
        { "\xe2\x82"
          "a\xf0\x9f\x8e",
          fffd + "a" + fffd, "cut sequences before a letter and at the end" },
        { "\x80\xbftail", fffd + fffd + "tail", "continuation bytes with no lead" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(wellFormedUtf8(c.bytes), c.expected) << c.why;
        // utf8Text receives the bytes as a C string, so each case must hold no zero byte before
        // its end.
        const auto text = utf8Text(c.bytes.c_str());
        EXPECT_EQ(std::string(text.toRawUTF8()), c.expected) << c.why;
        // So JUCE measures exactly the bytes it later copies.
        EXPECT_EQ(juce::CharPointer_UTF8::getBytesRequiredFor(text.getCharPointer()), c.expected.size()) << c.why;
    }
}

TEST(Utf8Text, ReadingStopsAtTheZeroOrTheLimit)
{
    const char field[6] = { 'a', 'b', 'c', 'd', 'e', 'f' }; // no terminating zero
    EXPECT_EQ(utf8Text(field, sizeof(field)), juce::String("abcdef"));
    EXPECT_EQ(utf8Text(field, 3), juce::String("abc"));
    // A limit of 4 cuts the three-byte sequence after its first two bytes, and that cut part
    // becomes a single replacement.
    EXPECT_EQ(std::string(utf8Text("ab\xe2\x82\xac", 4).toRawUTF8()), "ab" + fffd) << "a limit inside a sequence";
    EXPECT_EQ(utf8Text("ab\0cd"), juce::String("ab"));
    EXPECT_EQ(utf8Text(nullptr), juce::String());
}
