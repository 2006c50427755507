// Block preparation and processing: channel layouts, precisions, the compressor stage,
// the EQ section, bypassing.

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using processor_test::ProcessorFixture;
using CT = juce::AudioChannelSet::ChannelType;

namespace
{
// The rate and block size every LayoutFixture prepares with.
constexpr double kRate = 48000.0;
// Also the length of every test buffer except the one in the longer-than-prepared test.
constexpr int kBlock = 256;

/** A signal of its own for each channel, so that copies can be told apart. */
template <typename Sample>
void fillDistinct(juce::AudioBuffer<Sample>& buffer, int blockIndex)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // n continues across blocks, so block b starts where block b-1 ended and each
            // channel's sine stays unbroken over a run.
            const int n = blockIndex * buffer.getNumSamples() + i;
            // Channel ch gets amplitude 0.1·(ch+1) and a step of 0.01·(ch+2) radians per sample:
            // channel 0 is 0.1 at 0.02, channel 1 is 0.2 at 0.03, so no two channels share their
            // samples.
            buffer.setSample(ch, i, (Sample) (0.1 * (ch + 1) * std::sin(0.01 * (ch + 2) * n)));
        }
}

/** Processor with a layout and effects chosen by the test; no instrument data, so the
    voices add nothing and the buffer's own content is what the stages process. */
struct LayoutFixture : ProcessorFixture
{
    // A layout that setBusesLayout rejects does not stop the fixture; it only records a failed
    // expectation.
    LayoutFixture(const juce::AudioChannelSet& layout, int delayWet, int flangerWet, int compWet = 0)
    {
        juce::AudioProcessor::BusesLayout buses;
        buses.outputBuses.add(layout);
        EXPECT_TRUE(p().setBusesLayout(buses));
        // The three effect amounts are written before prepareToPlay; compWet defaults to 0, the
        // value that skips the compressor stage.
        p().setParameterValue("delayWet", delayWet);
        p().setParameterValue("flangerWet", flangerWet);
        p().setParameterValue("compWet", compWet);
        p().prepareToPlay(kRate, kBlock);
    }
};

template <typename Sample>
bool sameSamples(const juce::AudioBuffer<Sample>& a, int channelA, const juce::AudioBuffer<Sample>& b, int channelB)
{
    // Compares bits, not values within a tolerance, and uses a's length for both buffers, so b
    // must be at least as long.
    return std::memcmp(a.getReadPointer(channelA), b.getReadPointer(channelB),
                       sizeof(Sample) * (size_t) a.getNumSamples())
        == 0;
}

// What a channel holds after a block.
enum class Holds
{
    input,          // its own input, untouched
    processedLeft,  // the stereo reference's processed left
    processedRight, // the stereo reference's processed right
    dryRight,       // the input of channel 1, before the effects
};

struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet layout;
    std::vector<Holds> channels;
};

// Each case lists, for every output channel in layout order, what that channel must hold after a
// block.
std::vector<LayoutCase> layoutCases()
{
    using H = Holds;
    return {
        { "mono: rendered, but no effect chain and no copies", juce::AudioChannelSet::mono(), { H::input } },
        { "stereo: the effect chain on both channels",
          juce::AudioChannelSet::stereo(),
          { H::processedLeft, H::processedRight } },
        { "LRC: centre takes the dry right channel",
          juce::AudioChannelSet::createLCR(),
          { H::processedLeft, H::processedRight, H::dryRight } },
        { "5.1: centre and LFE dry right, surrounds the processed pair",
          juce::AudioChannelSet::create5point1(),
          { H::processedLeft, H::processedRight, H::dryRight, H::dryRight, H::processedLeft, H::processedRight } },
        { "left absent (left not at index 0): the chain runs on channels 0 and 1, nothing is copied",
          juce::AudioChannelSet::channelSetWithChannels({ CT::right, CT::centre, CT::leftSurround, CT::rightSurround }),
          { H::processedLeft, H::processedRight, H::input, H::input } },
        { "right absent (right not at index 1): centre copies still run, surround copies do not",
          juce::AudioChannelSet::channelSetWithChannels({ CT::left, CT::centre, CT::LFE, CT::leftSurround }),
          { H::processedLeft, H::processedRight, H::dryRight, H::input } },
    };
}

