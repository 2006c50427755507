/*
 * Drives the synthesiser block by block over a MIDI sequence in rendered time, for benchmarking
 * and for output that can be compared bit for bit. The constructor wires the parameters, a manual
 * clock and a seeded random source into the synthesiser and adds the voices and the sound;
 * loadSamples must then succeed before rendering is useful. renderWith passes each block's events
 * through toDemoEvent and moves the clock to the block's position. It times only the synthesiser
 * call, using per-thread CPU time, and folds every output sample into an FNV-1a hash, a peak and a
 * finiteness flag, optionally writing a WAV file. Voice work is measured as the growth of the
 * voices' rendered-sample counters across the render.
 */
#include "OfflineRenderer.h"

#include "bench/common/DemoPhrase.h"
#include "engine/ZorvidSound.h"
#include "engine/ZorvidVoice.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <ctime>

namespace
{
// Per-thread CPU time from POSIX, so time the thread spends waiting and work done by other threads
// are not counted.
int64_t threadCpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (int64_t) ts.tv_sec * 1000000000 + ts.tv_nsec;
}

// Folds raw bytes into a running 64-bit FNV-1a hash: XOR each byte in, then multiply by the FNV
// prime; the caller supplies the starting value.
void fnv1a(uint64_t& hash, const void* data, size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i)
    {
        hash ^= p[i];
        hash *= 0x100000001b3ull;
    }
}

// Sums each voice's lifetime counter; render reads it before and after, so only this render's
// samples count.
int64_t renderedVoiceSamples(const TamselSynthesiser& synth)
{
    int64_t total = 0;
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* v = synth.getZorvidVoice(i))
            total += v->getRenderedSampleCount();
    return total;
}

// Used once the last event has passed, to stop rendering as soon as every voice has fallen silent.
bool anyVoiceActive(const TamselSynthesiser& synth)
{
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* v = synth.getZorvidVoice(i); v != nullptr && v->isActive())
            return true;
    return false;
}
} // namespace

OfflineRenderer::OfflineRenderer(const RenderSettings& s) : settings(s)
{
    synth.parameters = parameters.refs;
    synth.setClock(&clock);
    synth.setRandom(&random);
    synth.telemetryAccepted = true; // consent for this run only; nothing is stored
    // One voice for each of settings.voices, 96 by default.
    for (int i = 0; i < settings.voices; ++i)
        synth.addVoice(new ZorvidVoice(&synth));
    // Kept as a plain pointer for loadSamples; the synthesiser owns it.
    sound = new ZorvidSound(&synth);
    synth.addSound(sound);
    synth.setCurrentPlaybackSampleRate(settings.sampleRate);
}

OfflineRenderer::~OfflineRenderer() = default;

bool OfflineRenderer::loadSamples(const juce::String& directory, juce::String& error)
{
    auto wanted = directory;
    // A trailing slash is added so the path can compare equal to what setSampleFolder leaves in
    // its argument for a valid folder.
    if (! wanted.endsWithChar('/'))
        wanted << "/";
    auto adopted = wanted;
    // The directory is rejected when setSampleFolder fails or when it changes the path it was
    // given.
    if (! sound->setSampleFolder(adopted) || adopted != wanted)
    {
        error = "not a valid samples directory (data files and preset-00.mid to preset-12.mid): " + directory;
        return false;
    }
    sound->loadInstrumentIndex();
    // A folder that is accepted but whose index maps no notes for the current instrument still
    // counts as a failure.
    if (sound->entryCounts[sound->instrument] <= 0)
    {
        error = "the instrument data in " + directory + " map no notes";
        return false;
    }
    return true;
}

RenderReport OfflineRenderer::render(const juce::MidiMessageSequence& sequence, const juce::File& wavFile)
{
    return settings.doublePrecision ? renderWith<double>(sequence, wavFile) : renderWith<float>(sequence, wavFile);
}

