// Loading the instrument against reading its files: reads the eight data files once with
// plain large reads into one reused buffer, then loads them through the sound's loader, and
// prints both times, their ratio and the memory the loaded instrument keeps. Run it with the
// files in the page cache (the plain read goes first and warms it).

#include "engine/DataFormat.h"
#include "engine/InstrumentData.h"
#include "engine/ZorvidSound.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace
{
double nowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/** Resident bytes of this process. */
int64_t residentBytes()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return -1;
    long long size = 0, resident = 0;
    const bool ok = std::fscanf(f, "%lld %lld", &size, &resident) == 2;
    std::fclose(f);
    return ok ? resident * sysconf(_SC_PAGESIZE) : -1;
}

juce::String dataFilePath(const juce::String& directory, int n)
{
    return directory + DataFormat::kDataFilePrefix + juce::String(n) + DataFormat::kDataFileSuffix;
}

/** Reads every data file start to end in large reads; the bytes read, or -1. */
int64_t readPlain(const juce::String& directory, char* buffer, size_t bufferBytes)
{
    int64_t total = 0;
    for (int n = 0; n < DataFormat::kDataFileCount; ++n)
    {
        const int fd = ::open(dataFilePath(directory, n).toRawUTF8(), O_RDONLY);
        if (fd < 0)
            return -1;
        for (;;)
        {
            const auto got = ::read(fd, buffer, bufferBytes);
            if (got < 0)
            {
                ::close(fd);
                return -1;
            }
            if (got == 0)
                break;
            total += got;
        }
        ::close(fd);
    }
    return total;
}

int64_t loadedSampleBytes()
{
    const auto& data = getInstrumentData();
    int64_t bytes = 0;
    for (int32_t r = 0; r < data.count; ++r)
        for (const auto& string : data.records[(size_t) r].frets)
            for (const auto& fret : string)
                for (const auto& slot : fret.slots)
                    if (slot.samples != nullptr)
                        bytes += slot.loadedLength * (int64_t) sizeof(float);
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    juce::String directory;
    int rounds = 3;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc)
            directory = juce::String::fromUTF8(argv[++i]);
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else
        {
            std::puts("usage: tamsel_bench_load --samples DIR [--rounds N]\n"
                      "  reads the data files plainly, then loads them; best of N rounds each (default 3)");
            return 2;
        }
    }
    if (directory.isEmpty() || rounds < 1)
        return 2;
    if (! directory.endsWithChar('/'))
        directory << "/";

    double plainSeconds = 1e9;
    int64_t fileBytes = 0;
    {
        constexpr size_t bufferBytes = 8 << 20;
        std::unique_ptr<char[]> buffer(new char[bufferBytes]);
        readPlain(directory, buffer.get(), bufferBytes); // into the page cache
        for (int r = 0; r < rounds; ++r)
        {
            const double start = nowSeconds();
            fileBytes = readPlain(directory, buffer.get(), bufferBytes);
            plainSeconds = std::min(plainSeconds, nowSeconds() - start);
        }
        if (fileBytes < 0)
        {
            std::fprintf(stderr, "cannot read the data files in %s\n", directory.toRawUTF8());
            return 1;
        }
    }

    ZorvidSound sound(nullptr);
    auto adopted = directory;
    if (! sound.setSampleFolder(adopted) || adopted != directory)
    {
        std::fprintf(stderr, "not a valid samples directory: %s\n", directory.toRawUTF8());
        return 1;
    }

    // Each round loads into memory the process has not touched since the last round freed
    // it; the first round also pays for memory the process never had.
    double firstLoad = 0.0, bestLoad = 1e9;
    int64_t kept = 0, sampleBytes = 0;
    for (int r = 0; r < rounds; ++r)
    {
        getInstrumentData().clear();
        const int64_t residentBefore = residentBytes();
        const double start = nowSeconds();
        sound.loadInstrumentIndex();
        const double seconds = nowSeconds() - start;
        kept = residentBytes() - residentBefore;
        sampleBytes = loadedSampleBytes();
        if (sampleBytes == 0)
        {
            std::fprintf(stderr, "no samples were loaded from %s\n", directory.toRawUTF8());
            return 1;
        }
        if (r == 0)
            firstLoad = seconds;
        bestLoad = std::min(bestLoad, seconds);
    }

    std::printf("plain read: %.1f MB in %.3f s (%.0f MB/s, best of %d)\n", fileBytes / 1e6, plainSeconds,
                fileBytes / 1e6 / plainSeconds, rounds);
    std::printf("load:       %.3f s best of %d, %.3f s first\n", bestLoad, rounds, firstLoad);
    std::printf("ratio:      %.2f best, %.2f first (load / plain read)\n", bestLoad / plainSeconds,
                firstLoad / plainSeconds);
    std::printf("resident:   %.1f MB gained while loading, sample data %.1f MB (%+.1f %%)\n", kept / 1e6,
                sampleBytes / 1e6, 100.0 * (double) (kept - sampleBytes) / (double) sampleBytes);
    getInstrumentData().clear();
    return 0;
}