template <typename Sample>
void runLayoutTable()
{
    for (const auto& c : layoutCases())
    {
        SCOPED_TRACE(c.name);
        // Delay 40 and flanger 30, so the processed pair differs from the input.
        LayoutFixture f(c.layout, 40, 30);
        ASSERT_EQ(f.p().getTotalNumOutputChannels(), (int) c.channels.size());

        // The same input's first two channels through a stereo processor give the processed pair.
        LayoutFixture reference(juce::AudioChannelSet::stereo(), 40, 30);

        // Empty for every block, so only the buffer's content reaches the stages.
        juce::MidiBuffer midi;
        // Eight blocks, with both processors fed the same material each time, so any state the
        // effects carry from block to block builds up alike in both and the comparison keeps
        // holding after the first block.
        for (int block = 0; block < 8; ++block)
        {
            juce::AudioBuffer<Sample> buffer((int) c.channels.size(), kBlock);
            fillDistinct(buffer, block);
            juce::AudioBuffer<Sample> input;
            input.makeCopyOf(buffer);
            // For mono the second pair channel clamps to input channel 0: jmin(1, 0) = 0, so the
            // reference gets the mono signal on both channels.
            juce::AudioBuffer<Sample> pair(2, kBlock);
            for (int ch = 0; ch < 2; ++ch)
                pair.copyFrom(ch, 0, input, juce::jmin(ch, input.getNumChannels() - 1), 0, kBlock);

            // The layout processor works in place, which is why the untouched copy in input is
            // kept.
            f.p().processBlock(buffer, midi);
            reference.p().processBlock(pair, midi);

            for (size_t ch = 0; ch < c.channels.size(); ++ch)
            {
                const int channel = (int) ch;
                // dryRight compares with input channel 1, taken before the effects ran.
                switch (c.channels[ch])
                {
                    case Holds::input:
                        EXPECT_TRUE(sameSamples(buffer, channel, input, channel)) << "channel " << ch;
                        break;
                    case Holds::processedLeft:
                        EXPECT_TRUE(sameSamples(buffer, channel, pair, 0)) << "channel " << ch;
                        break;
                    case Holds::processedRight:
                        EXPECT_TRUE(sameSamples(buffer, channel, pair, 1)) << "channel " << ch;
                        break;
                    case Holds::dryRight:
                        EXPECT_TRUE(sameSamples(buffer, channel, input, 1)) << "channel " << ch;
                        break;
                }
            }
            // Mono is left out because its one channel is expected to hold its own input.
            if (c.channels.size() >= 2)
            {
                EXPECT_FALSE(sameSamples(buffer, 0, input, 0)) << "the effects do change the pair";
            }
        }
    }
}

template <typename Sample>
double rms(const juce::AudioBuffer<Sample>& buffer, int channel)
{
    double sum = 0.0;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        sum += (double) buffer.getSample(channel, i) * (double) buffer.getSample(channel, i);
    // Root mean square of one channel over the whole buffer.
    return std::sqrt(sum / buffer.getNumSamples());
}

/** The output level over the input level of a sine after the compressor has settled. */
double levelRatioAfterCompression(double frequency, int compWet)
{
    // Delay and flanger are off, so only the compressor stage changes the level.
    LayoutFixture f(juce::AudioChannelSet::stereo(), 0, 0, compWet);
    f.p().setParameterValue("compThresh", 0); // counted from -60 dB
    juce::MidiBuffer midi;
    double ratio = 0.0;
    // 100 blocks of 256 samples, 25600 in all, a little over half a second; only the last block's
    // ratio is returned, so the compressor's settling in earlier blocks does not count.
    for (int block = 0; block < 100; ++block)
    {
        juce::AudioBuffer<float> buffer(2, kBlock);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < kBlock; ++i)
                buffer.setSample(ch, i,
                                 (float) (0.8
                                          * std::sin(2.0 * juce::MathConstants<double>::pi * frequency
                                                     * (block * kBlock + i) / kRate)));
        // Amplitude 0.8 on both channels gives an input RMS near 0.57.
        const double before = rms(buffer, 0);
        f.p().processBlock(buffer, midi);
        ratio = rms(buffer, 0) / before;
    }
    return ratio;
}
} // namespace

TEST(ProcessorBlock, LayoutsFloat)
{
    runLayoutTable<float>();
}

TEST(ProcessorBlock, LayoutsDouble)
{
    runLayoutTable<double>();
}

TEST(ProcessorBlock, ChannelMapFollowsTheLayout)
{
    LayoutFixture f(juce::AudioChannelSet::create5point1(), 0, 0);
    // Indexed by channel type: the six types of 5.1 map to output channels 0 to 5 in this order.
    const int expected[] = { 0, 1, 2, 3, 4, 5 }; // left, right, centre, LFE, left and right surround
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(f.p().outputChannelIndex[t], expected[t]);
    // Every channel type outside the layout maps to -1.
    for (int t = 6; t < TamselAudioProcessor::kChannelTypes; ++t)
        EXPECT_EQ(f.p().outputChannelIndex[t], -1) << t;
}

