/*
 * Renders each audio block: voices add into the buffer, the compressor runs, then the stereo pair
 * goes through the EQ, flanger and delay of the effect chain matching the sample type.
 * prepareToPlay records in `outputChannelIndex` where each recognised channel type of the main
 * output bus sits in the buffer. processBlockOf uses that to fill extra channels: dry slots with
 * the right channel before the effects, processed slots with a copy of the processed left or right
 * channel. Effect state is changed only under the synthesiser's render lock.
 */
#include "processor/TamselAudioProcessor.h"

#include "dsp/EffectParameters.h"

namespace
{
using CT = juce::AudioChannelSet::ChannelType;

// The channel types the processor recognises, in the order of `outputChannelIndex`.
constexpr CT channelTypes[TamselAudioProcessor::kChannelTypes] = {
    CT::left,
    CT::right,
    CT::centre,
    CT::LFE,
    CT::leftSurround,
    CT::rightSurround,
    CT::leftCentre,
    CT::rightCentre,
    CT::centreSurround,
    CT::leftSurroundSide,
    CT::rightSurroundSide,
    CT::leftSurroundRear,
    CT::rightSurroundRear,
    CT::topSideLeft,
    CT::topSideRight,
    CT::topMiddle,
    CT::topFrontCentre,
    CT::topRearCentre,
    CT::LFE2,
    CT::topFrontLeft,
    CT::topFrontRight,
    CT::topRearLeft,
    CT::topRearRight,
    CT::wideLeft,
    CT::wideRight,
};

// The slot of each channel type. Slots 2-8 take the dry right channel before the effects,
// slots 9-24 a copy of the processed left (odd slots) or right (even slots) channel.
constexpr int slotOfType[TamselAudioProcessor::kChannelTypes] = {
    0, 1, 2, 3, 9, 10, 11, 12, 4, 13, 14, 15, 16, 17, 18, 5, 6, 7, 8, 19, 20, 21, 22, 23, 24,
};

constexpr int firstDrySlot = 2;
constexpr int lastDrySlot = 8;
constexpr int firstProcessedSlot = 9;
} // namespace

void TamselAudioProcessor::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    // Types absent from the layout stay -1, which fillSlots rejects because it accepts only
    // indices of 2 or more.
    std::fill(std::begin(outputChannelIndex), std::end(outputChannelIndex), -1);
    if (getBusCount(false) > 0)
    {
        auto* bus = getBus(false, 0);
        const auto layout = bus->getCurrentLayout();
        for (int t = 0; t < kChannelTypes; ++t)
        {
            // The position within the bus layout is turned into an index into the process-block
            // buffer, which is what processBlockOf compares with the buffer's channel count.
            const int position = layout.getChannelIndexForType(channelTypes[t]);
            if (position >= 0)
                outputChannelIndex[t] = bus->getChannelIndexInProcessBlockBuffer(position);
        }
    }

    synthesiser.prepared = true;

    {
        // The demo thread may update the effect state at any time; keep it out.
        const juce::ScopedLock renderScope(synthesiser.renderLock);

        currentSampleRate = sampleRate;
        synthesiser.setCurrentPlaybackSampleRate(sampleRate);

        // The float chain receives the rate as a float would hold it, and processBlockOf passes it
        // the same way each block, so both settings agree.
        floatEffectChain.setSampleRate((double) (float) sampleRate);
        floatEffectChain.setBlockSize(samplesPerBlock);
        floatEffectChain.applyPlaybackStartSettings();

        doubleEffectChain.setSampleRate(sampleRate);
        doubleEffectChain.setBlockSize(samplesPerBlock);
        doubleEffectChain.applyPlaybackStartSettings();

        const int channels = getTotalNumOutputChannels();
        floatCompressor.prepare(sampleRate, samplesPerBlock, channels);
        doubleCompressor.prepare(sampleRate, samplesPerBlock, channels);

        if (sound != nullptr)
            sound->buildNoteMap();
    }

    {
        const juce::ScopedLock editorScope(editorLock);
        if (editorAccess != nullptr)
            editorAccess->showSampleRate(sampleRate);
    }

    // Called after the render scope closes; it takes the render lock itself for the apply step.
    updateDspParameters();
}

void TamselAudioProcessor::releaseResources()
{
    synthesiser.prepared = false;
}

void TamselAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processBlockOf(buffer, midi, floatEffectChain, floatCompressor);
}

void TamselAudioProcessor::processBlock(juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    processBlockOf(buffer, midi, doubleEffectChain, doubleCompressor);
}

void TamselAudioProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    bypassBlockOf(buffer);
}

void TamselAudioProcessor::processBlockBypassed(juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    bypassBlockOf(buffer);
}

