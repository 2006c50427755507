// The filter-design kit: Chebyshev type I shelves must have the asked gain where the
// response is pinned (DC, Nyquist, band centre), the equal ripple of their kind, and
// parameter lookups that refuse indices a design does not have.
#include "filterkit/Dsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Pi to double precision, used only to build the test sine in the float and double processing
// test.
constexpr double pi = 3.14159265358979323846;

using LowShelf = Dsp::FilterDesign<Dsp::ChebyshevI::Design::LowShelf<10>, 1, Dsp::DirectFormII>;
using HighShelf = Dsp::FilterDesign<Dsp::ChebyshevI::Design::HighShelf<10>, 1, Dsp::DirectFormII>;
using BandShelf = Dsp::FilterDesign<Dsp::ChebyshevI::Design::BandShelf<10>, 1, Dsp::DirectFormII>;

// Level in dB at hz. response takes the frequency as a fraction of the sample rate, so 0.5 ×
// sampleRate probes Nyquist.
double gainDbAt(const Dsp::Filter& filter, double hz, double sampleRate)
{
    return 20.0 * std::log10(std::abs(filter.response(hz / sampleRate)));
}

// Makes one of the three order-10 Chebyshev shelf designs by kind. nullptr is reached only for a
// value outside the three enumerators.
std::unique_ptr<Dsp::Filter> makeFilter(Dsp::Kind kind)
{
    switch (kind)
    {
        case Dsp::Kind::lowShelf:
            return std::make_unique<LowShelf>();
        case Dsp::Kind::highShelf:
            return std::make_unique<HighShelf>();
        case Dsp::Kind::bandShelf:
            return std::make_unique<BandShelf>();
    }
    return nullptr;
}

/** Sets a design through its parameter array, as the EQ bands do. */
void design(Dsp::Filter& filter, double fs, int order, double fc, double bw, double gain, double ripple)
{
    Dsp::Params p;
    p[0] = fs;
    p[1] = order;
    p[2] = fc;
    // The parameter slots are rate, order and frequency, then gain and ripple for low and high
    // shelves. The band shelf puts its bandwidth in slot 3, moving gain and ripple to slots 4 and
    // 5, and bw is unused for the other two kinds. The single setParams call redesigns from all
    // slots at once.
    if (filter.getKind() == Dsp::Kind::bandShelf)
    {
        p[3] = bw;
        p[4] = gain;
        p[5] = ripple;
    }
    else
    {
        p[3] = gain;
        p[4] = ripple;
    }
    filter.setParams(p);
}

struct ShelfCase
{
    Dsp::Kind kind;
    double sampleRate;
    int order;
    // bandwidth is 0 and unused for low and high shelves; frequency is the cutoff for those and
    // the band centre for band shelves.
    double frequency, bandwidth, gain, ripple;
    const char* why;
};

// Cases span rates from 8 kHz to 384 kHz, orders 1 to 10, and gains from -24 to 24 dB, with band
// edges near or past Nyquist.
const ShelfCase shelfCases[] = {
    { Dsp::Kind::lowShelf, 96000, 8, 228.125, 0, 15, 0.9583, "band 1 of the EQ: even order, ripple beyond the gain" },
    { Dsp::Kind::lowShelf, 96000, 9, 228.125, 0, -11, 0.9583, "odd order cut: DC is the ripple extreme" },
    { Dsp::Kind::lowShelf, 44100, 1, 1000, 0, 6, 1, "first order: a single real section" },
    { Dsp::Kind::lowShelf, 8000, 10, 3000, 0, 24, 2, "maximum order near Nyquist at a low rate" },
    { Dsp::Kind::highShelf, 96000, 4, 2242, 0, 2, 1, "band 9 of the EQ" },
    { Dsp::Kind::highShelf, 96000, 5, 2242, 0, -24, 1, "odd-order cut" },
    { Dsp::Kind::highShelf, 384000, 10, 50, 0, 12, 0.5, "very low cutoff at the highest rate" },
    { Dsp::Kind::bandShelf, 96000, 8, 215.8333, 327.9, 11.5, 0.3279, "band 2: narrow band near DC" },
    { Dsp::Kind::bandShelf, 96000, 9, 1268.75, 700, -11, 0.7, "band 6: order 9 of a maximum of 10" },
    { Dsp::Kind::bandShelf, 96000, 2, 3391, 3579, 14, 3.579, "band 8: band wider than its centre frequency" },
    { Dsp::Kind::bandShelf, 96000, 8, 400, 200, 1, 0.2, "band 3: a gain of only 1 dB" },
    { Dsp::Kind::bandShelf, 44100, 10, 10000, 4000, -24, 1, "maximum order, upper band edge close to Nyquist" },
    { Dsp::Kind::bandShelf, 8000, 3, 3391, 3579, 14, 3.579, "band 8 at 8 kHz: upper band edge beyond Nyquist" },
};
} // namespace

