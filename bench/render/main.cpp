// Offline renderer and benchmark: plays a standard MIDI file, every demo phrase of a samples
// directory, or the benchmark's strummed chords through the synthesiser, writes 32-bit float
// WAV files and prints the CPU time of rendering alone per voice-sample and a checksum of
// the output (which must not change when the render loop is optimised).

#include "BenchmarkPhrase.h"
#include "OfflineRenderer.h"
#include "engine/MidiPlayer.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Prints the options and their defaults; it is also shown for unknown options and for settings
// that fail validation.
void printUsage()
{
    std::puts("usage: tamsel_render --samples DIR [options] (--midi FILE [--out WAV] | --presets OUTDIR | --bench)\n"
              "  --samples DIR         samples directory with the instrument data and demo phrases\n"
              "  --midi FILE           render track 0 of a standard MIDI file\n"
              "  --out WAV             where to write it (default: no file)\n"
              "  --presets OUTDIR      render preset-00.mid to preset-12.mid of the samples directory\n"
              "  --bench               strummed six-note chords every 250 ms, notes held 1 s, polyphony 30\n"
              "  --seconds S           length of the benchmark's playing (default 20)\n"
              "  --rate HZ             sample rate (default 48000)\n"
              "  --block N             block size (default 512)\n"
              "  --precision P         float or double (default float)\n"
              "  --tail S              seconds rendered after the last event at most (default 3)\n"
              "  --param ID=VALUE      set a parameter before rendering (repeatable), e.g. --param style=3\n"
              "  --modulation N        modulation wheel (CC 1) at the start, 0 to 127\n"
              "  --muted               new notes sound muted");
}

// nsPerVoiceSample divides CPU ns by voice-samples, e.g. 12 ms over 1,200,000 voice-samples prints
// 10.00 ns.
void printReport(const char* name, const RenderReport& r, double rate)
{
    std::printf("%s: %lld samples (%.2f s), peak %.4f%s\n", name, (long long) r.samples, (double) r.samples / rate,
                r.peak, r.finite ? "" : ", NOT FINITE");
    std::printf("  render cpu %.3f ms, voice-samples %lld, %.2f ns per voice-sample, checksum %016llx\n",
                (double) r.renderCpuNs / 1e6, (long long) r.voiceSamples, r.nsPerVoiceSample(),
                (unsigned long long) r.checksum);
}

// Settings applied to every fresh renderer; parameters maps each id to the text value given with
// --param.
struct PlayingSetup
{
    juce::StringPairArray parameters;
    int modulation = 0;
    bool muted = false;
};

// Builds a new renderer on each call, so every preset starts from the same synthesiser state and
// random seed; returns false on a load or render error and on non-finite output.
bool renderOne(const RenderSettings& settings, const PlayingSetup& playing, const juce::String& samples,
               const juce::MidiMessageSequence& seq, const juce::File& wav, const char* name, bool benchmark)
{
    OfflineRenderer renderer(settings);
    // Parameters are set before the samples are loaded, and values are parsed with getIntValue, so
    // a non-numeric value becomes 0.
    for (const auto& id : playing.parameters.getAllKeys())
        renderer.parameters.setValue((Param::Index) findParameterIndex(id), playing.parameters[id].getIntValue());
    juce::String error;
    if (! renderer.loadSamples(samples, error))
    {
        std::fprintf(stderr, "%s\n", error.toRawUTF8());
        return false;
    }
    // After loading: building the note map resets the wheels.
    renderer.setModulation(playing.modulation);
    renderer.setMuted(playing.muted);
    // Polyphony 30 is forced for the benchmark after the user's parameters, so a --param for
    // polyphony is overridden.
    if (benchmark)
        renderer.parameters.setValue(Param::polyphony, 30);
    // An empty error means the render succeeded.
    const auto report = renderer.render(seq, wav);
    if (report.error.isNotEmpty())
    {
        std::fprintf(stderr, "%s: %s\n", name, report.error.toRawUTF8());
        return false;
    }
    printReport(name, report, settings.sampleRate);
    return report.finite;
}
} // namespace