template <typename Sample>
void TamselAudioProcessor::processBlockOf(juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi,
                                          EffectChain<Sample>& chain, CompressorSection<Sample>& compressor) noexcept
{
    synthesiser.prepared = true;
    synthesiser.outputEnergy = 0.0;

    const juce::ScopedLock renderScope(synthesiser.renderLock);
    // Pending controller assignments and voice resets left by the parameter listener are taken up
    // here, waiting for the locks rather than only trying them.
    takeUpListenerChanges(true);

    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();

    // Voices add into the buffer: it is not cleared first.
    synthesiser.renderNextBlock(buffer, midi, 0, numSamples);

    // Only the channels present both in this buffer and in the prepared compressor.
    compressor.process(buffer, synthesiser.parameters.get(Param::compWet));

    // Rate and block size are set again every block because a host may pass fewer samples than
    // announced to prepareToPlay.
    chain.setSampleRate(std::is_same<Sample, float>::value ? (double) (float) currentSampleRate : currentSampleRate);
    chain.setBlockSize(numSamples);

    // The slot array of this Sample type's base is cleared every block, so no pointer into an
    // earlier buffer survives.
    auto& slots = static_cast<surround_buffers_struct<Sample>&>(*this).channelSlots;
    std::fill(std::begin(slots), std::end(slots), nullptr);
    slots[0] = numChannels > 0 ? buffer.getWritePointer(0) : nullptr;
    slots[1] = numChannels > 1 ? buffer.getWritePointer(1) : nullptr;

    // With fewer than two channels the effect chain does not run: a mono buffer gets only the
    // voices and the compressor.
    if (numChannels < 2)
        return;

    // A channel that is absent, would alias the stereo pair, or lies beyond this buffer
    // gets no pointer, so nothing outside the buffer is ever written.
    auto fillSlots = [&](int firstSlot, int lastSlot)
    {
        // Types 0 and 1 are skipped because they are the stereo pair already in slots 0 and 1; the
        // index >= 2 test keeps any other type from aliasing them.
        for (int t = 2; t < kChannelTypes; ++t)
        {
            const int s = slotOfType[t];
            const int index = outputChannelIndex[t];
            if (s >= firstSlot && s <= lastSlot && index >= 2 && index < numChannels)
                slots[s] = buffer.getWritePointer(index);
        }
    };

    // Dry copies are made only when the layout puts left on buffer channel 0; they copy buffer
    // channel 1 as the compressor left it, before the chain runs.
    if (numChannels > 2 && outputChannelIndex[0] == 0 && slots[0] != nullptr)
    {
        fillSlots(firstDrySlot, lastDrySlot);
        for (int s = firstDrySlot; s <= lastDrySlot; ++s)
            if (slots[s] != nullptr)
                juce::FloatVectorOperations::copy(slots[s], slots[1], numSamples);
    }

    chain.setChannels(slots[0], slots[1]);
    if (slots[0] != nullptr)
    {
        chain.processEqSection();
        if (chain.getFlanger().isOn())
            chain.processFlanger();
        if (chain.getDelay().isOn())
            chain.processDelay();

        // Processed copies also need right on channel 1 for the odd/even split to hold. Example:
        // leftSurround (type 4) maps to slot 9, odd, and gets the processed left; rightSurround
        // (type 5) maps to slot 10 and gets the processed right.
        if (numChannels >= 3 && outputChannelIndex[0] == 0 && outputChannelIndex[1] == 1 && slots[1] != nullptr)
        {
            fillSlots(firstProcessedSlot, kChannelTypes - 1);
            for (int s = firstProcessedSlot; s < kChannelTypes; ++s)
                if (slots[s] != nullptr)
                    juce::FloatVectorOperations::copy(slots[s], (s % 2) != 0 ? slots[0] : slots[1], numSamples);
        }
    }
}

template <typename Sample>
void TamselAudioProcessor::bypassBlockOf(juce::AudioBuffer<Sample>& buffer) noexcept
{
    synthesiser.prepared = false;

    // Channels below the input count pass their input through unchanged, and only the output
    // channels beyond it are cleared. Example: 2 inputs, 6 outputs and a 6-channel buffer clear
    // channels 2 to 5.
    const int last = juce::jmin(getTotalNumOutputChannels(), buffer.getNumChannels());
    for (int ch = getTotalNumInputChannels(); ch < last; ++ch)
        buffer.clear(ch, 0, buffer.getNumSamples());
}

void TamselAudioProcessor::updateDspParameters()
{
    // The ten values are gathered first, and only the apply step holds the render lock, so it
    // cannot land in the middle of a block.
    const auto& p = synthesiser.parameters;
    EffectParameterValues values;
    values.delayWet = p.get(Param::delayWet);
    values.delayTime = p.get(Param::delayTime);
    values.delayType = p.get(Param::delayType);
    values.flangerWet = p.get(Param::flangerWet);
    values.flangerLeft = p.get(Param::flangerLeft);
    values.flangerRight = p.get(Param::flangerRight);
    values.flangerTime = p.get(Param::flangerTime);
    values.flangerType = p.get(Param::flangerType);
    values.compWet = p.get(Param::compWet);
    values.compThresh = p.get(Param::compThresh);

    const juce::ScopedLock renderScope(synthesiser.renderLock);
    applyEffectParameters(values, floatEffectChain, doubleEffectChain, floatCompressor, doubleCompressor);
}
