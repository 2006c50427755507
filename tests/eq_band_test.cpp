// The nine fixed EQ bands: their gain encoding, the range and gain changes preparation makes,
// and that each band's designs apply the band's own gain.
#include "dsp/EffectChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Pi to double precision, used only to build the test sine in ACutBandCutsBeforePreparation.
constexpr double pi = 3.14159265358979323846;

// An empty typed fixture, so each TYPED_TEST below runs once with float samples and once with
// double samples.
template <typename T>
class EqBandTest : public ::testing::Test
{
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(EqBandTest, SampleTypes);

// Level in dB at hz. response takes the frequency as a fraction of the sample rate, so 48000 Hz at
// 96000 is 0.5 (Nyquist), and a magnitude of 1 gives 0 dB.
double dbAt(const Dsp::Filter& filter, double hz, double sampleRate)
{
    return 20.0 * std::log10(std::abs(filter.response(hz / sampleRate)));
}
} // namespace

TYPED_TEST(EqBandTest, TheNineBandsHaveTheirFixedCodes)
{
    struct Row
    {
        int type;
        int code;
        double gain;
        double frequency;
        const char* why;
    };
    // One row per band, in band order. The code is the gain times 2.5, truncated towards 0: 15 dB
    // gives 37.5 and is kept as 37, and -11 dB gives -27.5 and is kept as -27. The gain column
    // holds the asked gain, not the gain the code would give back.
    const Row rows[] = {
        { 5, 37, 15.0, 228.125, "low shelf; 37.5 truncates" },
        { 7, 28, 11.5, 215.8333, "28.75 truncates" },
        { 7, 2, 1.0, 400.0, "small enough to be skipped even before preparation" },
        { 7, 2, 1.0, 800.0, "small enough to be skipped even before preparation" },
        { 7, 15, 6.0, 1000.0, "exact" },
        { 7, -27, -11.0, 1268.75, "a cut truncates towards 0" },
        { 7, 7, 3.0, 2000.0, "7.5 truncates" },
        { 7, 35, 14.0, 3391.0, "exact" },
        { 6, 5, 2.0, 2242.0, "high shelf" },
    };
    EffectChain<TypeParam> chain;
    for (int i = 0; i < 9; ++i)
    {
        // Failures carry the 1-based band number, matching the band numbers in the why strings.
        SCOPED_TRACE(i + 1);
        const auto& band = chain.getEqBand(i);
        EXPECT_EQ(band.getType(), rows[i].type);
        EXPECT_EQ(band.getGainCode(), rows[i].code) << rows[i].why;
        // Stops this band's checks before the designs are dereferenced if it has none.
        ASSERT_TRUE(band.hasDesigns());
        // The boost design carries the size of the gain, the cut design its negation.
        EXPECT_NEAR(dbAt(*band.getDesignA(),
                         rows[i].type == 5 ? 0.0 : (rows[i].type == 6 ? 48000.0 : rows[i].frequency), 96000),
                    std::abs(rows[i].gain), 0.1);
        // Each band is probed where its response is pinned: DC for type 5, Nyquist (48000 at
        // 96000) for type 6, and the centre frequency otherwise. Design A must give +|gain| and
        // design B -|gain|, whatever the band's own sign, so band 6 has +11 dB in A and -11 dB in
        // B.
        EXPECT_NEAR(dbAt(*band.getDesignB(),
                         rows[i].type == 5 ? 0.0 : (rows[i].type == 6 ? 48000.0 : rows[i].frequency), 96000),
                    -std::abs(rows[i].gain), 0.1);
    }
}