int main(int argc, char** argv)
{
    RenderSettings settings;
    juce::String samples, midiPath, outPath, presetsDir;
    bool bench = false;
    double seconds = 20.0;
    PlayingSetup playing;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg(argv[i]);
        // An option that needs a value but comes last does not match its branch and falls through
        // to the unknown-option error.
        const bool hasValue = i + 1 < argc;
        // Values are parsed without checking and unparseable numbers read as 0; --modulation is
        // clamped to 0 to 127, e.g. 200 becomes 127.
        if (arg == "--samples" && hasValue)
            samples = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--midi" && hasValue)
            midiPath = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--out" && hasValue)
            outPath = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--presets" && hasValue)
            presetsDir = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--bench")
            bench = true;
        else if (arg == "--seconds" && hasValue)
            seconds = juce::String(argv[++i]).getDoubleValue();
        else if (arg == "--rate" && hasValue)
            settings.sampleRate = juce::String(argv[++i]).getDoubleValue();
        else if (arg == "--block" && hasValue)
            settings.blockSize = juce::String(argv[++i]).getIntValue();
        else if (arg == "--tail" && hasValue)
            settings.tailSeconds = juce::String(argv[++i]).getDoubleValue();
        else if (arg == "--param" && hasValue)
        {
            const juce::String assignment(argv[++i]);
            const auto id = assignment.upToFirstOccurrenceOf("=", false, false);
            // upToFirstOccurrenceOf returns the whole string when there is no '=', so a bare
            // "style" passes the name check and is rejected by the containsChar test; repeating an
            // id keeps its last value.
            if (findParameterIndex(id) < 0 || ! assignment.containsChar('='))
            {
                std::fprintf(stderr, "unknown parameter in %s\n", assignment.toRawUTF8());
                return 2;
            }
            playing.parameters.set(id, assignment.fromFirstOccurrenceOf("=", false, false));
        }
        else if (arg == "--modulation" && hasValue)
            playing.modulation = juce::jlimit(0, 127, juce::String(argv[++i]).getIntValue());
        else if (arg == "--muted")
            playing.muted = true;
        else if (arg == "--precision" && hasValue)
        {
            const juce::String p(argv[++i]);
            if (p != "float" && p != "double")
            {
                std::fputs("--precision is float or double\n", stderr);
                return 2;
            }
            settings.doublePrecision = p == "double";
        }
        else if (arg == "--help" || arg == "-h")
        {
            printUsage();
            return 0;
        }
        else
        {
            // Reached for unknown options and for a valid option whose value is missing.
            std::fprintf(stderr, "unknown or incomplete option: %s\n", argv[i]);
            printUsage();
            return 2;
        }
    }

    // Exactly one of --midi, --presets or --bench must be given.
    const int modes = (midiPath.isNotEmpty() ? 1 : 0) + (presetsDir.isNotEmpty() ? 1 : 0) + (bench ? 1 : 0);
    // A value that failed to parse reads as 0 and fails these ranges, except --tail, where 0 is
    // allowed; --seconds is checked even when no benchmark runs.
    if (samples.isEmpty() || modes != 1 || settings.sampleRate < 8000.0 || settings.sampleRate > 384000.0
        || settings.blockSize < 1 || settings.blockSize > 65536 || seconds < 1.0 || seconds > 3600.0
        || settings.tailSeconds < 0.0 || settings.tailSeconds > 60.0)
    {
        printUsage();
        return 2;
    }
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    if (bench)
    {
        std::printf("benchmark: %.0f Hz, block %d, %s, %.0f s of chords\n", settings.sampleRate, settings.blockSize,
                    settings.doublePrecision ? "double" : "float", seconds);
        // An empty File tells render to write no WAV.
        const auto wav = outPath.isNotEmpty() ? cwd.getChildFile(outPath) : juce::File();
        return renderOne(settings, playing, samples, makeStrummedChords(seconds), wav, "chords", true) ? 0 : 1;
    }

    if (midiPath.isNotEmpty())
    {
        juce::MidiMessageSequence seq;
        if (! MidiPlayer::readFirstTrack(cwd.getChildFile(midiPath), seq))
        {
            std::fprintf(stderr, "cannot read MIDI file %s\n", midiPath.toRawUTF8());
            return 1;
        }
        const auto wav = outPath.isNotEmpty() ? cwd.getChildFile(outPath) : juce::File();
        return renderOne(settings, playing, samples, seq, wav, midiPath.toRawUTF8(), false) ? 0 : 1;
    }

    const auto outDir = cwd.getChildFile(presetsDir);
    // JUCE reports success when the directory already exists.
    if (! outDir.createDirectory())
    {
        std::fprintf(stderr, "cannot create %s\n", presetsDir.toRawUTF8());
        return 1;
    }
    const auto samplesDir = cwd.getChildFile(samples);
    bool ok = true;
    // A preset that cannot be read is reported and skipped, and the remaining presets still
    // render.
    for (int p = 0; p < 13; ++p)
    {
        const auto name = juce::String::formatted("preset-%02d", p);
        juce::MidiMessageSequence seq;
        if (! MidiPlayer::readFirstTrack(samplesDir.getChildFile(name + ".mid"), seq))
        {
            std::fprintf(stderr, "cannot read %s.mid\n", name.toRawUTF8());
            ok = false;
            continue;
        }
        // renderOne comes first in the && so it still runs after an earlier failure.
        ok = renderOne(settings, playing, samples, seq, outDir.getChildFile(name + ".wav"), name.toRawUTF8(), false)
            && ok;
    }
    // Exit codes: 0 on success, 1 when any file or render step failed, 2 for usage errors.
    return ok ? 0 : 1;
}
