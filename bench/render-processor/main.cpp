// Renders demo phrases through the full processor, as the application plays them: the
// processor is built over a samples folder, prepared for a rate and block size, given a
// factory program, and fed the phrase as timed MIDI in blocks.
//
// For every pair (phrase, program) it checks that the output is audible, finite and below full
// scale; for the diagonal (each phrase with its own program) it writes a WAV file and measures
// the real-time factor. Finally it compares the programs on one phrase: level, spectral
// centroid and the relative difference of their outputs.

#include "bench/common/DemoPhrase.h"
#include "processor/SamplesDirectorySetting.h"
#include "processor/ServerSettings.h"
#include "processor/TamselAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace
{
struct Options
{
    juce::String samples;
    juce::File outDir;
    double rate = 48000.0;
    int block = 512;
    bool doublePrecision = false;
    double tailSeconds = 3.0;
    bool matrix = true;
};

struct Result
{
    std::vector<float> left, right;
    double peak = 0.0;
    double rms = 0.0;
    bool finite = true;
    double audioSeconds = 0.0;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
};

double threadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double) ts.tv_sec + ts.tv_nsec * 1e-9;
}

template <typename Sample>
Result renderWith(TamselAudioProcessor& p, const juce::MidiMessageSequence& sequence, const Options& o)
{
    Result r;
    const double end = sequence.getEndTime() + o.tailSeconds;
    const auto totalSamples = (int64_t) std::ceil(end * o.rate);
    juce::AudioBuffer<Sample> buffer(2, o.block);
    juce::MidiBuffer midi;
    int next = 0;
    double sumSquares = 0.0;

    const double cpu0 = threadCpuSeconds();
    const auto wall0 = juce::Time::getMillisecondCounterHiRes();
    for (int64_t start = 0; start < totalSamples; start += o.block)
    {
        const int n = (int) std::min<int64_t>(o.block, totalSamples - start);
        buffer.setSize(2, n, false, false, true);
        buffer.clear();
        midi.clear();
        while (next < sequence.getNumEvents())
        {
            const auto& m = sequence.getEventPointer(next)->message;
            const auto at = (int64_t) std::llround(m.getTimeStamp() * o.rate);
            if (at >= start + n)
                break;
            midi.addEvent(m, (int) std::max<int64_t>(0, at - start));
            ++next;
        }
        p.processBlock(buffer, midi);

        for (int i = 0; i < n; ++i)
        {
            const double l = (double) buffer.getSample(0, i), rr = (double) buffer.getSample(1, i);
            if (! std::isfinite(l) || ! std::isfinite(rr))
                r.finite = false;
            r.peak = std::max({ r.peak, std::abs(l), std::abs(rr) });
            sumSquares += l * l + rr * rr;
            r.left.push_back((float) l);
            r.right.push_back((float) rr);
        }
    }
    r.cpuSeconds = threadCpuSeconds() - cpu0;
    r.wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
    r.audioSeconds = (double) totalSamples / o.rate;
    r.rms = std::sqrt(sumSquares / std::max<int64_t>(1, 2 * totalSamples));
    return r;
}

Result renderPhrase(const Options& o, int program, const juce::MidiMessageSequence& sequence)
{
    // A fresh processor for every render, so that no delay line or voice carries over.
    currentSamplesDirectory = o.samples;
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    auto p = std::make_unique<TamselAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    p->synthesiser.telemetryAccepted = true; // the run stands in for a user who consented
    p->setProcessingPrecision(o.doublePrecision ? juce::AudioProcessor::doublePrecision
                                                : juce::AudioProcessor::singlePrecision);
    p->prepareToPlay(o.rate, o.block);
    p->setCurrentProgram(program);
    return o.doublePrecision ? renderWith<double>(*p, sequence, o) : renderWith<float>(*p, sequence, o);
}

bool writeWav(const juce::File& file, const Result& r, double rate)
{
    file.deleteFile();
    std::unique_ptr<juce::FileOutputStream> out(file.createOutputStream());
    if (out == nullptr)
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(out.get(), rate, 2, 32, {}, 0));
    if (writer == nullptr)
        return false;
    out.release();
    const float* channels[] = { r.left.data(), r.right.data() };
    return writer->writeFromFloatArrays(channels, 2, (int) r.left.size());
}

/** The long-term average spectrum of the left channel in third-octave bands from 50 Hz to
    16 kHz, in dB, from Hann-windowed frames of 4096 samples. Independent of phase, so two
    renders of one program that differ only in note timing and detune come out close. */