TEST(ProcessorBlock, WithEffectsOffTheBlockPassesBitForBit)
{
    // compWet 0 skips the compressor stage; the EQ bands are silenced by preparation, so the
    // section never runs and the right channel keeps its own signal.
    LayoutFixture f(juce::AudioChannelSet::stereo(), 0, 0, 0);
    // Every EQ band's gain code must be 0 right after preparation.
    for (int band = 0; band < EffectChain<float>::numEqBands; ++band)
        EXPECT_EQ(f.p().floatEffectChain.getEqBand(band).getGainCode(), 0) << band;

    juce::MidiBuffer midi;
    for (int block = 0; block < 4; ++block)
    {
        juce::AudioBuffer<float> buffer(2, kBlock);
        fillDistinct(buffer, block);
        juce::AudioBuffer<float> input;
        input.makeCopyOf(buffer);
        f.p().processBlock(buffer, midi);
        EXPECT_TRUE(sameSamples(buffer, 0, input, 0));
        EXPECT_TRUE(sameSamples(buffer, 1, input, 1));
        // The chain reports whether its EQ section ran in the last block.
        EXPECT_FALSE(f.p().floatEffectChain.wasProcessed()) << "the EQ section did not run";
    }
}

TEST(ProcessorBlock, CompressorReducesTheLowBandOnly)
{
    struct Case
    {
        double frequency;
        int compWet;
        double minRatio, maxRatio;
        const char* why;
    };
    // 0.89 to 1.12 is 10^(-1/20) to 10^(1/20), within 1 dB either way. For the last row 0.57 /
    // 0.001 is 570, its cube root is about 8.3, so the gain is about 0.12, inside 0.05 to 0.2.
    // With compWet 0 the ratio must be exactly 1.
    const Case cases[] = {
        { 100.0, 13, 0.0, 0.5, "a loud low tone is compressed at ratio 100 from -60 dB" },
        { 8000.0, 13, 0.89, 1.12, "a high tone passes the high band untouched (within 1 dB)" },
        { 100.0, 0, 1.0, 1.0, "compWet 0 leaves the low tone alone" },
        { 100.0, 1, 0.05, 0.2, "ratio 1.5 from -60 dB: gain (0.57 / 0.001)^(-1/3)" },
    };
    for (const auto& c : cases)
    {
        const double ratio = levelRatioAfterCompression(c.frequency, c.compWet);
        EXPECT_GE(ratio, c.minRatio) << c.why;
        EXPECT_LE(ratio, c.maxRatio) << c.why;
    }
}

TEST(ProcessorBlock, CompressorStageOnlyTouchesChannelsItHas)
{
    // A host may hand more or fewer channels than the layout has: neither may reach past
    // what the compressor and the channel map know.
    struct Case
    {
        int bufferChannels;
        const char* why;
    };
    // With one channel the check loop starting at 2 has nothing to compare, so that case only has
    // to finish processing; with six, channels 2 to 5 must come back unchanged.
    const Case cases[] = {
        { 1, "fewer channels than the stereo layout" },
        { 6, "more channels than the stereo layout" },
    };
    for (const auto& c : cases)
    {
        LayoutFixture f(juce::AudioChannelSet::stereo(), 20, 20, 13);
        juce::MidiBuffer midi;
        // Double precision here; the layout tests run both precisions.
        juce::AudioBuffer<double> buffer(c.bufferChannels, kBlock);
        fillDistinct(buffer, 0);
        juce::AudioBuffer<double> input;
        input.makeCopyOf(buffer);
        f.p().processBlock(buffer, midi);
        for (int ch = 2; ch < c.bufferChannels; ++ch)
            EXPECT_TRUE(sameSamples(buffer, ch, input, ch)) << c.why << ", channel " << ch;
    }
}

TEST(ProcessorBlock, LongerBlockThanPreparedStillProcesses)
{
    LayoutFixture f(juce::AudioChannelSet::stereo(), 30, 30, 5);
    juce::MidiBuffer midi;
    // 3 × 256 + 17 = 785 samples, against 256 prepared.
    juce::AudioBuffer<float> buffer(2, kBlock * 3 + 17);
    fillDistinct(buffer, 0);
    f.p().processBlock(buffer, midi);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        ASSERT_TRUE(std::isfinite(buffer.getSample(0, i)) && std::isfinite(buffer.getSample(1, i)));
}