TEST(FilterKit, ShelvesHaveTheAskedGainWhereTheResponseIsPinned)
{
    for (const auto& c : shelfCases)
    {
        SCOPED_TRACE(c.why);
        auto filter = makeFilter(c.kind);
        design(*filter, c.sampleRate, c.order, c.frequency, c.bandwidth, c.gain, c.ripple);

        const auto dc = gainDbAt(*filter, 0.0, c.sampleRate);
        const auto nyquist = gainDbAt(*filter, 0.5 * c.sampleRate, c.sampleRate);
        // The expected pins per kind: a low shelf has the gain at DC and 0 dB at Nyquist, and a
        // high shelf the reverse. A band shelf is 0 dB at both ends and has the gain at its
        // centre, each within 0.1 dB.
        switch (c.kind)
        {
            case Dsp::Kind::lowShelf:
                EXPECT_NEAR(dc, c.gain, 0.1);
                EXPECT_NEAR(nyquist, 0.0, 0.1);
                break;
            case Dsp::Kind::highShelf:
                EXPECT_NEAR(dc, 0.0, 0.1);
                EXPECT_NEAR(nyquist, c.gain, 0.1);
                break;
            case Dsp::Kind::bandShelf:
                EXPECT_NEAR(dc, 0.0, 0.1);
                EXPECT_NEAR(nyquist, 0.0, 0.1);
                EXPECT_NEAR(gainDbAt(*filter, c.frequency, c.sampleRate), c.gain, 0.1);
                break;
        }
    }
}