TYPED_TEST(EqBandTest, SetupMovesSmallGainsOutToTheMinimumMagnitude)
{
    struct Case
    {
        double gain;
        int minimum;
        double expectedGain;
        int expectedCode;
        const char* why;
    };
    // A gain whose size is below the minimum moves out to plus or minus the minimum, with 0 taken
    // as positive. The code then comes from the moved gain: 0.5 becomes 1.0, and 1.0 × 2.5 is kept
    // as 2. With minimum 4, 3.0 becomes 4.0, and 4.0 × 2.5 gives code 10.
    const Case cases[] = {
        { 0.5, 1, 1.0, 2, "0.5 dB becomes 1 dB" },
        { 0.0, 1, 1.0, 2, "0 counts as positive" },
        { -0.5, 1, -1.0, -2, "a small cut becomes the minimum cut" },
        { -1.0, 1, -1.0, -2, "the minimum itself stays" },
        { 3.0, 4, 4.0, 10, "a larger minimum" },
        { 1.2, 1, 1.2, 3, "outside the minimum stays" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        EqBand<TypeParam> band;
        band.setup(EqBand<TypeParam>::bandShelf, 4, c.minimum, 1000.0, 0.3, c.gain);
        EXPECT_DOUBLE_EQ(band.getGain(), c.expectedGain);
        EXPECT_EQ(band.getGainCode(), c.expectedCode);
    }

    EqBand<TypeParam> none;
    // Type 3 is not a shelf type, so even a 6 dB gain gives no designs and the band is not
    // audible.
    none.setup(3, 4, 1, 1000.0, 0.3, 6.0);
    EXPECT_FALSE(none.hasDesigns()) << "only the three shelf types have designs";
    EXPECT_FALSE(none.isAudible());
}

TYPED_TEST(EqBandTest, ACutBandCutsBeforePreparation)
{
    // Band 6 asks for -11 dB; the design chosen for a negative gain must cut, not boost.
    EffectChain<TypeParam> chain;
    auto& band = chain.getEqBand(5);
    const int n = 512;
    // 48 blocks of 512 samples at 96 kHz of a sine at band 6's centre. process takes only a start
    // pointer, so the loop steps through the buffer one 512-sample block at a time.
    std::vector<TypeParam> x(48 * (size_t) n);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (TypeParam) (0.1 * std::sin(2.0 * pi * 1268.75 * (double) i / 96000.0));
    for (size_t start = 0; start < x.size(); start += n)
        band.process(x.data() + start);
    double sum = 0;
    for (size_t i = x.size() / 2; i < x.size(); ++i)
        sum += (double) x[i] * (double) x[i];
    // RMS of the second half, after the filter has settled, against the RMS of a 0.1 amplitude
    // sine (0.1/√2), in dB.
    const auto db = 20.0 * std::log10(std::sqrt(sum / (double) (x.size() / 2)) / (0.1 / std::sqrt(2.0)));
    EXPECT_NEAR(db, -11.0, 0.2);
}

TYPED_TEST(EqBandTest, RangeAndGainChangesFeedTheDesignChosenByTheSign)
{
    EffectChain<TypeParam> chain;
    auto& low = chain.getEqBand(0); // code 37, minimum 1
    auto& cut = chain.getEqBand(5); // code -27, minimum 1

    low.setRange(24.0f);
    // The gain is the code times range/50: 37 × 24 / 50 = 17.76 dB. At the default 2.5 steps per
    // dB the range would be 20.
    EXPECT_NEAR(low.getGain(), 37 * 24.0 / 50.0, 1e-9) << "the code keeps its steps; the range scales them";
    EXPECT_NEAR(dbAt(*low.getDesignA(), 0.0, 96000), 17.76, 0.1);

    cut.setRange(24.0f);
    EXPECT_NEAR(cut.getGain(), -27 * 24.0 / 50.0, 1e-9);
    // -27 × 24 / 50 = -12.96 dB, checked on design B, the cut design, which a negative gain
    // selects.
    EXPECT_NEAR(dbAt(*cut.getDesignB(), 1268.75, 96000), -12.96, 0.1);

    low.setGainCode(0);
    EXPECT_EQ(low.getGainCode(), 0);
    // Here code 0 maps to the minimum cut, -1 dB, while setup turns a gain of 0 into +1 dB. The
    // code itself stays 0, and the band reports itself inaudible.
    EXPECT_DOUBLE_EQ(low.getGain(), -1.0) << "0 is moved out to the minimum cut";
    EXPECT_NEAR(dbAt(*low.getDesignB(), 0.0, 96000), -1.0, 0.1);
    EXPECT_FALSE(low.isAudible());
}

TYPED_TEST(EqBandTest, AfterThePlaybackStartSettingsTheSectionLeavesTheAudioAlone)
{
    EffectChain<TypeParam> chain;
    // These settings zero every band's code. The section then must not process at all, leaving
    // both channels bit-identical to their copies.
    chain.applyPlaybackStartSettings();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(chain.getEqBand(i).getGainCode(), 0) << "band " << i + 1;

    std::vector<TypeParam> left(512), right(512);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = (TypeParam) std::sin(0.01 * (double) i);
        right[i] = (TypeParam) std::cos(0.03 * (double) i);
    }
    const auto leftIn = left, rightIn = right;
    chain.setBlockSize(512);
    chain.setChannels(left.data(), right.data());
    chain.processEqSection();
    EXPECT_FALSE(chain.wasProcessed());
    EXPECT_EQ(left, leftIn);
    EXPECT_EQ(right, rightIn) << "the right channel keeps its own signal";
}

TYPED_TEST(EqBandTest, BeforePreparationTheSectionFiltersTheLeftIntoBothChannels)
{
    EffectChain<TypeParam> chain;
    // No setBlockSize or setSampleRate call first. The left channel holds an impulse, the right a
    // constant 0.5 that must be overwritten by the filtered left.
    std::vector<TypeParam> left(512, TypeParam(0)), right(512, TypeParam(0.5));
    left[0] = 1;
    chain.setChannels(left.data(), right.data());
    chain.processEqSection();
    EXPECT_TRUE(chain.wasProcessed());
    EXPECT_EQ(right, left);
    EXPECT_NE(left[0], TypeParam(1)) << "the audible bands filtered the left channel";
}

TYPED_TEST(EqBandTest, RateAndBlockChangesReachEveryBand)
{
    EffectChain<TypeParam> chain;
    chain.setSampleRate(44100.0);
    chain.setBlockSize(128);
    const auto& band = chain.getEqBand(7);
    // Slot 0 of a design's parameter array is its sample rate, so both designs of band 8 must have
    // taken the new rate.
    EXPECT_EQ(band.getDesignA()->getParams()[0], 44100.0);
    EXPECT_EQ(band.getDesignB()->getParams()[0], 44100.0);
    EXPECT_NEAR(dbAt(*band.getDesignA(), 3391.0, 44100), 14.0, 0.1) << "the design is recomputed for the rate";

    // The band filters only its block size: samples beyond it stay untouched.
    std::vector<TypeParam> x(256, TypeParam(0.25));
    // After setBlockSize(128), band 1 filters x[0] to x[127] only, so x[127] changes and x[128]
    // keeps 0.25.
    chain.getEqBand(0).process(x.data());
    EXPECT_NE(x[127], TypeParam(0.25));
    EXPECT_EQ(x[128], TypeParam(0.25));
}
