// The effect chain: LFO shapes and steps, the parameter-to-setting mappings, the delay's and
// flanger's impulse responses, the low-band compressor, and that rate and block changes
// between blocks stay inside the lines.
#include "dsp/CompressorSection.h"
#include "dsp/EffectChain.h"
#include "dsp/EffectParameters.h"
#include "dsp/EffectSettings.h"
#include "dsp/StereoLfo.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace
{
// Used by the reference flanger's cosine and by the sine buffers of the compressor tests.
constexpr double pi = 3.14159265358979323846;

// Empty fixture so that each typed test below runs once with float samples and once with double
// samples.
template <typename T>
class EffectChainTest : public ::testing::Test
{
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(EffectChainTest, SampleTypes);

/** Runs whole vectors through the chain in blocks of the chain's block size. */
template <typename T>
void processBlocks(EffectChain<T>& chain, std::vector<T>& left, std::vector<T>& right)
{
    // The chain's own block size decides the chunking; the chain is not told the length of each
    // call.
    const auto n = (size_t) chain.getBlockSize();
    // Only whole blocks are processed: a tail shorter than one block is left exactly as it was
    // input, so vector lengths in the tests are chosen as multiples of the block size where the
    // tail matters.
    for (size_t start = 0; start + n <= left.size(); start += n)
        chain.process(left.data() + start, right.data() + start);
}

/** Parameters with every effect off. */
EffectParameterValues allOff()
{
    // Both wet values are 0. Left and right at 50 map to zero flanger feedback (see
    // FlangerMappings), so turning on one effect in a test leaves the other one silent and without
    // echoes.
    EffectParameterValues v;
    v.delayWet = 0;
    v.delayTime = 45;
    v.flangerWet = 0;
    v.flangerLeft = 50;
    v.flangerRight = 50;
    v.flangerTime = 1;
    return v;
}

template <typename T>
double rmsDb(const std::vector<T>& v, size_t from)
{
    double sum = 0;
    for (size_t i = from; i < v.size(); ++i)
        sum += (double) v[i] * (double) v[i];
    // 10·log10 of the mean square is the RMS level in dB. `from` must be below `v.size()`, or the
    // division is by zero.
    return 10.0 * std::log10(sum / (double) (v.size() - from));
}
} // namespace

// ---- LFO --------------------------------------------------------------------------------

TEST(StereoLfo, WaveformValuesAtPhases)
{
    struct Case
    {
        int waveform;
        double phase;
        double expected;
        const char* why;
    };
    // The shapes run from 1 to -1 over one phase unit. For the triangle at phase 0.1 the value is
    // 4 × 0.1 = 0.4, it peaks at 0.25 and reaches -1 at 0.75. Waveforms outside 0 to 4 give 0, a
    // fact that later tests use to hold the flanger's delay constant.
    const Case cases[] = {
        { 0, 0.0, 1.0, "cosine starts at its top" },
        { 0, 0.5, -1.0, "cosine bottom" },
        { 1, 0.1, 0.4, "triangle rising" },
        { 1, 0.25, 1.0, "triangle top, second segment" },
        { 1, 0.5, 0.0, "triangle falling through 0" },
        { 1, 0.75, -1.0, "triangle bottom, third segment" },
        { 1, 0.9, -0.4, "triangle rising again" },
        { 2, 0.5, 0.0, "0/0 at u = 0 is 0, not NaN" },
        { 2, 0.625, 0.07940858142460056, "warped sine" },
        { 2, 0.9, 0.07235671550584775, "warped sine" },
        { 3, 0.125, 0.9770612638994757, "double-rate phase modulation" },
        { 3, 0.4, 0.9999632030053808, "double-rate phase modulation" },
        { 4, 0.25, 0.5403023058681398, "single-rate phase modulation" },
        { 4, 0.125, 0.9969367948853968, "single-rate phase modulation" },
        { 5, 0.3, 0.0, "unknown waveform is silent" },
        { -1, 0.3, 0.0, "unknown waveform is silent" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const auto value = StereoLfo::shape(c.waveform, c.phase);
        // Checked separately because EXPECT_NEAR against NaN would fail with a less telling
        // message, and the warped sine divides 0 by 0 at u = 0.
        EXPECT_FALSE(std::isnan(value));
        EXPECT_NEAR(value, c.expected, 1e-12);
    }
}

// The step is block × rate / (60 × sampleRate), capped at 0.49. For the first case 512 × 45 / (60
// × 96000) = 0.004. For the third, 4096 × 100 / (60 × 8000) ≈ 0.853 becomes 0.49.
TEST(StereoLfo, StepIsOneBlockOfTheRateAndAtMostAlmostHalf)
{
    struct Case
    {
        int block;
        double rate;
        double sampleRate;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        { 512, 45, 96000, 0.004, "the construction step" },
        { 512, 13, 44100, 512.0 * 13 / (60 * 44100.0), "flangerTime 13 at 44.1 kHz" },
        { 4096, 100, 8000, 0.49, "long blocks at a low rate are capped below half a cycle" },
        { 1, 1, 384000, 1.0 / (60 * 384000.0), "one-sample blocks at the highest rate" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The amplitude draws do not enter the step, so any seeded source serves here.
        SeededRandom random;
        StereoLfo lfo(random);
        lfo.setSampleRate(c.sampleRate);
        lfo.setBlockSize(c.block);
        lfo.setRate(c.rate);
        EXPECT_NEAR(lfo.getStep(), c.expected, 1e-15);
    }
}

// Each amplitude is 0.3 + 0.7 × draw, so a draw of 0.5 gives 0.65 and a draw of 0.25 gives 0.475.
// The output is (amplitude × cos + 1) / 2, so left at phase 0 gives (0.65 + 1) / 2 = 0.825.
TEST(StereoLfo, AmplitudeGlidesToADrawnEndEachCycle)
{
    // Draws 0.5, 0, 0.999, 0.25 give amplitudes 0.65, 0.3, 0.9993, 0.475 (left start, left
    // end, right start, right end); the step is a quarter cycle.
    ScriptedRandom random { 0.5, 0.0, 0.999, 0.25 };
    StereoLfo lfo(random);
    lfo.setSampleRate(60);
    lfo.setBlockSize(1);
    // With one-sample blocks at sample rate 60, rate 900 gives a step of 1 × 900 / 3600 = 0.25.
    lfo.setRate(900);
    ASSERT_DOUBLE_EQ(lfo.getStep(), 0.25);

    struct Tick
    {
        double left, right;
        const char* why;
    };
    // Right starts at phase 0.5, halfway to its end. Its amplitude is (0.9993 + 0.475) / 2 =
    // 0.73715, the cosine there is -1, and (1 - 0.73715) / 2 = 0.131425.
    const Tick ticks[] = {
        { 0.825, 0.131425, "left at phase 0 with amplitude 0.65; right at 0.5 halfway to its end" },
        { 0.5, 0.5, "both at a zero of the cosine" },
        { 0.2625, 0.7375, "left halfway to 0.3; right wrapped: new cycle starts at the old end 0.475" },
    };
    for (const auto& t : ticks)
    {
        SCOPED_TRACE(t.why);
        const auto out = lfo.tick();
        EXPECT_NEAR(out.left, t.left, 1e-9);
        EXPECT_NEAR(out.right, t.right, 1e-9);
    }
    // After the wrap, the right side's old end becomes its new start, and the next draw from the
    // script sets its new end.
    EXPECT_DOUBLE_EQ(lfo.getStartAmplitude(true), 0.475);
    EXPECT_DOUBLE_EQ(lfo.getEndAmplitude(true), 0.65) << "the next draw (0.5) becomes the right side's end";
}

// ---- Mappings ---------------------------------------------------------------------------

TEST(EffectSettings, DelayTypeSelectsWeightsDivisorsAndDamping)
{
    // delayType falls into bands of five. Below 15 the weights are 20/80 and from 15 to 49 they
    // are 50/50. Within each weight band the divisors go 3/6, then 2/4, then 4/8, with the last
    // pair holding to the band's end. From 50 up the same pattern repeats with damping 10 instead
    // of 80. Values below 0 act as 0.
    struct Case
    {
        int delayType;
        DelayTypeSettings expected;
    };
    const Case cases[] = {
        { -3, { 20, 80, 3, 6, 80 } },  { 0, { 20, 80, 3, 6, 80 } },  { 4, { 20, 80, 3, 6, 80 } },
        { 5, { 20, 80, 2, 4, 80 } },   { 9, { 20, 80, 2, 4, 80 } },  { 10, { 20, 80, 4, 8, 80 } },
        { 14, { 20, 80, 4, 8, 80 } },  { 15, { 50, 50, 3, 6, 80 } }, { 19, { 50, 50, 3, 6, 80 } },
        { 20, { 50, 50, 2, 4, 80 } },  { 24, { 50, 50, 2, 4, 80 } }, { 25, { 50, 50, 4, 8, 80 } },
        { 49, { 50, 50, 4, 8, 80 } },  { 50, { 20, 80, 3, 6, 10 } }, { 54, { 20, 80, 3, 6, 10 } },
        { 55, { 20, 80, 2, 4, 10 } },  { 59, { 20, 80, 2, 4, 10 } }, { 60, { 20, 80, 4, 8, 10 } },
        { 64, { 20, 80, 4, 8, 10 } },  { 65, { 50, 50, 3, 6, 10 } }, { 69, { 50, 50, 3, 6, 10 } },
        { 70, { 50, 50, 2, 4, 10 } },  { 74, { 50, 50, 2, 4, 10 } }, { 75, { 50, 50, 4, 8, 10 } },
        { 100, { 50, 50, 4, 8, 10 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.delayType);
        const auto s = delayTypeSettings(c.delayType);
        EXPECT_EQ(s.weightA, c.expected.weightA);
        EXPECT_EQ(s.weightB, c.expected.weightB);
        EXPECT_EQ(s.divisorC, c.expected.divisorC);
        EXPECT_EQ(s.divisorD, c.expected.divisorD);
        EXPECT_EQ(s.damping, c.expected.damping);
    }
}

TEST(EffectSettings, CompWetSelectsTheRatio)
{
    // Indexed directly by compWet, so compWet 13, used by the compressor tests, means ratio 100.
    const double ratios[] = { 1, 1.5, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 50, 100 };
    for (int v = 0; v < 14; ++v)
        EXPECT_EQ(compressorRatioFor(v), ratios[v]) << "compWet " << v;
    EXPECT_EQ(compressorRatioFor(-1), 1.0) << "outside the table means no compression";
    EXPECT_EQ(compressorRatioFor(14), 1.0) << "outside the table means no compression";
}

TEST(EffectSettings, FlangerMappings)
{
    struct Depth
    {
        int wet;
        double seconds;
        const char* why;
    };
    // The depth is (2^(6·wet/100) - 1) / 1000 seconds, with wet limited to 0 to 100. Wet 30 gives
    // (2^1.8 - 1) / 1000 ≈ 0.00248 s, and wet 100 gives 63 / 1000 = 0.063 s.
    const Depth depths[] = {
        { 0, 0.0, "off" },           { 30, 0.0024822022531844966, "the construction depth" },
        { 100, 0.063, "deepest" },   { 150, 0.063, "limited to 100" },
        { -5, 0.0, "limited to 0" },
    };
    for (const auto& d : depths)
        EXPECT_NEAR(flangerDepthFor(d.wet), d.seconds, 1e-15) << d.why;

    struct Feedback
    {
        int value;
        double feedback;
        const char* why;
    };
    // The feedback is (value limited to 2 to 90, minus 50) / 50. So 40 gives -10 / 50 = -0.2, and
    // 2 gives -48 / 50 = -0.96.
    const Feedback feedbacks[] = {
        { 0, -0.96, "raised to 2" },       { 2, -0.96, "lowest" },
        { 40, -0.2, "construction left" }, { 50, 0.0, "no feedback" },
        { 60, 0.2, "construction right" }, { 90, 0.8, "highest" },
        { 100, 0.8, "lowered to 90" },
    };
    for (const auto& f : feedbacks)
        EXPECT_NEAR(flangerFeedbackFor(f.value), f.feedback, 1e-15) << f.why;

    struct Type
    {
        int type;
        int waveform;
    };
    // Types 1 to 20 choose waveform 0, and each further band of 20 chooses the next waveform. Type
    // 0 gives -1, which setType treats as "keep the current waveform".
    const Type types[] = { { 0, -1 }, { 1, 0 },  { 20, 0 }, { 21, 1 }, { 40, 1 }, { 41, 2 },
                           { 60, 2 }, { 61, 3 }, { 80, 3 }, { 81, 4 }, { 100, 4 } };
    for (const auto& t : types)
        EXPECT_EQ(flangerWaveformFor(t.type), t.waveform) << "flangerType " << t.type;
}

TYPED_TEST(EffectChainTest, FlangerSettersFollowTheParameters)
{
    EffectChain<TypeParam> chain;
    auto& flanger = chain.getFlanger();
    // Construction values: left feedback -0.2 and right feedback 0.2, as for flangerLeft 40 and
    // flangerRight 60.
    EXPECT_DOUBLE_EQ(flanger.getFeedback(false), -0.2);
    EXPECT_DOUBLE_EQ(flanger.getFeedback(true), 0.2);
    // The line length is a quarter second of the construction rate, 96000 / 4 = 24000, as
    // ReferenceFlanger rebuilds it.
    EXPECT_EQ(flanger.getLineLength(), 24000);
    EXPECT_DOUBLE_EQ(flanger.getLfo().getStep(), 0.004);

    flanger.setType(21);
    EXPECT_EQ(flanger.getLfo().getWaveform(), 1);
    flanger.setType(0);
    EXPECT_EQ(flanger.getLfo().getWaveform(), 1) << "flangerType 0 keeps the waveform";
    flanger.setType(20);
    EXPECT_EQ(flanger.getLfo().getWaveform(), 0);

    flanger.setTime(0);
    EXPECT_DOUBLE_EQ(flanger.getLfo().getRate(), 1.0) << "flangerTime is limited to 1 to 100";
    flanger.setTime(250);
    EXPECT_DOUBLE_EQ(flanger.getLfo().getRate(), 100.0);
}

TYPED_TEST(EffectChainTest, DelayTapLengthsFollowTimeTypeAndRate)
{
    struct Case
    {
        int delayTime;
        int delayType;
        double rate;
        int lengthC;
        int lengthD;
        const char* why;
    };
    // The delay in seconds is 50 / delayTime: 10 gives 5 s, and 5 × 96000 / 3 = 160000, / 6 =
    // 80000. At 45 and 44.1 kHz it is 1.111 s × 44100 = 49000, halved to 24500 and quartered to
    // 12250. At 100 and 1 MHz it is 0.5 s, and 500000 / 3 rounds to 166667.
    const Case cases[] = {
        { 10, 0, 96000, 160000, 80000, "5 s over divisors 3 and 6" },
        { 1, 0, 96000, 191999, 191999, "50 s: both capped one below 2 s of the rate" },
        { 0, 0, 96000, 1, 1, "delayTime 0: shortest taps, no division by zero" },
        { 100, 25, 48000, 6000, 3000, "0.5 s over divisors 4 and 8" },
        { 45, 5, 44100, 24500, 12250, "divisors 2 and 4" },
        { 1, 0, 1000000, 767999, 767999, "above 384 kHz the capacity is the line, not 2 s of the rate" },
        { 100, 0, 1000000, 166667, 83333, "short taps at a very high rate are not capped" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        EffectChain<TypeParam> chain;
        chain.setSampleRate(c.rate);
        auto values = allOff();
        values.delayTime = c.delayTime;
        values.delayType = c.delayType;
        applyEffectParameters(values, chain);
        EXPECT_EQ(chain.getDelay().getTapLengthC(), c.lengthC);
        EXPECT_EQ(chain.getDelay().getTapLengthD(), c.lengthD);
        // Whatever the rate and divisors, the capacity never exceeds the fixed storage of the
        // delay line.
        EXPECT_LE(chain.getDelay().getCapacity(), StereoDelay<TypeParam>::lineSize);
    }
}

TYPED_TEST(EffectChainTest, FirstUpdateAppliesEverySetting)
{
    // Values that match what a zero-initialised copy would hold must still be applied.
    EffectChain<TypeParam> chain;
    // A default EffectParameterValues holds 0 everywhere. The chain must apply each value rather
    // than skip values that look unchanged from a zeroed copy.
    EffectParameterValues zeros; // every value 0
    applyEffectParameters(zeros, chain);
    EXPECT_EQ(chain.getFlanger().getDepthSeconds(), 0.0) << "construction depth (wet 30) replaced";
    EXPECT_FALSE(chain.getFlanger().isOn());
    // flangerLeft 0 is raised to 2, so the feedback is -0.96.
    EXPECT_DOUBLE_EQ(chain.getFlanger().getFeedback(false), -0.96);
    EXPECT_DOUBLE_EQ(chain.getFlanger().getLfo().getRate(), 1.0);
    EXPECT_EQ(chain.getDelay().getTapLengthC(), 1) << "delayTime 0 applied";
    // Damping 80 from delayType 0 becomes a coefficient of 1 - 0.8.
    EXPECT_DOUBLE_EQ(chain.getDelay().getDampingCoefficient(), TypeParam(1 - 0.8));
    EXPECT_FALSE(chain.getDelay().isOn());

    // After the playback start settings, the parameters win again.
    chain.applyPlaybackStartSettings();
    EXPECT_EQ(chain.getDelay().getTapLengthD(), 6000);
    auto values = allOff();
    values.delayWet = 7;
    values.delayTime = 10;
    values.delayType = 0;
    values.flangerWet = 2;
    values.flangerRight = 52;
    values.flangerTime = 13;
    applyEffectParameters(values, chain);
    EXPECT_NEAR(chain.getDelay().getWet(), 0.07, 1e-7);
    EXPECT_EQ(chain.getDelay().getTapLengthC(), 160000) << "divisors back to 3 and 6 from the start settings' 4 and 8";
    EXPECT_NEAR(chain.getDelay().getWeightA(), 0.2, 1e-7);
    EXPECT_DOUBLE_EQ(chain.getFlanger().getDepthSeconds(), flangerDepthFor(2));
    // flangerRight 52 gives (52 - 50) / 50 = 0.04.
    EXPECT_DOUBLE_EQ(chain.getFlanger().getFeedback(true), 0.04);
    EXPECT_DOUBLE_EQ(chain.getFlanger().getLfo().getRate(), 13.0);
    EXPECT_EQ(chain.getFlanger().getLfo().getWaveform(), 0) << "type 1 from the start settings, kept by type 0";
}

// ---- Delay ------------------------------------------------------------------------------

TYPED_TEST(EffectChainTest, DelayPassesTheDryAtUnityWithEchoesAtBothTaps)
{
    // 0.5 s at 48 kHz: the d tap (divisor 6) echoes at 4000 samples, the c tap (divisor 3) at
    // 8000, where it meets the d tap's second pass (gain -wet again, through the damping).
    struct Case
    {
        // a and b are the left weights of the c and d taps, and the right side uses 1 - a and 1 -
        // b. k is 1 - damping/100, so damping 80 gives 0.2 and damping 10 gives 0.9.
        int delayType;
        double a, b, k;
        const char* why;
    };
    const Case cases[] = {
        { 0, 0.2, 0.8, 0.2, "uneven weights, heavy damping" },
        { 50, 0.2, 0.8, 0.9, "uneven weights, light damping" },
        { 65, 0.5, 0.5, 0.9, "even weights" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        EffectChain<TypeParam> chain;
        chain.applyPlaybackStartSettings();
        chain.setSampleRate(48000);
        auto values = allOff();
        values.delayWet = 50;
        values.delayTime = 100;
        values.delayType = c.delayType;
        applyEffectParameters(values, chain);
        // delayTime 100 is 0.5 s, or 24000 samples at 48 kHz: 24000 / 6 = 4000 and 24000 / 3 =
        // 8000.
        ASSERT_EQ(chain.getDelay().getTapLengthD(), 4000);
        ASSERT_EQ(chain.getDelay().getTapLengthC(), 8000);

        std::vector<TypeParam> left(8192, 0), right(8192, 0);
        left[0] = right[0] = 1;
        processBlocks(chain, left, right);

        const double wet = 0.5;
        // Float accumulates rounding through the damping filter, so it gets a looser bound than
        // double.
        const double tol = sizeof(TypeParam) == 4 ? 1e-6 : 1e-12;
        for (auto [samples, wa, wb] : { std::tuple { &left, c.a, c.b }, std::tuple { &right, 1 - c.a, 1 - c.b } })
        {
            const auto& s = *samples;
            EXPECT_NEAR(s[0], 1.0, tol) << "dry at unity";
            for (int i = 1; i < 4000; ++i)
                ASSERT_EQ(s[(size_t) i], TypeParam(0)) << "nothing before the first tap, sample " << i;
            EXPECT_NEAR(s[4000], -wet * c.k * wb, tol) << "d tap, inverted";
            // One sample after the echo, the damping's one-pole memory leaves the remaining (1 -
            // k) share times k.
            EXPECT_NEAR(s[4001], -wet * (1 - c.k) * c.k * wb, tol) << "damping smears the echo";
            // At 8000 the c tap's inverted echo adds to the d echo fed through the line a second
            // time, with gain wet² k² wb.
            EXPECT_NEAR(s[8000], -wet * c.k * wa + wet * wet * c.k * c.k * wb, tol)
                << "c tap plus the d tap's second pass";
        }
    }
}

TYPED_TEST(EffectChainTest, DelayWetZeroLeavesTheBlockBitForBit)
{
    // One delayType from each weight band and damping setting, to show that wet 0 bypasses all of
    // them.
    for (int delayType : { 0, 37, 100 })
    {
        SCOPED_TRACE(delayType);
        EffectChain<TypeParam> chain;
        chain.applyPlaybackStartSettings();
        auto values = allOff();
        values.delayType = delayType;
        values.delayTime = 3;
        applyEffectParameters(values, chain);

        std::vector<TypeParam> left(2048), right(2048);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> dist(-1, 1);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = (TypeParam) dist(rng);
            right[i] = (TypeParam) dist(rng);
        }
        // Copies of the input for an exact, bit-for-bit comparison. Any arithmetic at wet 0, even
        // adding 0 × echo, could change the sign of zero or rounding in float.
        const auto leftIn = left, rightIn = right;
        processBlocks(chain, left, right);
        EXPECT_EQ(left, leftIn);
        EXPECT_EQ(right, rightIn);
    }
}

TYPED_TEST(EffectChainTest, ADelayTimeChangeLeavesNoOldEchoes)
{
    // Only the part of the lines in use is cleared on a change; whatever the earlier, longer
    // taps left beyond it must never be heard.
    auto impulseResponse = [](EffectChain<TypeParam>& chain)
    {
        std::vector<TypeParam> left(16384, 0), right(16384, 0);
        left[0] = right[0] = 1;
        processBlocks(chain, left, right);
        return left;
    };
    auto values = allOff();
    values.delayWet = 90;
    values.delayType = 50;

    // The reference: a chain that has only ever had delayTime 50.
    EffectChain<TypeParam> fresh;
    fresh.applyPlaybackStartSettings();
    fresh.setSampleRate(48000);
    values.delayTime = 50;
    applyEffectParameters(values, fresh);
    const auto expected = impulseResponse(fresh);

    EffectChain<TypeParam> swept;
    swept.applyPlaybackStartSettings();
    swept.setSampleRate(48000);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> dist(-1, 1);
    // The sweep visits shorter and longer taps and fills the lines with noise. The longest tap
    // comes from delayTime 1, which is 50 s, capped by the line.
    for (int time : { 1, 100, 7, 50 })
    {
        values.delayTime = time;
        applyEffectParameters(values, swept);
        std::vector<TypeParam> left(96000), right(96000);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = right[i] = (TypeParam) dist(rng);
        // delayTime 50 is applied but no audio is processed afterwards. The impulse is then the
        // first input after the change, as it was for `fresh`.
        if (time != 50)
            processBlocks(swept, left, right);
    }
    EXPECT_EQ(impulseResponse(swept), expected);
}

// ---- Flanger ----------------------------------------------------------------------------

TYPED_TEST(EffectChainTest, FlangerHasNoDryTap)
{
    EffectChain<TypeParam> chain;
    chain.applyPlaybackStartSettings();
    auto values = allOff();
    values.flangerWet = 30;
    values.flangerLeft = 50; // no feedback: one pass through the line
    values.flangerRight = 50;
    applyEffectParameters(values, chain);
    ASSERT_TRUE(chain.getFlanger().isOn());

    std::vector<TypeParam> left(4096, 0), right(4096, 0);
    left[0] = right[0] = 1;
    processBlocks(chain, left, right);

    // The deepest read lies depth × rate samples back. The 2 extra samples allow for the
    // one-sample write offset and for linear interpolation.
    const auto maxDelay = chain.getFlanger().getDepthSeconds() * chain.getSampleRate() + 2;
    for (const auto* s : { &left, &right })
    {
        EXPECT_EQ((*s)[0], TypeParam(0)) << "the input never reaches the output directly";
        double sum = 0;
        size_t first = 0;
        for (size_t i = 0; i < s->size(); ++i)
        {
            // Records the index of the first nonzero output. Index 0 can never count, since the
            // test above demands it be 0.
            if (first == 0 && (*s)[i] != 0)
                first = i;
            sum += (double) (*s)[i];
        }
        EXPECT_GE(first, 1u);
        EXPECT_LE((double) first, maxDelay) << "the echo lies within the modulation depth";
        // Linear interpolation splits the impulse between neighbouring taps without changing its
        // sum. The 0.05 margin allows for the modulation moving during the read.
        EXPECT_NEAR(sum, 1.0, 0.05) << "the impulse comes out once, interpolated";
    }
}

namespace
{
/** The flanger's depth in seconds for a wet value, as its parameter mapping states it. */
double depthFor(int wet)
{
    // The same formula as the depth column of FlangerMappings, written out so the reference does
    // not depend on the code it checks.
    return (std::pow(2.0, 6.0 * wet / 100.0) - 1.0) / 1000.0;
}

/** Processes n samples of both sides in one block. */
template <typename T>
void flangeBlock(Flanger<T>& flanger, std::vector<T>& left, std::vector<T>& right)
{
    flanger.process(left.data(), right.data(), (int) left.size());
}

/** A flanger whose modulation is held at 0 (depth 0) from the third block on: both the
    construction's modulation and its glide have left the line by then. */
template <typename T>
void settleWithoutModulation(Flanger<T>& flanger, int block)
{
    // Wet 0 means depth 0. The two silent blocks let the per-block glide from the old depth reach
    // 0 and flush what was written under the old modulation.
    flanger.setWet(0);
    for (int b = 0; b < 2; ++b)
    {
        std::vector<T> l((size_t) block, 0), r((size_t) block, 0);
        flangeBlock(flanger, l, r);
    }
}

/** The flanger as the effect chain's description states it, in double precision, with
    every LFO amplitude drawn as 0.65: built at 96 kHz, 512 samples, depth of 30, rate 45
    and one LFO tick, then set to the case's rate, block, depth, feedback and LFO rate. */
struct ReferenceFlanger
{
    struct Side
    {
        // 100000 entries hold the longest line allowed, 99999, computed in the constructor.
        std::vector<double> line = std::vector<double>(100000, 0.0);
        double feedback = 0;
        double phase = 0;
        double previous = 0, current = 0;
        int w = 0;
    };

    // Reproduces the flanger's state in its construction order. First it takes one LFO tick at the
    // construction step and depth; then the case's settings replace those values. The starting
    // `previous` and `current` values therefore match those of the real flanger.
    ReferenceFlanger(double rate, int block, int wet, int leftValue, int rightValue, int time)
        : sampleRate(rate), blockSize(block)
    {
        left.phase = 0.0;
        right.phase = 0.5;
        // 512 × 45 / (60 × 96000) = 0.004, the construction step checked in StereoLfo.
        step = 512.0 * 45.0 / (60.0 * 96000.0);
        // Depth 30 at 96 kHz, in samples, is the modulation that the first processed block glides
        // away from.
        tick(depthFor(30) * 96000.0);
        // A quarter second of the rate, capped at 99999. At 192 kHz this gives 48000.
        lineLength = std::min((int) std::lround(rate / 4.0), 99999);
        // The same capped step as StereoLfo computes for the case's block and time.
        step = std::min(block * (double) time / (60.0 * rate), 0.49);
        depth = depthFor(wet);
        auto feedback = [](int v) { return (std::min(std::max(v, 2), 90) - 50) / 50.0; };
        left.feedback = feedback(leftValue);
        right.feedback = feedback(rightValue);
    }

    void tick(double samplesPerUnit)
    {
        for (auto* s : { &left, &right })
        {
            // Amplitude 0.65 matches every draw being 0.5 from ScriptedRandom { 0.5 }, since 0.3 +
            // 0.7 × 0.5 = 0.65.
            const double value = 0.65 * std::cos(2.0 * pi * s->phase);
            s->phase += step;
            // The phase wraps only when it rises strictly above 1.0. A phase of exactly 1.0 stays
            // for one tick, so the reference keeps this same test.
            if (s->phase > 1.0)
                s->phase -= 1.0;
            s->previous = s->current;
            // Maps the LFO output from -0.65..0.65 into 0..samplesPerUnit, and keeps the previous
            // value so each block can glide between the two.
            s->current = (value + 1.0) / 2.0 * samplesPerUnit;
        }
    }

    void process(std::vector<double>& l, std::vector<double>& r)
    {
        // One tick per block, before any sample. The block reads from `previous` toward the newly
        // ticked `current`.
        tick(depth * sampleRate);
        const int n = (int) l.size();
        for (auto [side, samples] : { std::pair { &left, &l }, std::pair { &right, &r } })
        {
            const int L = lineLength;
            for (int k = 0; k < n; ++k)
            {
                // The write index advances before the read, so w always holds the slot about to be
                // overwritten.
                side->w = side->w + 1 == L ? 0 : side->w + 1;
                // The delay moves linearly from `previous` at k = 0 toward `current` at k = n. It
                // never exceeds depth × rate ≤ 0.063 × rate, which is less than L = rate / 4.
                // Adding 2L therefore keeps p positive for the modulo.
                const double p = side->w - (side->previous * (n - k) + side->current * k) / n + 2.0 * L;
                const double f = p - std::floor(p);
                const int i = (int) p % L;
                const int j = (i + L - 1) % L;
                // The fraction weighs slot i, and the remainder weighs the older slot j. With zero
                // delay, p = w and f = 0, so the output is line[w - 1]: exactly one sample of
                // delay.
                const double out = f * side->line[(size_t) i] + (1.0 - f) * side->line[(size_t) j];
                // The input is stored only after reading, plus the output times feedback. An
                // impulse therefore returns as 1, fb, fb², … from the next sample on, which the
                // feedback test relies on.
                side->line[(size_t) side->w] = out * side->feedback + (*samples)[(size_t) k];
                (*samples)[(size_t) k] = out;
            }
        }
    }

    double sampleRate;
    int blockSize;
    int lineLength = 24000;
    double step = 0, depth = 0;
    Side left, right;
};
} // namespace

TEST(Flanger, FeedbackSignAndAmountShapeTheEchoes)
{
    // Without modulation the line delays by one sample, so an impulse comes back as
    // 1, fb, fb^2, ... with each side's own feedback.
    struct Case
    {
        int left, right;
        double leftFeedback, rightFeedback;
        const char* why;
    };
    const Case cases[] = {
        { 2, 90, -0.96, 0.8, "the extremes: -0.96 left, 0.8 right" },
        { 0, 100, -0.96, 0.8, "values beyond are limited to 2 and 90" },
        { 20, 70, -0.6, 0.4, "below 50 inverts, above 50 keeps the sign" },
        { 50, 50, 0.0, 0.0, "50 is a single echo" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Every amplitude draw is 0.5. Without modulation the amplitude does not matter, but the
        // source must not run dry.
        ScriptedRandom random { 0.5 };
        Flanger<double> flanger(random);
        flanger.setSampleRate(48000);
        flanger.setBlockSize(64);
        flanger.setLeft(c.left);
        flanger.setRight(c.right);
        settleWithoutModulation(flanger, 64);
        std::vector<double> l(64, 0.0), r(64, 0.0);
        l[0] = r[0] = 1.0;
        flangeBlock(flanger, l, r);
        // The input is written after the read, so nothing of the impulse can leave in its own
        // sample.
        EXPECT_EQ(l[0], 0.0);
        for (int k = 1; k < 6; ++k)
        {
            // Sample k has passed the line k times and the feedback k - 1 times.
            EXPECT_NEAR(l[(size_t) k], std::pow(c.leftFeedback, k - 1), 1e-12) << k;
            EXPECT_NEAR(r[(size_t) k], std::pow(c.rightFeedback, k - 1), 1e-12) << k;
        }
    }
}

TEST(Flanger, ReadsBetweenTwoSamplesByTheFractionOfTheDelay)
{
    // An LFO waveform outside 0 to 4 holds the output at 0.5, so the delay is a constant
    // 0.5 x depth x rate samples: an impulse comes out at its two neighbouring whole
    // delays, the later tap weighted by the fraction and the earlier one by the rest.
    struct Case
    {
        double rate;
        int wet;
        const char* why;
    };
    const Case cases[] = {
        { 48000, 30, "48 kHz, depth of 30" },
        { 44100, 45, "44.1 kHz, depth of 45" },
        { 192000, 20, "192 kHz: the delay in samples follows the rate" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ScriptedRandom random { 0.5 };
        Flanger<double> flanger(random);
        flanger.setSampleRate(c.rate);
        flanger.setBlockSize(4096);
        flanger.setLeft(50);
        flanger.setRight(50);
        // Waveform 7 gives shape 0, so the LFO output sits at (0 + 1) / 2 = 0.5 of the depth on
        // both sides.
        flanger.getLfo().setWaveform(7);
        flanger.setWet(c.wet);
        std::vector<double> silence(4096, 0.0), silence2(4096, 0.0);
        // This block absorbs the glide from the construction's modulation. From the next block on,
        // previous and current are both the constant delay.
        flangeBlock(flanger, silence, silence2); // glides from the construction's modulation
        std::vector<double> l(4096, 0.0), r(4096, 0.0);
        l[0] = r[0] = 1.0;
        flangeBlock(flanger, l, r);

        // The read position w - d has the fraction f = 1 - frac(d): the impulse is the later
        // tap (weight f) at sample ceil(d) and the earlier tap (weight 1 - f) one sample on.
        const double delay = 0.5 * depthFor(c.wet) * c.rate;
        // For 48 kHz and wet 30 the delay is 0.5 × 0.0024822 × 48000 ≈ 59.57 samples. The first
        // tap is 60, with weight f ≈ 0.427, and tap 61 gets ≈ 0.573.
        const auto first = (size_t) std::floor(delay) + 1;
        const double f = 1.0 - (delay - std::floor(delay));
        // Near 0.5 the two weights would be almost equal, and a swap between them would pass
        // unnoticed.
        ASSERT_GT(std::abs(f - 0.5), 0.02) << "the two weights must differ to tell them apart";
        for (const auto* s : { &l, &r })
        {
            EXPECT_NEAR((*s)[first], f, 1e-9);
            EXPECT_NEAR((*s)[first + 1], 1.0 - f, 1e-9);
            double rest = 0.0;
            for (size_t k = 0; k < s->size(); ++k)
                if (k != first && k != first + 1)
                    rest += std::abs((*s)[k]);
            // Exactly zero elsewhere: with a constant delay, linear interpolation touches only the
            // two neighbouring taps.
            EXPECT_EQ(rest, 0.0);
        }
    }
}

TEST(Flanger, FollowsTheModulationGlidingAcrossEachBlockWithOneLfoTickPerBlock)
{
    // Sample by sample against the description, over many blocks and several LFO cycles.
    struct Case
    {
        double rate;
        int block;
        int wet, left, right, time;
        const char* why;
    };
    const Case cases[] = {
        { 48000, 512, 60, 2, 90, 100, "deep and fast with strong feedback" },
        { 44100, 64, 80, 30, 75, 40, "short blocks at 44.1 kHz" },
        { 96000, 1500, 100, 45, 55, 77, "long blocks at the deepest setting" },
        { 192000, 256, 45, 10, 60, 100, "192 kHz: line and modulation follow the rate" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ScriptedRandom random { 0.5 };
        Flanger<double> flanger(random);
        flanger.setSampleRate(c.rate);
        flanger.setBlockSize(c.block);
        flanger.setWet(c.wet);
        flanger.setLeft(c.left);
        flanger.setRight(c.right);
        flanger.setTime(c.time);
        flanger.setType(1);
        // Checks the line length rule independently, because the reference uses the same formula
        // for its wrap.
        EXPECT_EQ(flanger.getLineLength(), std::min((int) std::lround(c.rate / 4.0), 99999));
        ReferenceFlanger reference(c.rate, c.block, c.wet, c.left, c.right, c.time);

        std::mt19937 rng(5);
        std::uniform_real_distribution<double> dist(-1, 1);
        // This is enough blocks for 1.2 LFO cycles plus two, so phase wraps are included. The
        // first case has step 512 × 100 / (60 × 48000) ≈ 0.0178, so it runs ceil(67.5) + 2 = 70
        // blocks.
        const int blocks = (int) std::ceil(1.2 / std::min(c.block * (double) c.time / (60.0 * c.rate), 0.49)) + 2;
        double worst = 0.0;
        for (int b = 0; b < blocks; ++b)
        {
            std::vector<double> l((size_t) c.block), r((size_t) c.block);
            for (size_t k = 0; k < l.size(); ++k)
            {
                l[k] = dist(rng);
                r[k] = dist(rng);
            }
            auto expectedLeft = l, expectedRight = r;
            flangeBlock(flanger, l, r);
            reference.process(expectedLeft, expectedRight);
            for (size_t k = 0; k < l.size(); ++k)
                worst = std::max({ worst, std::abs(l[k] - expectedLeft[k]), std::abs(r[k] - expectedRight[k]) });
        }
        // The reference follows the same order of operations in double. Only rounding separates
        // them, far below 1e-9.
        EXPECT_LT(worst, 1e-9);
    }
}

// ---- Rate and block changes -------------------------------------------------------------

TYPED_TEST(EffectChainTest, RateAndBlockChangesBetweenBlocksStayInsideTheLines)
{
    // The flanger's write index runs past a quarter second at 384 kHz and must wrap when the
    // line shrinks; above 384 kHz the delay's taps must stay inside their lines; a modulation
    // from a high rate must not reach before the start of a shorter line.
    EffectChain<TypeParam> chain;
    chain.applyPlaybackStartSettings();
    auto values = allOff();
    // Both effects are fully active with strong, opposite feedback and the fastest LFO, so any
    // read outside a line would show up as non-finite output.
    values.delayWet = 60;
    values.delayTime = 1;
    values.flangerWet = 100;
    values.flangerLeft = 90;
    values.flangerRight = 2;
    values.flangerTime = 100;
    applyEffectParameters(values, chain);

    struct Step
    {
        double rate;
        int block;
        int samples;
    };
    // Samples are whole multiples of each block, so processBlocks covers all of them. For example,
    // 790528 = 193 × 4096 at 1 MHz. The order shrinks from 384 kHz to 8 kHz and back, and goes to
    // one-sample blocks.
    const Step steps[] = {
        { 384000, 1024, 40960 },   { 8000, 4096, 65536 }, { 384000, 333, 33300 }, { 22050, 1, 300 },
        { 1000000, 4096, 790528 }, { 44100, 64, 4096 },   { 96000, 512, 4096 },
    };
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> dist(-0.5, 0.5);
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.rate);
        chain.setSampleRate(s.rate);
        chain.setBlockSize(s.block);
        // Even at 1 MHz the flanger's line stays within its fixed maximum.
        EXPECT_LE(chain.getFlanger().getLineLength(), Flanger<TypeParam>::maxLineLength);
        std::vector<TypeParam> left((size_t) s.samples), right((size_t) s.samples);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = (TypeParam) dist(rng);
            right[i] = (TypeParam) dist(rng);
        }
        processBlocks(chain, left, right);
        for (size_t i = 0; i < left.size(); ++i)
            ASSERT_TRUE(std::isfinite((double) left[i]) && std::isfinite((double) right[i])) << i;
    }
}

TEST(EffectChain, RandomDrawsComeFromTheChainsOwnSource)
{
    // Two chains given the same sequence draw the same amplitudes, whatever the C generator does.
    EffectChain<float> a(std::make_unique<ScriptedRandom>(std::initializer_list<double> { 0.1, 0.9 }));
    // Reseeding the C generator between the two constructions would make draws from rand() differ.
    // Equal results show that each chain draws only from its own source.
    std::srand(1234);
    EffectChain<double> b(std::make_unique<ScriptedRandom>(std::initializer_list<double> { 0.1, 0.9 }));
    for (bool side : { false, true })
    {
        EXPECT_DOUBLE_EQ(a.getFlanger().getLfo().getStartAmplitude(side),
                         b.getFlanger().getLfo().getStartAmplitude(side));
        EXPECT_DOUBLE_EQ(a.getFlanger().getLfo().getEndAmplitude(side), b.getFlanger().getLfo().getEndAmplitude(side));
    }
    // The first scripted draw, 0.1, gives the left start amplitude 0.3 + 0.7 × 0.1 = 0.37.
    EXPECT_DOUBLE_EQ(a.getFlanger().getLfo().getStartAmplitude(false), 0.3 + 0.7 * 0.1);
}

// ---- Compressor section -----------------------------------------------------------------

namespace
{
template <typename T>
juce::AudioBuffer<T> sineBuffer(int channels, int samples, double hz, double amplitude, double rate = 48000)
{
    juce::AudioBuffer<T> buffer(channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample(ch, i, (T) (amplitude * std::sin(2.0 * pi * hz * i / rate + ch)));
    return buffer;
}

template <typename T>
double channelRmsDb(const juce::AudioBuffer<T>& buffer, int ch, int from)
{
    std::vector<T> v(buffer.getReadPointer(ch), buffer.getReadPointer(ch) + buffer.getNumSamples());
    return rmsDb(v, (size_t) from);
}

template <typename T>
void processInBlocks(CompressorSection<T>& section, juce::AudioBuffer<T>& buffer, int block, int compWet)
{
    for (int start = 0; start < buffer.getNumSamples(); start += block)
    {
        // This JUCE AudioBuffer constructor refers to the existing channel pointers at an offset,
        // so processing writes into `buffer` itself. The last piece may be shorter than `block`.
        juce::AudioBuffer<T> view(buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                  std::min(block, buffer.getNumSamples() - start));
        section.process(view, compWet);
    }
}
} // namespace

TYPED_TEST(EffectChainTest, CompressorSectionSqueezesOnlyTheLowBand)
{
    struct Run
    {
        double hz;
        int compWet;
        double lowestDrop, highestDrop;
        const char* why;
    };
    // Drops are in dB. The low sine at full scale sits about 27 dB over the -30 dB threshold at
    // the RMS level. The 8 kHz run allows ±0.5 dB for the crossover's effect on the summed bands.
    const Run runs[] = {
        { 100, 13, 20.0, 100.0, "a loud low sine at ratio 100 is held near the threshold" },
        { 100, 2, 3.0, 30.0, "ratio 2 reduces less" },
        { 8000, 13, -0.5, 0.5, "a high sine passes the high band and the crossover's sum unchanged" },
    };
    for (const auto& r : runs)
    {
        SCOPED_TRACE(r.why);
        CompressorSection<TypeParam> section;
        // 48 kHz, blocks of up to 512 samples, and two channels, matching the block size used by
        // processInBlocks below.
        section.prepare(48000, 512, 2);
        section.setParameters(r.compWet, -30);
        auto buffer = sineBuffer<TypeParam>(2, 48000, r.hz, 1.0);
        // The level is measured over the last quarter second, from 36000 of 48000, after the
        // compressor's gain has settled.
        const auto before = channelRmsDb(buffer, 0, 36000);
        processInBlocks(section, buffer, 512, r.compWet);
        const auto drop = before - channelRmsDb(buffer, 0, 36000);
        EXPECT_GE(drop, r.lowestDrop);
        EXPECT_LE(drop, r.highestDrop);
    }
}

TYPED_TEST(EffectChainTest, CompressorSectionAtCompWetZeroLeavesTheBlockBitForBit)
{
    CompressorSection<TypeParam> section;
    section.prepare(48000, 512, 2);
    // compWet 0 maps to ratio 1. Even with a threshold low enough for the sine to exceed it, the
    // block must stay identical.
    section.setParameters(0, -60);
    auto buffer = sineBuffer<TypeParam>(2, 512, 100, 1.0);
    juce::AudioBuffer<TypeParam> copy;
    copy.makeCopyOf(buffer);
    section.process(buffer, 0);
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ(std::memcmp(buffer.getReadPointer(ch), copy.getReadPointer(ch), 512 * sizeof(TypeParam)), 0);
}

TYPED_TEST(EffectChainTest, CompressorSectionTouchesOnlyPreparedChannelsAndAnyBlockLength)
{
    // Prepared for 2 channels and 512 samples: a 4-channel block of 2048 samples is processed
    // in pieces on its first two channels, exactly as four blocks of 512 would be.
    CompressorSection<TypeParam> whole, pieces;
    for (auto* s : { &whole, &pieces })
    {
        s->prepare(48000, 512, 2);
        s->setParameters(13, -30);
    }
    auto wide = sineBuffer<TypeParam>(4, 2048, 150, 0.9);
    // The expected result: two channels only, processed in 512-sample pieces by a second section
    // in an identical state.
    auto reference = sineBuffer<TypeParam>(2, 2048, 150, 0.9);
    juce::AudioBuffer<TypeParam> untouched;
    untouched.makeCopyOf(wide);

    // One call covers 2048 samples, four times the prepared block. It must match the piecewise run
    // exactly, not just approximately.
    whole.process(wide, 13);
    processInBlocks(pieces, reference, 512, 13);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 2048; ++i)
            ASSERT_EQ(wide.getSample(ch, i), reference.getSample(ch, i)) << ch << " " << i;
    for (int ch = 2; ch < 4; ++ch)
        EXPECT_EQ(std::memcmp(wide.getReadPointer(ch), untouched.getReadPointer(ch), 2048 * sizeof(TypeParam)), 0)
            << "channel " << ch << " was not prepared";
}

TEST(EffectParameters, CompressorSettingsReachBothPrecisions)
{
    EffectChain<float> floatChain;
    EffectChain<double> doubleChain;
    CompressorSection<float> floatSection;
    CompressorSection<double> doubleSection;
    auto values = allOff();
    values.compWet = 13;
    values.compThresh = -12;
    values.delayWet = 20;
    // One call writes the same values into both chains and both compressor sections.
    applyEffectParameters(values, floatChain, doubleChain, floatSection, doubleSection);
    EXPECT_EQ(floatSection.getRatio(), 100.0);
    EXPECT_EQ(doubleSection.getRatio(), 100.0);
    // The threshold is passed through as given, in dB.
    EXPECT_EQ(doubleSection.getThreshold(), -12.0);
    EXPECT_TRUE(floatChain.getDelay().isOn());
    EXPECT_TRUE(doubleChain.getDelay().isOn());

    floatSection.prepare(48000, 256, 2);
    // After prepare, the section is back at ratio 1, so parameters must be applied again after
    // each preparation.
    EXPECT_EQ(floatSection.getRatio(), 1.0) << "preparation resets the ratio until the parameters are applied again";
}