TEST(FilterKit, ShelvesRippleEquallyOnTheirKindsSideOfTheGain)
{
    // Odd orders swing between the gain and the gain moved towards 0 dB by the ripple; even
    // orders between the gain and the gain moved away from 0 dB, so DC keeps the asked gain.
    struct Case
    {
        int order;
        double gain;
        double low, high;
        const char* why;
    };
    // Bounds are the gain and the gain shifted by the 0.7 dB ripple, for example -11 with an odd
    // order ripples up to -10.3. The 0.02 dB tolerance also checks that the 2.5 Hz scan reaches
    // the ripple peaks.
    const Case cases[] = {
        { 9, -11.0, -11.0, -10.3, "odd cut: ripple towards 0 dB" },
        { 9, 11.0, 10.3, 11.0, "odd boost: ripple towards 0 dB" },
        { 8, 11.0, 11.0, 11.7, "even boost: ripple beyond the gain" },
        { 2, -6.0, -6.7, -6.0, "even cut: ripple beyond the gain" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        BandShelf filter;
        design(filter, 96000, c.order, 1268.75, 700, c.gain, 0.7);
        // Sentinels far outside any gain, so the first scanned point sets both extremes.
        double lowest = 1e9, highest = -1e9;
        // 201 points from 1018.75 Hz to 1518.75 Hz, inside the 700 Hz band around 1268.75 Hz.
        for (double hz = 1268.75 - 250; hz <= 1268.75 + 250; hz += 2.5)
        {
            const auto g = gainDbAt(filter, hz, 96000);
            lowest = std::min(lowest, g);
            highest = std::max(highest, g);
        }
        EXPECT_NEAR(lowest, c.low, 0.02);
        EXPECT_NEAR(highest, c.high, 0.02);
    }
}

TEST(FilterKit, LowAndHighShelvesMeetTheRippleEdgeAtTheCutoff)
{
    // At the cutoff a Chebyshev band ends: odd orders are there at the gain less the ripple.
    struct Case
    {
        Dsp::Kind kind;
        int order;
        double gain, expected;
        const char* why;
    };
    // With a 1 dB ripple at a 2000 Hz cutoff, odd orders sit 1 dB nearer 0 dB: 12 becomes 11, and
    // -9 becomes -8. Even orders sit at the gain itself.
    const Case cases[] = {
        { Dsp::Kind::lowShelf, 3, 12.0, 11.0, "odd low shelf" },
        { Dsp::Kind::lowShelf, 4, 12.0, 12.0, "even low shelf" },
        { Dsp::Kind::highShelf, 7, -9.0, -8.0, "odd high shelf cut" },
        { Dsp::Kind::highShelf, 10, -9.0, -9.0, "even high shelf cut" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        auto filter = makeFilter(c.kind);
        design(*filter, 48000, c.order, 2000, 0, c.gain, 1.0);
        EXPECT_NEAR(gainDbAt(*filter, 2000, 48000), c.expected, 0.01);
    }
}

TEST(FilterKit, ProcessingAppliesTheDesignedGainInFloatAndDouble)
{
    // A steady sine at the band centre of an order-10 design at 96 kHz: the float path must
    // not lose the narrow low sections.
    BandShelf filterFloat, filterDouble;
    for (auto* f : { &filterFloat, &filterDouble })
        design(*f, 96000, 10, 215.8333, 327.9, 11.5, 0.3279);

    const int n = 96000;
    std::vector<float> xf(n);
    std::vector<double> xd(n);
    for (int i = 0; i < n; ++i)
        xd[(size_t) i] = xf[(size_t) i] = (float) (0.1 * std::sin(2.0 * pi * 215.8333 * i / 96000.0));
    // process takes an array of channel pointers, one channel here, and filters in place.
    float* cf[] = { xf.data() };
    double* cd[] = { xd.data() };
    // 96000 samples is one second, so the second half measured by rmsDb is well past the settling
    // time.
    filterFloat.process(n, cf);
    filterDouble.process(n, cd);

    auto rmsDb = [](const auto& v)
    {
        double sum = 0;
        for (size_t i = v.size() / 2; i < v.size(); ++i)
            sum += (double) v[i] * (double) v[i];
        // RMS of the second half against the input's RMS of 0.1/√2, in dB.
        return 20.0 * std::log10(std::sqrt(sum / (double) (v.size() / 2)) / (0.1 / std::sqrt(2.0)));
    };
    EXPECT_NEAR(rmsDb(xf), 11.5, 0.1);
    EXPECT_NEAR(rmsDb(xd), 11.5, 0.1);
}

TEST(FilterKit, ResetClearsTheStateAndAFlatGainPassesTheSignal)
{
    LowShelf filter;
    design(filter, 48000, 6, 500, 0, 12, 1);
    std::vector<double> x(256, 0.0);
    x[0] = 1.0;
    double* channels[] = { x.data() };
    filter.process(256, channels);
    // After the impulse has set the state ringing, reset must clear it, so silence in gives exact
    // zeros out.
    filter.reset();
    std::fill(x.begin(), x.end(), 0.0);
    filter.process(256, channels);
    for (auto v : x)
        ASSERT_EQ(v, 0.0) << "a reset filter rings on from an old impulse";

    // Redesigning the same filter with 0 dB gain must give bit-exact pass-through, which EXPECT_EQ
    // checks with no tolerance.
    design(filter, 48000, 6, 500, 0, 0.0, 1);
    std::vector<double> y { 0.5, -0.25, 1.0 };
    double* yc[] = { y.data() };
    filter.process(3, yc);
    EXPECT_EQ(y, (std::vector<double> { 0.5, -0.25, 1.0 })) << "a 0 dB shelf must be a pass-through";
}

TEST(FilterKit, OrderIsLimitedToTheDesignsMaximum)
{
    struct Case
    {
        Dsp::Kind kind;
        double order;
        int stages;
        const char* why;
    };
    // Order goes in as a double. A low shelf gets one section per pole pair plus one for an odd
    // order, so 9 and 10 both give 5. The band shelf gets one section per order, clamped to 1 to
    // 10, and NaN counts as 1.
    const Case cases[] = {
        { Dsp::Kind::lowShelf, 10, 5, "pairs of poles make one section each" },
        { Dsp::Kind::lowShelf, 9, 5, "an odd order adds a first-order section" },
        { Dsp::Kind::lowShelf, 14, 5, "above the maximum counts as the maximum" },
        { Dsp::Kind::bandShelf, 9, 9, "each prototype pole becomes one band section" },
        { Dsp::Kind::bandShelf, 12, 10, "above the maximum counts as the maximum" },
        { Dsp::Kind::bandShelf, 0, 1, "below 1 counts as 1" },
        { Dsp::Kind::bandShelf, std::nan(""), 1, "not a number counts as 1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        Dsp::Params p;
        auto filter = makeFilter(c.kind);
        // Starts from the design's current parameters, so only the order slot changes.
        p = filter->getParams();
        p[1] = c.order;
        filter->setParams(p);
        // The cascade is reached through FilterDesignBase; the assertion stops the case before a
        // null dereference.
        const auto* designBase = dynamic_cast<const Dsp::FilterDesignBase*>(filter.get());
        ASSERT_NE(designBase, nullptr);
        EXPECT_EQ(designBase->getCascade().numStages, c.stages);
    }
}

TEST(FilterKit, ParameterLookupGivesIdsAndRefusesUnknownIndices)
{
    LowShelf low;
    HighShelf high;
    BandShelf band;
    const std::vector<Dsp::ParamID> shelfIds { Dsp::idSampleRate, Dsp::idOrder, Dsp::idFrequency, Dsp::idGain,
                                               Dsp::idRippleDb };
    const std::vector<Dsp::ParamID> bandIds { Dsp::idSampleRate,  Dsp::idOrder, Dsp::idFrequency,
                                              Dsp::idBandwidthHz, Dsp::idGain,  Dsp::idRippleDb };

    EXPECT_EQ(Dsp::idSampleRate, 0);
    // Ids are not slot positions: idGain is 5, while the gain sits in slot 3 of a shelf and slot 4
    // of a band shelf.
    EXPECT_EQ(Dsp::idGain, 5);
    for (auto* f : std::initializer_list<Dsp::Filter*> { &low, &high })
    {
        ASSERT_EQ(f->getNumParams(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f->getParamInfo(i).getId(), shelfIds[(size_t) i]);
    }
    ASSERT_EQ(band.getNumParams(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(band.getParamInfo(i).getId(), bandIds[(size_t) i]);
    EXPECT_STREQ(band.getParamInfo(3).getSlug(), "BW");

    struct Case
    {
        Dsp::Filter* filter;
        int index;
        const char* why;
    };
    // One past each list's end, a negative index, and a far index must all throw std::logic_error
    // with the exact message below.
    const Case bad[] = {
        { &low, 5, "one past a shelf's list" },
        { &band, 6, "one past the band shelf's list" },
        { &high, -1, "negative index" },
        { &band, 1000, "far out" },
    };
    for (const auto& c : bad)
    {
        SCOPED_TRACE(c.why);
        // Only std::logic_error is caught here; any other exception type escapes, and gtest
        // reports it as a failure.
        try
        {
            (void) c.filter->getParamInfo(c.index).getId();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::logic_error& e)
        {
            EXPECT_EQ(std::string(e.what()), "invalid usage of ParamInfo");
        }
    }
    // A default-constructed ParamInfo is invalid, and asking it for its id throws the same
    // std::logic_error.
    EXPECT_THROW((void) Dsp::ParamInfo().getId(), std::logic_error) << "a default descriptor is never usable";
    EXPECT_FALSE(Dsp::ParamInfo().isValid());
}

TEST(FilterKit, SettingAParameterByIdRedesigns)
{
    BandShelf band;
    design(band, 96000, 8, 1000, 328, 6, 0.3279);
    // setParam by id changes one slot and redesigns. Moving from 96 kHz to 48 kHz keeps 6 dB at
    // the 1000 Hz centre rather than shifting the band's frequency.
    band.setParam(Dsp::idSampleRate, 48000);
    EXPECT_EQ(band.getParams()[0], 48000);
    EXPECT_NEAR(gainDbAt(band, 1000, 48000), 6.0, 0.1) << "the design follows the new rate";

    // A gain change by id redesigns too, turning the 6 dB boost into a -3 dB cut at the same
    // centre.
    band.setParam(Dsp::idGain, -3);
    EXPECT_NEAR(gainDbAt(band, 1000, 48000), -3.0, 0.1);
}