template <typename SampleType>
RenderReport OfflineRenderer::renderWith(const juce::MidiMessageSequence& sequence, const juce::File& wavFile)
{
    RenderReport report;
    const double rate = settings.sampleRate;
    const int block = settings.blockSize;

    std::unique_ptr<juce::AudioFormatWriter> writer;
    if (wavFile != juce::File())
    {
        // JUCE's FileOutputStream appends to an existing file, so the old file is removed first to
        // start a fresh WAV.
        wavFile.deleteFile();
        auto stream = std::make_unique<juce::FileOutputStream>(wavFile);
        if (! stream->openedOk())
        {
            report.error = "cannot write " + wavFile.getFullPathName();
            return report;
        }
        juce::WavAudioFormat wav;
        // If this fails, the unique_ptr still owns the stream and frees it on return; on success
        // ownership passes to the writer, hence the release below.
        writer.reset(wav.createWriterFor(stream.get(), rate, 2, 32, {}, 0));
        if (writer == nullptr)
        {
            report.error = "cannot create a WAV writer";
            return report;
        }
        stream.release(); // the writer owns it now
    }

    double lastEvent = 0.0;
    for (int i = 0; i < sequence.getNumEvents(); ++i)
        lastEvent = std::max(lastEvent, sequence.getEventPointer(i)->message.getTimeStamp());
    // Rounded up plus one so the last event's sample lies before eventsEnd; e.g. a last event at
    // 19.0 s and 48000 Hz gives 912001, and a 3 s tail makes hardEnd 1056001.
    const auto eventsEnd = (int64_t) std::ceil(lastEvent * rate) + 1;
    const auto hardEnd = eventsEnd + (int64_t) (settings.tailSeconds * rate);

    juce::AudioBuffer<SampleType> buffer(2, block);
    juce::AudioBuffer<float> wavBuffer(2, block);
    juce::MidiBuffer midi;
    const auto voiceSamplesBefore = renderedVoiceSamples(synth);
    uint64_t hash = 0xcbf29ce484222325ull;
    const double clockOrigin = 100000.0; // far from 0, so that the first notes have no history
    int next = 0;

    for (int64_t pos = 0; pos < hardEnd; pos += block)
    {
        // Past the events, rendering stops at the first block where no voice is active; otherwise
        // it stops at hardEnd even while voices still sound.
        if (pos >= eventsEnd && ! anyVoiceActive(synth))
            break;
        // The final block is shortened so that rendering ends exactly at hardEnd.
        const int n = (int) std::min<int64_t>(block, hardEnd - pos);

        midi.clear();
        while (next < sequence.getNumEvents())
        {
            const auto& m = sequence.getEventPointer(next)->message;
            // Events are taken in order until one lands at or after this block's end; a negative
            // time stamp is clamped to offset 0 of the first block.
            const auto at = (int64_t) std::llround(m.getTimeStamp() * rate);
            if (at >= pos + n)
                break;
            juce::MidiMessage e;
            // Messages that toDemoEvent rejects are still consumed, so they are not retried in the
            // next block.
            if (toDemoEvent(m, e))
                midi.addEvent(e, (int) std::max<int64_t>(0, at - pos));
            ++next;
        }

        // The clock follows the rendered time, so strumming and picking do not depend on
        // how fast this machine renders.
        clock.setMilliseconds(clockOrigin + (double) pos * 1000.0 / rate);
        buffer.clear();

        // Only the synthesiser call is timed; hashing, conversion and WAV writing fall outside the
        // measurement.
        const auto start = threadCpuNs();
        {
            const juce::ScopedLock renderLocked(synth.renderLock);
            synth.prepared = true;
            synth.outputEnergy = 0.0;
            synth.renderNextBlock(buffer, midi, 0, n);
        }
        report.renderCpuNs += threadCpuNs() - start;

        for (int i = 0; i < n; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                const SampleType v = buffer.getSample(ch, i);
                // Hashes each sample in its own type, so float and double renders give different
                // checksums, and any change to the output bits changes the checksum.
                fnv1a(hash, &v, sizeof v);
                if (! std::isfinite((double) v))
                    report.finite = false;
                report.peak = std::max(report.peak, std::abs((double) v));
                // Converted to float for the writer, whatever the render precision.
                wavBuffer.setSample(ch, i, (float) v);
            }
        if (writer != nullptr)
            writer->writeFromAudioSampleBuffer(wavBuffer, 0, n);
        // Adds n rather than block, so the count matches the samples actually rendered.
        report.samples += n;
    }

    report.voiceSamples = renderedVoiceSamples(synth) - voiceSamplesBefore;
    report.checksum = hash;
    return report;
}

template RenderReport OfflineRenderer::renderWith<float>(const juce::MidiMessageSequence&, const juce::File&);
template RenderReport OfflineRenderer::renderWith<double>(const juce::MidiMessageSequence&, const juce::File&);
