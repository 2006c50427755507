// Writes a playable demo instrument (or a tiny test fixture) in the instrument data format.

#include "InstrumentGenerator.h"

#include "engine/ZorvidSound.h"

#include <cstdio>

namespace
{
void printUsage()
{
    std::puts("usage: tamsel_generate [--output DIR] [--length SECONDS] [--frets N] [--tiny]\n"
              "  --output DIR       samples folder to write (default: the instrument's default samples folder)\n"
              "  --length SECONDS   length of the plain recordings, 0.05 to 10 (default 0.6)\n"
              "  --frets N          frets written on every string, 1 to 25 (default 25; 2 with --tiny)\n"
              "  --tiny             a test fixture of a few MB: two frets, recordings of a few thousand samples\n"
              "  --print-default-folder  print the default samples folder and exit");
}
} // namespace

int main(int argc, char** argv)
{
    GeneratorSettings settings;
    juce::String output;
    // Records an explicit --frets so that --tiny lowers only the default fret count to 2 and never
    // overrides the user's choice.
    bool fretsGiven = false;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg(argv[i]);
        // An option that needs a value matches only when another argument follows; a trailing
        // "--length" falls to the unknown-option branch and exits with 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--output" && hasValue)
            output = juce::String::fromUTF8(argv[++i]);
        else if (arg == "--length" && hasValue)
            settings.lengthSeconds = juce::String(argv[++i]).getDoubleValue();
        else if (arg == "--frets" && hasValue)
        {
            // Text that is not a number reads as 0, which the range check after the loop rejects;
            // --length behaves the same way, since 0 is below 0.05.
            settings.frets = juce::String(argv[++i]).getIntValue();
            fretsGiven = true;
        }
        else if (arg == "--tiny")
            settings.tiny = true;
        else if (arg == "--print-default-folder")
        {
            // Exits before generating anything, so options given after this one are never read.
            std::printf("%s\n", ZorvidSound::getDefaultSampleFolder().toRawUTF8());
            return 0;
        }
        else if (arg == "--help" || arg == "-h")
        {
            printUsage();
            return 0;
        }
        else
        {
            std::fprintf(stderr, "unknown or incomplete option: %s\n", argv[i]);
            printUsage();
            // Exit code 2 marks a usage error, and 1 marks a failed generation.
            return 2;
        }
    }

    if (settings.tiny && ! fretsGiven)
        settings.frets = 2;
    // The check runs after every argument is read, so the order of the options does not matter.
    if (settings.lengthSeconds < 0.05 || settings.lengthSeconds > 10.0 || settings.frets < 1
        || settings.frets > kNumFrets)
    {
        std::fputs("--length must be 0.05 to 10 seconds and --frets 1 to 25\n", stderr);
        return 2;
    }
    if (output.isEmpty())
        output = ZorvidSound::getDefaultSampleFolder();

    // A relative output path is taken from the current working directory.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(output);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto report = generateInstrument(folder, settings);
    if (! report.ok)
    {
        std::fprintf(stderr, "tamsel_generate: %s\n", report.error.toRawUTF8());
        return 1;
    }
    // Bytes are divided by 1e6, so the MB figure is decimal; for example, 12,500,000 bytes prints
    // as 12.5 MB.
    std::printf("wrote %d files, %.1f MB, to %s in %.2f s\n", report.filesWritten, report.bytesWritten / 1.0e6,
                folder.getFullPathName().toRawUTF8(), (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
    return 0;
}