std::vector<double> bandLevels(const Result& r, double rate)
{
    constexpr int order = 12, size = 1 << order;
    juce::dsp::FFT fft(order);
    std::vector<float> frame(2 * size);
    std::vector<double> power(size / 2, 0.0);
    for (size_t start = 0; start + size <= r.left.size(); start += size / 2)
    {
        std::fill(frame.begin(), frame.end(), 0.0f);
        for (int i = 0; i < size; ++i)
            frame[(size_t) i] =
                r.left[start + (size_t) i] * (0.5f - 0.5f * std::cos(2.0f * juce::MathConstants<float>::pi * i / size));
        fft.performFrequencyOnlyForwardTransform(frame.data());
        for (int k = 0; k < size / 2; ++k)
            power[(size_t) k] += (double) frame[(size_t) k] * frame[(size_t) k];
    }
    std::vector<double> bands;
    for (double centre = 50.0; centre <= 16000.0; centre *= std::pow(2.0, 1.0 / 3.0))
    {
        const double lo = centre / std::pow(2.0, 1.0 / 6.0), hi = centre * std::pow(2.0, 1.0 / 6.0);
        double sum = 1e-20;
        for (int k = 1; k < size / 2; ++k)
            if (k * rate / size >= lo && k * rate / size < hi)
                sum += power[(size_t) k];
        bands.push_back(10.0 * std::log10(sum));
    }
    return bands;
}

/** Root-mean-square difference in dB between two band spectra. */
double spectralDistance(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / (double) a.size());
}

double spectralCentroid(const Result& r, double rate)
{
    const auto bands = bandLevels(r, rate);
    double weighted = 0.0, total = 0.0, centre = 50.0;
    for (double level : bands)
    {
        const double p = std::pow(10.0, level / 10.0);
        weighted += p * centre;
        total += p;
        centre *= std::pow(2.0, 1.0 / 3.0);
    }
    return total > 0.0 ? weighted / total : 0.0;
}

/** |a - b| / |a| over both channels (RMS), 0 for identical outputs. */
double relativeDifference(const Result& a, const Result& b)
{
    const size_t n = std::min(a.left.size(), b.left.size());
    double diff = 0.0, ref = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        diff += std::pow((double) a.left[i] - b.left[i], 2) + std::pow((double) a.right[i] - b.right[i], 2);
        ref += std::pow((double) a.left[i], 2) + std::pow((double) a.right[i], 2);
    }
    return ref > 0.0 ? std::sqrt(diff / ref) : 0.0;
}

