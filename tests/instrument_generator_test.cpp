/*
 * Checks what the instrument generator produces: the preset MIDI phrases in the tiny instrument
 * folder, the recordings it writes, and how it handles command-line options. TinyInstrument loads
 * the tiny instrument into the process-wide instrument data through a synthesiser and a sound, and
 * its slot() reads recordings back out of that data. relativeDifference and estimatePitch measure
 * those recordings, so tests can require that chosen slot pairs differ and that fixed notes are in
 * tune. Each test builds its own fixture, or its own reset object, so no loaded data carries over
 * from an earlier test.
 */
#include "engine/TamselSynthesiser.h"
#include "engine/ZorvidSound.h"
#include "processor/ParameterTable.h"
#include "support/InstrumentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Expected track names of preset-00.mid to preset-12.mid, indexed by the number in the file name.
const char* const kProgramNames[13] = {
    "[00] STRUMMING",      "[01] JAZZ",         "[02] AMBIENT",    "[03] THE BASS RANGE", "[04] ARPEGIOS",
    "[05] ACOUSTIC DREAM", "[06] DELAYED",      "[07] PROGGY WET", "[08] LOW END",        "[09] THE UNPRECISE",
    "[10] BRIGHT PICK",    "[11] AMBIENT PICK", "[12] EVER GREEN",
};

/** The tiny instrument loaded into the process-wide data. */
struct TinyInstrument
{
    // Declared first, so it is constructed before the synthesiser and sound and destroyed after
    // them, because members are destroyed in reverse order.
    ScopedInstrumentDataReset reset;
    OwnedParameterSet parameters;
    TamselSynthesiser synth;
    // Takes the address of synth, which is declared above and is therefore already constructed.
    ZorvidSound sound { &synth };

    TinyInstrument()
    {
        // The synthesiser must point at the owned parameters before the folder is adopted and the
        // index is loaded.
        synth.parameters = parameters.refs;
        auto folder = InstrumentFixture::tinyInstrumentFolder();
        // The index is loaded only if the folder is accepted; otherwise indexLoaded stays false
        // and each test's first ASSERT stops it.
        if (sound.setSampleFolder(folder))
            sound.loadInstrumentIndex();
    }

    const SampleSlot& slot(int stringNumber, int fret, int slotNumber) const
    {
        // Always reads record 0, the only record the tiny instrument holds. The indices are not
        // range-checked here.
        return getInstrumentData().records[0].frets[stringNumber][fret].slots[slotNumber];
    }
};

/** How different two recordings are: RMS of the difference over RMS of the first. */
double relativeDifference(const SampleSlot& a, const SampleSlot& b)
{
    // Only the common prefix is compared, so the tail of the longer recording is ignored.
    const auto n = std::min(a.loadedLength, b.loadedLength);
    double diff = 0, ref = 0;
    for (int64_t i = 0; i < n; ++i)
    {
        diff += (a.samples[i] - b.samples[i]) * (a.samples[i] - b.samples[i]);
        ref += a.samples[i] * a.samples[i];
    }
    // A silent or empty first recording gives 0, which fails any "greater than" check. Example: b
    // equal to -a gives sqrt(4) = 2; a silent b gives 1.
    return ref > 0 ? std::sqrt(diff / ref) : 0.0;
}

