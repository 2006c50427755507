// The voice renders the stretches between events (a fade or glide ending, a slot or the
// recording running out, a meter window closing) as runs. Rendered one sample per block,
// every sample is checked for those events on its own; the output, the meter and the level
// must not depend on where the blocks fall.

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine_test;

namespace
{
struct RunCase
{
    const char* why;
    double rate = 44100.0; // data at 96 kHz: a step of about 2.18
    int64_t slotLength = 8000;
    int shortSlot = -1; // one slot that ends early
    int64_t shortLength = 0;
    bool mute = false;
    int damping = 60;
    int modulation = 0; // CC 1
    int attack = 0;
    int velocity = 127;
    int volumeLater = -1; // the volume moved after the note started
    int fineTune = 0;
    float amplitude = 0.5f;
    int samples = 4000;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.why;
}

struct Rendered
{
    juce::AudioBuffer<double> out;
    double recentPeak = 0.0;
    double level = 0.0;
};

/** Renders the case's note in blocks of the given sizes, repeated until done. */
Rendered renderInBlocks(const RunCase& c, const std::vector<int>& blocks, int channels = 2)
{
    EngineFixture f(1, c.rate);
    auto& fret = f.frets[3];
    for (int k = 0; k < kSlotsPerFret; ++k)
    {
        const auto length = k == c.shortSlot ? c.shortLength : c.slotLength;
        const float amplitude = c.amplitude;
        // Each slot its own smooth signal, so that interpolation and mixing show in the output.
        fillSlot(fret.slots[k], length,
                 [k, amplitude](int64_t i) { return amplitude * (float) std::sin(0.002 * (k + 1) * (double) i + k); });
    }
    f.mapAllNotesTo(3);
    f.set(Param::attack, c.attack);
    f.set(Param::damping, c.damping);
    f.set(Param::fineTune, c.fineTune);
    f.set(Param::modSizeMin, 0);
    f.set(Param::modSizeMax, 100);
    f.synth.handleController(1, 1, c.modulation);
    f.synth.notesMuted = c.mute;
    f.synth.noteOn(1, 52, c.velocity / 127.0f);
    if (c.volumeLater >= 0)
        f.set(Param::volume, c.volumeLater);

    Rendered r { juce::AudioBuffer<double>(channels, c.samples) };
    r.out.clear();
    for (int at = 0, b = 0; at < c.samples; b = (b + 1) % (int) blocks.size())
    {
        const int n = std::min(blocks[(size_t) b], c.samples - at);
        f.synth.renderNextBlock(r.out, juce::MidiBuffer(), at, n);
        at += n;
    }
    auto* v = f.voice(0);
    r.recentPeak = v->getRecentPeak();
    r.level = v->getLevel();
    return r;
}

/** The first sample where a channel of two renders differs, or -1. */
int firstDifference(const Rendered& a, const Rendered& b, int channel, int samples)
{
    for (int i = 0; i < samples; ++i)
        if (a.out.getSample(channel, i) != b.out.getSample(channel, i))
            return i;
    return -1;
}

class VoiceRuns : public ::testing::TestWithParam<RunCase>
{
};
} // namespace

TEST_P(VoiceRuns, BlockBoundariesDoNotChangeTheOutput)
{
    const auto& c = GetParam();
    const auto reference = renderInBlocks(c, { 1 });
    ASSERT_GT(reference.out.getMagnitude(0, c.samples), 0.0) << "the case must be heard";
    for (const auto& blocks : { std::vector<int> { c.samples }, std::vector<int> { 7, 509, 1, 130 } })
    {
        const auto r = renderInBlocks(c, blocks);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ(firstDifference(r, reference, ch, c.samples), -1)
                << "channel " << ch << ", blocks of " << blocks[0] << "...";
        EXPECT_EQ(r.recentPeak, reference.recentPeak) << "blocks of " << blocks[0] << "...";
        EXPECT_EQ(r.level, reference.level) << "blocks of " << blocks[0] << "...";
    }

    // A mono output gets the left channel.
    EXPECT_EQ(firstDifference(renderInBlocks(c, { 7, 509, 1, 130 }, 1), reference, 0, c.samples), -1) << "mono";
}

// Slot numbers: set 1 is 0 to 2 (DI, MIC, ambient), mute set A 12, 13, 15, the modulation
// set 20 to 22 and muted modulation set A 48, 49, 51.
INSTANTIATE_TEST_SUITE_P(
    Voice, VoiceRuns,
    ::testing::Values(
        RunCase { "a plain note across several meter windows", 44100.0, 8000, -1, 0, false, 60, 0, 0, 127, -1, -30 },
        RunCase { "the attack fade ends inside a block", 44100.0, 8000, -1, 0, false, 60, 0, 50, 100 },
        RunCase { "a volume glide ends inside a block", 44100.0, 8000, -1, 0, false, 60, 0, 0, 127, 20 },
        RunCase { "a MIC slot ends inside a block", 44100.0, 8000, 1, 2500 },
        RunCase { "muted: the heavy set ends first", 44100.0, 8000, 13, 2500, true, 25 },
        RunCase { "the modulation set ends first", 44100.0, 8000, 21, 2500, false, 60, 64 },
        RunCase { "muted with modulation: the heavy modulation set ends first", 44100.0, 8000, 49, 2500, true, 25, 64 },
        RunCase { "the recording ends and the click guard glides to silence", 44100.0, 3000, -1, 0, false, 60, 0, 0,
                  127, -1, 0, 0.001f, 6000 },
        RunCase { "a step of exactly one sample", 96000.0, 8000 }));