TEST(ProcessorBlock, BypassSilencesAndStopsNewNotes)
{
    // Unlike LayoutFixture, this fixture loads a small instrument, so a note-on produces sound.
    ProcessorFixture f(ProcessorFixture::Data::tinyInstrument);
    auto& p = f.p();
    p.prepareToPlay(kRate, kBlock);
    juce::MidiBuffer midi;

    juce::AudioBuffer<float> buffer(2, kBlock);
    fillDistinct(buffer, 0);
    // The bypassed block clears the buffer and marks the synthesiser unprepared.
    p.processBlockBypassed(buffer, midi);
    EXPECT_EQ(buffer.getMagnitude(0, kBlock), 0.0f) << "bypassed output is silent";
    EXPECT_FALSE(p.synthesiser.prepared.load());

    // A direct note-on, outside any block, while the synthesiser is unprepared.
    p.synthesiser.noteOn(1, 40, 0.8f);
    EXPECT_EQ(f.soundingVoices(), 0) << "a note after a bypassed block does not start";

    // Delivered as a MIDI event at sample 0 of a processed block, not as a direct call.
    midi.addEvent(juce::MidiMessage::noteOn(1, 40, (juce::uint8) 100), 0);
    buffer.clear();
    p.processBlock(buffer, midi);
    EXPECT_TRUE(p.synthesiser.prepared.load());
    EXPECT_EQ(f.soundingVoices(), 1) << "the next processed block starts notes again";
    EXPECT_GT(buffer.getMagnitude(0, kBlock), 0.0f);

    p.releaseResources();
    // After releaseResources a direct note-on adds no voice; the count stays at the one voice from
    // the earlier block.
    p.synthesiser.noteOn(1, 45, 0.8f);
    EXPECT_EQ(f.soundingVoices(), 1) << "released resources start no note either";
}

TEST(ProcessorBlock, BypassInBothPrecisionsSilencesEveryOutputChannel)
{
    // The sample type comes from the argument's type: 0.0f runs float, 0.0 runs double.
    auto bypass = [](auto sample)
    {
        using Sample = decltype(sample);
        LayoutFixture f(juce::AudioChannelSet::create5point1(), 30, 30);
        juce::AudioBuffer<Sample> buffer(6, kBlock);
        fillDistinct(buffer, 3);
        juce::MidiBuffer midi;
        // A note-on inside the bypassed block, which must not start a note either.
        midi.addEvent(juce::MidiMessage::noteOn(1, 40, (juce::uint8) 100), 0);
        // LayoutFixture's prepareToPlay has set prepared, so the later false comes from the
        // bypass.
        ASSERT_TRUE(f.p().synthesiser.prepared.load());
        f.p().processBlockBypassed(buffer, midi);
        for (int ch = 0; ch < 6; ++ch)
            EXPECT_EQ(buffer.getMagnitude(ch, 0, kBlock), (Sample) 0) << "channel " << ch;
        EXPECT_FALSE(f.p().synthesiser.prepared.load()) << "no note starts until the next processed block";
    };
    bypass(0.0f);
    bypass(0.0);
}

TEST(ProcessorBlock, PreparationShowsTheRateInAnOpenEditor)
{
    // An editor stub that records only the rates it is shown.
    struct RateEditor : TamselEditorAccess
    {
        void setLiveDisplay(bool) override {}
        void showSampleRate(double rate) override { shown.push_back(rate); }
        MidiLearnControl* getArmedMidiLearnControl() override { return nullptr; }
        void repaintDownloadPage() override {}
        void refreshDownloadStatusText() override {}
        void closeDownloadPage() override {}
        std::vector<double> shown;
    };

    ProcessorFixture f;
    RateEditor editor;
    // Three preparations: before attaching, while attached and after detaching; only the middle
    // one may reach the editor.
    f.p().prepareToPlay(44100.0, 128);
    f.p().attachEditor(&editor);
    f.p().prepareToPlay(96000.0, 128);
    f.p().detachEditor(&editor);
    f.p().prepareToPlay(48000.0, 128);
    EXPECT_EQ(editor.shown, std::vector<double>({ 96000.0 })) << "only while the editor is open";
    // The processor keeps the rate of the last preparation even with no editor attached.
    EXPECT_EQ(f.p().currentSampleRate, 48000.0);
}

TEST(ProcessorBlock, ConstantAnswers)
{
    ProcessorFixture f;
    auto& p = f.p();
    EXPECT_TRUE(p.supportsDoublePrecisionProcessing());
    EXPECT_EQ(p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE(p.acceptsMidi());
    EXPECT_FALSE(p.producesMidi());
    EXPECT_TRUE(p.hasEditor());

    // From no channels up to 11 discrete channels and 7.1.4, all accepted.
    const juce::AudioChannelSet layouts[] = {
        juce::AudioChannelSet::disabled(),
        juce::AudioChannelSet::mono(),
        juce::AudioChannelSet::stereo(),
        juce::AudioChannelSet::discreteChannels(11),
        juce::AudioChannelSet::create7point1point4(),
    };
    for (const auto& layout : layouts)
    {
        juce::AudioProcessor::BusesLayout buses;
        buses.outputBuses.add(layout);
        EXPECT_TRUE(p.isBusesLayoutSupported(buses)) << layout.getDescription();
    }
    // An empty BusesLayout, with no output bus, is accepted too.
    EXPECT_TRUE(p.isBusesLayoutSupported({})) << "no buses at all";
}