/** The fundamental: the first autocorrelation peak (50 Hz to 1.5 kHz) nearly as strong as the strongest. */
double estimatePitch(const SampleSlot& slot, double rate)
{
    const auto n = slot.loadedLength;
    // At 96 kHz, minLag is 64 (1.5 kHz) and maxLag is at most 1920 (50 Hz), capped at half the
    // recording.
    const int minLag = static_cast<int>(rate / 1500),
              maxLag = static_cast<int>(std::min<int64_t>(n / 2, static_cast<int64_t>(rate / 50)));
    // Two extra entries, so index maxLag + 1 exists for the neighbour comparisons and the
    // interpolation below.
    std::vector<double> r(static_cast<size_t>(maxLag + 2), 0.0);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag)
    {
        double sum = 0;
        for (int64_t i = 0; i + lag < n; ++i)
            sum += double(slot.samples[i]) * slot.samples[i + lag];
        // Each sum is divided by its number of products, so long lags with fewer terms are not
        // penalised.
        r[size_t(lag)] = sum / static_cast<double>(n - lag);
    }
    const double strongest = *std::max_element(r.begin() + minLag, r.begin() + maxLag + 1);
    int lag = minLag;
    // Takes the first local peak that reaches 85 % of the strongest, not the strongest itself, so
    // a peak at twice the period cannot halve the reported pitch.
    for (; lag <= maxLag; ++lag)
        if (r[size_t(lag)] >= 0.85 * strongest && r[size_t(lag)] >= r[size_t(lag - 1)]
            && r[size_t(lag)] >= r[size_t(lag + 1)])
            break;
    const double a = r[size_t(lag - 1)], b = r[size_t(lag)], c = r[size_t(lag + 1)];
    // Moves to the vertex of the parabola through the peak and its two neighbours. Equal
    // neighbours give a shift of 0; a flat curve also gives 0 instead of a division by zero.
    const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
    // Example: E2 at 96 kHz has a period of about 1164.9 samples, so a peak at lag 1165 with shift
    // -0.1 returns about 82.41 Hz.
    return rate / (lag + shift);
}
} // namespace

TEST(InstrumentGenerator, PresetPhrasesFitTheirPrograms)
{
    const juce::File folder(InstrumentFixture::tinyInstrumentFolder());
    for (int p = 0; p < 13; ++p)
    {
        // "%02d" gives preset-00.mid up to preset-12.mid, matching kProgramNames[p].
        const auto file = folder.getChildFile(juce::String::formatted("preset-%02d.mid", p));
        SCOPED_TRACE(file.getFileName().toStdString());
        juce::FileInputStream in(file);
        juce::MidiFile midi;
        ASSERT_TRUE(midi.readFrom(in));
        ASSERT_EQ(midi.getNumTracks(), 1) << "the demo player reads the first track only";
        const auto& track = *midi.getTrack(0);
        int notes = 0;
        juce::String name;
        for (const auto* e : track)
        {
            if (e->message.isNoteOn())
            {
                ++notes;
                // Notes 35 to 88 are the range the sound's note map covers.
                EXPECT_GE(e->message.getNoteNumber(), 35) << "below the note map";
                EXPECT_LE(e->message.getNoteNumber(), 88) << "above the note map";
            }
            if (e->message.isTrackNameEvent())
                name = e->message.getTextFromTextMetaEvent();
        }
        EXPECT_GE(notes, 8) << "a phrase, not a single note";
        EXPECT_EQ(name, kProgramNames[p]);
    }
}

// Each pair must differ by more than 30 % RMS on string 0 and string 5 at fret 0, so the voice's
// choice between the two slots is audible.
TEST(InstrumentGenerator, RecordingsDifferWhereTheVoiceChooses)
{
    TinyInstrument tiny;
    ASSERT_TRUE(getInstrumentData().indexLoaded);
    struct Case
    {
        int a, b;
        const char* why;
    };
    const Case cases[] = {
        { 0, 1, "DI against MIC direct" },
        { 1, 2, "MIC direct against MIC ambient" },
        { 3, 0, "set 2 against set 1: up- against down-stroke (low pair)" },
        { 9, 6, "set 4 against set 3: up- against down-stroke (high pair)" },
        { 6, 0, "the high pair against the low pair: the playing styles" },
        { 12, 32, "light against heavy mute" },
        { 20, 3, "the harmonics against the plain set" },
        { 48, 64, "light against heavy muted harmonics" },
        { 12, 3, "muted against open" },
    };
    for (int s : { 0, 5 })
        for (const auto& c : cases)
            EXPECT_GT(relativeDifference(tiny.slot(s, 0, c.a), tiny.slot(s, 0, c.b)), 0.3)
                << "string " << s << ": " << c.why;
}