void printUsage()
{
    std::puts("usage: tamsel_render_processor --samples DIR [--out DIR] [--rate HZ] [--block N]\n"
              "                               [--precision float|double] [--tail S] [--diagonal-only]\n"
              "  --samples DIR      samples folder with the instrument data and preset-00.mid to preset-12.mid\n"
              "  --out DIR          write each phrase through its own program as phrase-NN.wav there\n"
              "  --diagonal-only    render each phrase only with its own program (default: all 13 x 13)");
}
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg(argv[i]);
        auto value = [&]() { return i + 1 < argc ? juce::String(argv[++i]) : juce::String(); };
        if (arg == "--samples")
            o.samples = value();
        else if (arg == "--out")
            o.outDir = juce::File(juce::File::getCurrentWorkingDirectory().getChildFile(value()));
        else if (arg == "--rate")
            o.rate = value().getDoubleValue();
        else if (arg == "--block")
            o.block = value().getIntValue();
        else if (arg == "--precision")
            o.doublePrecision = value() == "double";
        else if (arg == "--tail")
            o.tailSeconds = value().getDoubleValue();
        else if (arg == "--diagonal-only")
            o.matrix = false;
        else
        {
            printUsage();
            return 2;
        }
    }
    if (o.samples.isEmpty() || o.rate <= 0.0 || o.block <= 0)
    {
        printUsage();
        return 2;
    }
    if (! o.samples.endsWithChar('/'))
        o.samples << "/";

    // Offline: the maker's server is a loopback port where nothing listens.
    auto server = getServerSettings();
    server.address = "http://127.0.0.1:9";
    setServerSettings(server);

    std::vector<juce::MidiMessageSequence> phrases(TamselAudioProcessor::kFactoryPrograms);
    for (int k = 0; k < TamselAudioProcessor::kFactoryPrograms; ++k)
        if (! readDemoPhrase(juce::File(o.samples + juce::String::formatted("preset-%02d.mid", k)),
                             phrases[(size_t) k]))
        {
            std::fprintf(stderr, "cannot read preset-%02d.mid in %s\n", k, o.samples.toRawUTF8());
            return 1;
        }
    if (o.outDir != juce::File())
        o.outDir.createDirectory();

    // One processor kept for the whole run holds the instrument data in memory, so that the
    // processors of the single renders do not load and free them each time.
    currentSamplesDirectory = o.samples;
    auto keeper = std::make_unique<TamselAudioProcessor>();
    if (! getInstrumentData().indexLoaded)
    {
        std::fprintf(stderr, "no instrument data in %s\n", o.samples.toRawUTF8());
        return 1;
    }

    bool allGood = true;
    double audio = 0.0, cpu = 0.0, wall = 0.0;
    std::vector<Result> onPhraseZero;
    std::printf("phrase program   seconds     peak      rms  finite  x real time (CPU)\n");
    for (int phrase = 0; phrase < TamselAudioProcessor::kFactoryPrograms; ++phrase)
        for (int program = 0; program < TamselAudioProcessor::kFactoryPrograms; ++program)
        {
            if (! o.matrix && program != phrase && phrase != 0)
                continue;
            auto r = renderPhrase(o, program, phrases[(size_t) phrase]);
            const bool good = r.finite && r.peak > 1e-3 && r.peak < 1.0;
            allGood = allGood && good;
            if (program == phrase)
            {
                audio += r.audioSeconds;
                cpu += r.cpuSeconds;
                wall += r.wallSeconds;
                std::printf("%6d %7d %9.2f %8.4f %8.4f  %-6s %8.0f%s\n", phrase, program, r.audioSeconds, r.peak, r.rms,
                            r.finite ? "yes" : "NO", r.audioSeconds / r.cpuSeconds, good ? "" : "  <-- FAILS");
                if (o.outDir != juce::File())
                    writeWav(o.outDir.getChildFile(juce::String::formatted("phrase-%02d.wav", phrase)), r, o.rate);
            }
            else if (! good)
                std::printf("%6d %7d %9.2f %8.4f %8.4f  %s  <-- FAILS\n", phrase, program, r.audioSeconds, r.peak,
                            r.rms, r.finite ? "yes" : "NO");
            if (phrase == 0)
                onPhraseZero.push_back(std::move(r));
        }

    std::printf("\nreal-time factor over the 13 phrases with their own programs (%s, %.0f Hz, block %d):\n"
                "  %.1f s of audio in %.3f s CPU (%.0fx real time), %.3f s wall (%.0fx)\n",
                o.doublePrecision ? "double" : "float", o.rate, o.block, audio, cpu, audio / cpu, wall, audio / wall);

    // How far apart do the programs sound? Spectral distance on phrase 0, against the distance
    // between two renders of the same program (which differ in note timing and detune only).
    const auto repeat = renderPhrase(o, 0, phrases[0]);
    const double floor = spectralDistance(bandLevels(onPhraseZero[0], o.rate), bandLevels(repeat, o.rate));
    std::printf("\nphrase 0 through each program (third-octave spectrum distance in dB; the same program\n"
                "rendered twice differs by %.2f dB):\n",
                floor);
    double smallest = 1e9;
    std::vector<std::vector<double>> spectra;
    for (const auto& r : onPhraseZero)
        spectra.push_back(bandLevels(r, o.rate));
    for (size_t a = 0; a < onPhraseZero.size(); ++a)
    {
        double nearest = 1e9;
        size_t nearestProgram = 0;
        for (size_t b = 0; b < onPhraseZero.size(); ++b)
            if (a != b)
            {
                const double d = spectralDistance(spectra[a], spectra[b]);
                if (d < nearest)
                {
                    nearest = d;
                    nearestProgram = b;
                }
            }
        smallest = std::min(smallest, nearest);
        std::printf(
            "  program %2zu: rms %.4f, centroid %6.0f Hz, nearest program %2zu at %.2f dB, waveform difference %.2f\n",
            a, onPhraseZero[a].rms, spectralCentroid(onPhraseZero[a], o.rate), nearestProgram, nearest,
            relativeDifference(onPhraseZero[a], onPhraseZero[nearestProgram]));
    }
    std::printf("smallest spectral distance between two programs: %.2f dB (same program twice: %.2f dB)\n", smallest,
                floor);
    std::printf("%s\n", allGood ? "all renders audible, finite and below full scale" : "SOME RENDERS FAIL");
    keeper.reset();
    return allGood ? 0 : 1;
}
