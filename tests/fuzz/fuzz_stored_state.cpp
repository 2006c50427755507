// Feeds arbitrary bytes to what the application reads back from earlier runs: the processor's
// state, the settings' "filterState" text and the stored window position.
//
// Input: one mode byte (taken modulo 4), then
//   0: a state blob, given to the processor's setStateInformation as it is;
//   1: the text stored under "filterState", decoded as the holder decodes it and, when that
//      accepts it, given to the processor;
//   2: int32 windowX, int32 windowY (native order), uint16 window width and height (1 to 4096),
//      one byte for the number of displays (0 to 3), then per display int16 x, int16 y,
//      uint16 width, uint16 height (1 to 8192); missing bytes read as 0;
//   3: the text stored under "windowX" or "windowY", read as the window reads it.
// After each state the engine's value of every parameter, the JUCE parameter and the program
// must lie inside their ranges; after each placement the window keeps its size and, on the
// displays given, its corner lies where the placement promises.
// The processor is built once, with HOME in a fresh temporary folder (no instrument, no
// settings) and the maker's server on a loopback port where nothing listens.
// Seeds (tests/fuzz/stored-state-corpus): the state and the "filterState" text that the application
// stored at its first quit, the window position it stored with them, a coordinate text, and a
// coordinate text that is a bare UTF-8 byte-order mark (the harness once read past it).

#include "processor/AppSettingsFile.h"
#include "processor/ParameterTable.h"
#include "processor/ServerSettings.h"
#include "processor/TamselAudioProcessor.h"
#include "standalone/WindowPlacement.h"
#include "standalone/ZorvidStandalonePluginHolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
TamselAudioProcessor& processor()
{
    static TamselAudioProcessor* instance = []
    {
        juce::MessageManager::getInstance();
        const auto home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                              .getNonexistentChildFile("tamsel-fuzz-home", {}, false);
        home.createDirectory();
        static const juce::File removedAtExit = home;
        std::atexit([] { removedAtExit.deleteRecursively(); });
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        setServerSettings({ "http://127.0.0.1:9", "PRODUCTTOKEN1", "LINKTOKEN", "ANALYTICSTOKEN1234" });
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
        auto* created = new TamselAudioProcessor(); // lives as long as the process
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        return created;
    }();
    return *instance;
}

// A stored text as the application reads it: built from the file's bytes as the settings file's
// reader builds it (UTF-8 when it passes JUCE's check, which lets overlong forms through; UTF-16
// after its byte-order mark, from a block aligned for it; else byte by byte), then made well-formed
// with the other settings before anything reads it.
juce::String storedText(const uint8_t* data, size_t size)
{
    // Through a memory stream, as the file reader's readEntireStreamAsString does: its block has
    // room after the data, which JUCE's text decoding may read (a bare byte-order mark makes it
    // look one byte further). An exact-size block would be overread by the harness alone.
    juce::MemoryOutputStream bytes;
    bytes.write(data, size);
    juce::PropertySet settings;
    settings.setValue("stored", bytes.toString());
    AppSettingsFile::makeTextsWellFormed(settings);
    return settings.getValue("stored");
}

void checkRanges(TamselAudioProcessor& p)
{
    for (int i = 0; i < Param::count; ++i)
    {
        const auto& spec = parameterSpecs[(size_t) i];
        const int value = p.synthesiser.parameters.get((Param::Index) i);
        if (value < spec.minimum || value > spec.maximum)
            __builtin_trap(); // the engine reads this value without a check
    }
    for (auto* parameter : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::AudioParameterInt*>(parameter))
            if (ranged->get() < ranged->getRange().getStart() || ranged->get() > ranged->getRange().getEnd())
                __builtin_trap();
    const int program = p.getCurrentProgram();
    if (program < 0 || program >= p.getNumPrograms())
        __builtin_trap();
    const int demoProgram = p.lastFactoryProgram.load();
    if (demoProgram < 0 || demoProgram >= TamselAudioProcessor::kFactoryPrograms)
        __builtin_trap();
}

/** Reads native-order values from the input; past its end they read as 0. */
struct Reader
{
    const uint8_t* data;
    size_t size;

    template <typename T>
    T next()
    {
        T value {};
        const auto n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

void fuzzPlacement(Reader in)
{
    const auto x = in.next<int32_t>(), y = in.next<int32_t>();
    const int width = in.next<uint16_t>() % 4096 + 1, height = in.next<uint16_t>() % 4096 + 1;
    juce::Array<juce::Rectangle<int>> areas;
    for (int n = in.next<uint8_t>() % 4; n > 0; --n)
    {
        const int ax = in.next<int16_t>(), ay = in.next<int16_t>();
        const int aw = in.next<uint16_t>() % 8192 + 1, ah = in.next<uint16_t>() % 8192 + 1;
        areas.add({ ax, ay, aw, ah });
    }

    const auto placed = WindowPlacement::initialBounds(x, y, width, height, areas);
    if (placed.getWidth() != width || placed.getHeight() != height)
        __builtin_trap();
    if (areas.isEmpty())
        return;
    if (x == WindowPlacement::kUnset || y == WindowPlacement::kUnset)
    {
        const auto primary = areas.getFirst();
        if (placed.getX() != primary.getCentreX() - width / 2 || placed.getY() != primary.getCentreY() - height / 2)
            __builtin_trap();
        return;
    }
    // Inside one display as far as the window fits in it, else at that display's top or left.
    for (const auto& a : areas)
    {
        const int64_t right = juce::jmax<int64_t>(a.getX(), (int64_t) a.getRight() - width);
        const int64_t bottom = juce::jmax<int64_t>(a.getY(), (int64_t) a.getBottom() - height);
        if (placed.getX() >= a.getX() && placed.getX() <= right && placed.getY() >= a.getY() && placed.getY() <= bottom)
            return;
    }
    __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int mode = data[0] % 4;
    ++data;
    --size;

    if (mode == 2)
    {
        fuzzPlacement({ data, size });
        return 0;
    }
    if (mode == 3)
    {
        // A stored window coordinate as the settings file hands it over: any text.
        WindowPlacement::storedCoordinate(storedText(data, size));
        return 0;
    }

    auto& p = processor();
    if (mode == 0)
    {
        p.setStateInformation(data, (int) size);
    }
    else
    {
        juce::MemoryBlock state;
        const auto text = storedText(data, size);
        if (! ZorvidStandalonePluginHolder::decodeFilterState(text, state))
        {
            if (state.getSize() != 0)
                __builtin_trap(); // a refused text hands back nothing
            return 0;
        }
        p.setStateInformation(state.getData(), (int) state.getSize());
    }
    checkRanges(p);
    return 0;
}