TEST(InstrumentGenerator, RecordingsAreInTuneAndModestlyLevelled)
{
    TinyInstrument tiny;
    ASSERT_TRUE(getInstrumentData().indexLoaded);
    struct Case
    {
        int stringNumber, fret, slot;
        double hz;
        const char* why;
    };
    const Case cases[] = {
        { 5, 0, 0, 82.41, "string 5 open is E2 (note 40)" },
        { 3, 1, 0, 155.56, "string 3 fret 1 is D#3" },
        { 0, 1, 0, 349.23, "string 0 fret 1 is F4" },
        { 6, 0, 0, 61.74, "string 6 open is B1 (note 35)" },
    };
    for (const auto& c : cases)
    {
        // The rate passed here must match the rate the generator records at, or every pitch is
        // scaled by the same ratio.
        const double hz = estimatePitch(tiny.slot(c.stringNumber, c.fret, c.slot), 96000.0);
        // A 1 % ratio tolerance: for 82.41 Hz, readings from about 81.59 to 83.23 Hz pass.
        EXPECT_NEAR(hz / c.hz, 1.0, 0.01) << c.why << ": measured " << hz;
    }

    for (int s = 0; s < kNumStrings; ++s)
        for (int f = 0; f < 2; ++f)
            for (int slot : kStoredSlots)
            {
                const auto& sl = tiny.slot(s, f, slot);
                float peak = 0;
                for (int64_t i = 0; i < sl.loadedLength; ++i)
                    peak = std::max(peak, std::abs(sl.samples[i]));
                EXPECT_LE(peak, 0.151f) << "a chord must stay below full scale";
                EXPECT_GE(peak, 0.06f) << "string " << s << " fret " << f << " slot " << slot << " is not silent";
            }
}

TEST(InstrumentGenerator, Options)
{
    struct Case
    {
        juce::StringArray args;
        bool succeeds;
        int lastFret;
        const char* why;
    };
    const Case cases[] = {
        { { "--tiny", "--frets", "4" }, true, 3, "--frets sets the neck's length" },
        { { "--frets", "3", "--length", "0.05" }, true, 2, "a short full-format instrument" },
        { { "--frets", "0" }, false, 0, "no fret is no instrument" },
        { { "--length", "-1" }, false, 0, "negative lengths are refused" },
        { { "--unknown" }, false, 0, "unknown options are refused" },
        { { "--output" }, false, 0, "an option without its value" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ScopedInstrumentDataReset reset;
        const auto folder = InstrumentFixture::makeTemporaryFolder("tamsel-options");
        auto args = c.args;
        // Failing cases get no --output, so the "--output" case really ends without a value and no
        // folder is written.
        if (c.succeeds)
            args.addArray({ "--output", folder.getFullPathName() });
        ASSERT_EQ(InstrumentFixture::runGenerator(args), c.succeeds);
        if (! c.succeeds)
            continue;

        TamselSynthesiser synth;
        ZorvidSound sound(&synth);
        auto text = folder.getFullPathName();
        ASSERT_TRUE(sound.setSampleFolder(text));
        EXPECT_TRUE(sound.isInstrumentInstalled());
        sound.loadInstrumentIndex();
        // The generator writes frets 0 to N-1 for "--frets N", so "--frets 4" gives last fret 3.
        EXPECT_EQ(sound.lastUsableFret(), c.lastFret);
        // Slot 67 of string 1 at the last fret must hold samples, showing that the neck was
        // written up to its end.
        EXPECT_NE(getInstrumentData().records[0].frets[1][c.lastFret].slots[67].samples, nullptr);
    }
}
