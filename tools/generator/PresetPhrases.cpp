/*
 * Builds the 13 factory MIDI phrases, one per program number, each written on MIDI channel 1 in
 * beats. Phrase turns beats into ticks at 480 per quarter note and collects text, tempo,
 * time-signature, note, controller and pitch-wheel events in one sequence. toMidiFile closes that
 * sequence with an end-of-track event and packs it into a one-track file. makePresetPhrase maps
 * the numbers 0 to 12 to the builders, in the same order as kPresetProgramNames.
 */
#include "PresetPhrases.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// Index p holds the name of program p, matching the number in brackets and the name each builder
// writes as its text event.
const char* const kPresetProgramNames[kPresetPhraseCount] = {
    "[00] STRUMMING",      "[01] JAZZ",         "[02] AMBIENT",    "[03] THE BASS RANGE", "[04] ARPEGIOS",
    "[05] ACOUSTIC DREAM", "[06] DELAYED",      "[07] PROGGY WET", "[08] LOW END",        "[09] THE UNPRECISE",
    "[10] BRIGHT PICK",    "[11] AMBIENT PICK", "[12] EVER GREEN",
};

namespace
{
constexpr int kTicksPerBeat = 480;
// Every note number is clamped into 35 to 88, the range the phrases are held to.
constexpr int kLowestNote = 35;
constexpr int kHighestNote = 88;

/** A phrase written in beats (quarter notes) on MIDI channel 1. */
class Phrase
{
public:
    // Meta event type 3 carries the name. The tempo is in microseconds per quarter note, so 100
    // bpm gives 600000.
    Phrase(const char* name, double bpm, int numerator = 4, int denominator = 4)
    {
        sequence.addEvent(juce::MidiMessage::textMetaEvent(3, name), 0);
        sequence.addEvent(juce::MidiMessage::tempoMetaEvent(juce::roundToInt(60000000.0 / bpm)), 0);
        sequence.addEvent(juce::MidiMessage::timeSignatureMetaEvent(numerator, denominator), 0);
    }

    void note(double beat, int noteNumber, double beats, int velocity)
    {
        // An out-of-range note is moved to the nearest end of the range instead of being dropped.
        noteNumber = std::clamp(noteNumber, kLowestNote, kHighestNote);
        const double on = ticks(beat);
        // Ends a little early, so a repeated note's off never lands after the next on.
        const double off = std::max(on + 12.0, ticks(beat + beats) - 12.0);
        sequence.addEvent(
            juce::MidiMessage::noteOn(1, noteNumber, static_cast<juce::uint8>(std::clamp(velocity, 1, 127))), on);
        sequence.addEvent(juce::MidiMessage::noteOff(1, noteNumber), off);
        // end follows the latest note-off only; controller and pitch-wheel events do not move it.
        end = std::max(end, off);
    }

    /** A strummed chord: notes `spread` beats apart, low to high, or high to low for an up-stroke. */
    void chord(double beat, std::vector<int> notes, double beats, int velocity, double spread = 0.02, bool up = false)
    {
        // Each later note starts spread * i later and is shortened by the same amount, so the
        // whole chord stops together. Velocity drops 3 per note: 100 over six notes gives 100, 97
        // and so on down to 85. An up-stroke reverses the order, so the highest note comes first
        // and loudest.
        std::vector<int> ordered(notes);
        if (up)
            std::reverse(ordered.begin(), ordered.end());
        for (size_t i = 0; i < ordered.size(); ++i)
            note(beat + spread * static_cast<double>(i), ordered[i], beats - spread * static_cast<double>(i),
                 velocity - 3 * static_cast<int>(i));
    }

    void controller(double beat, int number, int value)
    {
        // Values are clamped to the 7-bit controller range.
        sequence.addEvent(juce::MidiMessage::controllerEvent(1, number, std::clamp(value, 0, 127)), ticks(beat));
    }

    void pitchWheel(double beat, int value)
    {
        // Clamped to the 14-bit wheel range, whose centre is 8192.
        sequence.addEvent(juce::MidiMessage::pitchWheel(1, std::clamp(value, 0, 16383)), ticks(beat));
    }

    // Call this once, after every event is added: each call appends another end-of-track, and
    // updateMatchedPairs links each note-on to its note-off.
    juce::MidiFile toMidiFile()
    {
        sequence.addEvent(juce::MidiMessage::endOfTrack(), end);
        sequence.updateMatchedPairs();
        juce::MidiFile file;
        file.setTicksPerQuarterNote(kTicksPerBeat);
        file.addTrack(sequence);
        return file;
    }

private:
    // Rounds to the nearest tick, so swung or random beat times still land on whole ticks.
    static double ticks(double beat) { return std::round(beat * kTicksPerBeat); }

    juce::MidiMessageSequence sequence;
    double end = 0.0;
};

// Chord shapes, low string to high string.
const std::vector<int> G = { 43, 47, 50, 55, 59, 67 };
const std::vector<int> D = { 50, 57, 62, 66 };
const std::vector<int> Em = { 40, 47, 52, 55, 59, 64 };
const std::vector<int> C = { 48, 52, 55, 60, 64 };

juce::MidiFile strumming()
{
    Phrase p("[00] STRUMMING", 100);
    // Down, down, up, up, down, up over each bar.
    struct Hit
    {
        double beat;
        bool up;
        int velocity;
    };
    // Each bar holds six hits, each half a beat long, with 0.025 beats between strings.
    const Hit pattern[] = { { 0, false, 100 }, { 1, false, 86 }, { 1.5, true, 70 },
                            { 2.5, true, 74 }, { 3, false, 90 }, { 3.5, true, 68 } };
    const std::vector<int> bars[] = { G, D, Em, C };
    for (int bar = 0; bar < 4; ++bar)
        for (const auto& h : pattern)
            p.chord(bar * 4 + h.beat, bars[bar], 0.5, h.velocity, 0.025, h.up);
    return p.toMidiFile();
}

juce::MidiFile jazz()
{
    Phrase p("[01] JAZZ", 126);
    // ii - V - I in C, swung comping with a short line on top.
    const double swing = 2.0 / 3.0;
    p.chord(0, { 50, 53, 57, 60, 64 }, 1.5, 78, 0.01);
    p.chord(1 + swing, { 50, 53, 57, 60, 64 }, 1.0, 66, 0.01);
    p.chord(4, { 43, 53, 57, 59, 64 }, 1.5, 80, 0.01);
    p.chord(5 + swing, { 43, 53, 56, 59, 63 }, 1.0, 68, 0.01);
    p.chord(8, { 48, 52, 55, 59, 62 }, 3.0, 76, 0.015);
    p.chord(12, { 45, 52, 55, 60, 64 }, 1.5, 70, 0.01);
    p.chord(13 + swing, { 45, 52, 55, 60, 64 }, 2.0, 62, 0.01);
    const int line[] = { 72, 74, 76, 79, 77, 76, 74, 71 };
    for (int i = 0; i < 8; ++i)
        p.note(2 + i * 0.5 + (i % 2 == 1 ? swing - 0.5 : 0.0), line[i], 0.4, 84 - (i % 2) * 12);
    p.note(10, 76, 1.8, 80);
    return p.toMidiFile();
}

juce::MidiFile ambient()
{
    Phrase p("[02] AMBIENT", 60);
    // Slow, overlapping tones of an open E chord with added ninth; the wheel brings in harmonics.
    const int tones[] = { 52, 59, 63, 66, 71, 78, 75, 64 };
    for (int i = 0; i < 8; ++i)
        p.note(i * 1.5, tones[i], 4.0, 58 + (i % 3) * 8);
    for (int step = 0; step <= 16; ++step)
        p.controller(step * 0.75, 1, step <= 8 ? step * 12 : (16 - step) * 12);
    return p.toMidiFile();
}

juce::MidiFile bassRange()
{
    Phrase p("[03] THE BASS RANGE", 92);
    // A riff that walks the two lowest strings.
    const int riff[] = { 40, 40, 43, 45, 47, 45, 43, 38, 35, 35, 38, 40, 42, 43, 45, 47 };
    for (int i = 0; i < 16; ++i)
        p.note(i * 0.5, riff[i], 0.45, i % 4 == 0 ? 110 : 88);
    p.note(8, 40, 2.0, 112);
    p.note(10, 47, 0.5, 92);
    p.note(10.5, 45, 0.5, 88);
    p.note(11, 43, 1.0, 96);
    return p.toMidiFile();
}

juce::MidiFile arpeggios()
{
    Phrase p("[04] ARPEGIOS", 108);
    // Am - F - C - G, each chord broken into sixteenths.
    const int shapes[4][8] = {
        { 45, 52, 57, 60, 64, 60, 57, 52 },
        { 41, 48, 53, 57, 60, 57, 53, 48 },
        { 48, 52, 55, 60, 64, 60, 55, 52 },
        { 43, 50, 55, 59, 67, 59, 55, 50 },
    };
    // Each bar plays its eight-note shape twice as sixteenths; the 0.6-beat notes overlap, so the
    // shape rings.
    for (int bar = 0; bar < 4; ++bar)
        for (int rep = 0; rep < 2; ++rep)
            for (int i = 0; i < 8; ++i)
                p.note(bar * 4 + rep * 2 + i * 0.25, shapes[bar][i], 0.6, i == 0 ? 96 : 72 + (i % 2) * 6);
    return p.toMidiFile();
}

juce::MidiFile acousticDream()
{
    Phrase p("[05] ACOUSTIC DREAM", 84);
    // Finger-picking: the thumb alternates the bass while the fingers sing on top.
    struct Bar
    {
        int bassA, bassB, inner, top1, top2;
    };
    const Bar bars[] = {
        { 48, 55, 62, 64, 67 }, { 47, 55, 62, 67, 69 }, { 45, 52, 60, 64, 72 }, { 43, 50, 59, 62, 71 }
    };
    // Each bar has eight eighth notes, alternating the thumb's bass with the inner and top voices.
    for (int b = 0; b < 4; ++b)
    {
        const double t = b * 4.0;
        const auto& bar = bars[b];
        p.note(t, bar.bassA, 1.0, 90);
        p.note(t + 0.5, bar.top1, 1.5, 70);
        p.note(t + 1, bar.bassB, 1.0, 80);
        p.note(t + 1.5, bar.inner, 1.0, 64);
        p.note(t + 2, bar.bassA, 1.0, 86);
        p.note(t + 2.5, bar.top2, 1.5, 76);
        p.note(t + 3, bar.bassB, 1.0, 78);
        p.note(t + 3.5, bar.inner, 0.5, 62);
    }
    return p.toMidiFile();
}

juce::MidiFile delayed()
{
    Phrase p("[06] DELAYED", 96);
    // Few notes on dotted eighths, leaving room for the echoes between them.
    const int melody[] = { 64, 71, 69, 67, 64, 62, 64, 59 };
    // At 0.75 beats apart, the notes fall on dotted eighths.
    for (int i = 0; i < 8; ++i)
        p.note(i * 0.75, melody[i], 0.6, 92 - (i % 2) * 10);
    p.note(7, 52, 2.0, 80);
    p.note(9, 59, 2.0, 70);
    p.note(11, 64, 1.0, 76);
    return p.toMidiFile();
}

juce::MidiFile proggyWet()
{
    // Seven eighths make 3.5 quarter-note beats, so the answer starts at beat 3.5. The accents on
    // eighths 0, 2 and 4 mark the 2 + 2 + 3 grouping.
    Phrase p("[07] PROGGY WET", 150, 7, 8);
    // Seven eighths grouped 2 + 2 + 3, with a rising answer.
    const int riff[] = { 40, 52, 47, 50, 40, 55, 54 };
    const int answer[] = { 43, 55, 50, 53, 43, 58, 57 };
    for (int i = 0; i < 7; ++i)
        p.note(i * 0.5, riff[i], 0.45, i == 0 || i == 2 || i == 4 ? 108 : 84);
    for (int i = 0; i < 7; ++i)
        p.note(3.5 + i * 0.5, answer[i], 0.45, i == 0 || i == 2 || i == 4 ? 108 : 84);
    p.chord(7, { 40, 47, 52, 56, 59 }, 3.5, 96, 0.03);
    return p.toMidiFile();
}

juce::MidiFile lowEnd()
{
    Phrase p("[08] LOW END", 120);
    // Chugging power chords on the lowest strings.
    const std::vector<int> low = { 35, 42, 47 };
    const std::vector<int> e = { 40, 47, 52 };
    const std::vector<int> d = { 38, 45, 50 };
    // Six eighth-note chugs, accenting every other one, with almost no spread so the chord hits at
    // once.
    for (int i = 0; i < 6; ++i)
        p.chord(i * 0.5, low, 0.4, i % 2 == 0 ? 112 : 92, 0.005);
    p.chord(3, e, 1.0, 116, 0.01);
    for (int i = 0; i < 6; ++i)
        p.chord(4 + i * 0.5, low, 0.4, i % 2 == 0 ? 112 : 92, 0.005);
    p.chord(7, d, 0.5, 110, 0.01);
    p.chord(7.5, e, 0.5, 114, 0.01);
    return p.toMidiFile();
}

juce::MidiFile unprecise()
{
    Phrase p("[09] THE UNPRECISE", 86);
    // Loose strumming: every hit a little early or late, and bends that wander.
    juce::Random random(9);
    const std::vector<int> bars[] = { Em, C, G, D };
    for (int bar = 0; bar < 4; ++bar)
    {
        for (int hit = 0; hit < 4; ++hit)
        {
            // Each hit is moved by up to 0.08 beats either way. Velocity falls in 70 to 104,
            // spread in 0.03 to 0.07, and odd hits are up-strokes.
            const double wobble = (random.nextDouble() - 0.5) * 0.16;
            p.chord(bar * 4 + hit + wobble, bars[bar], 0.9, 70 + random.nextInt(35), 0.03 + random.nextDouble() * 0.04,
                    hit % 2 == 1);
        }
    }
    p.note(16, 71, 2.0, 90);
    for (int step = 0; step <= 8; ++step)
        p.pitchWheel(16 + step * 0.25, 8192 + (step % 4 < 2 ? 1 : -1) * 600 * (step % 2));
    p.pitchWheel(18, 8192);
    return p.toMidiFile();
}

juce::MidiFile brightPick()
{
    Phrase p("[10] BRIGHT PICK", 144);
    // Fast picking up and down the minor pentatonic high on the neck.
    const int scale[] = { 64, 67, 69, 71, 74, 76, 79, 81, 83, 86, 88 };
    int position = 0, direction = 1;
    for (int i = 0; i < 32; ++i)
    {
        p.note(i * 0.25, scale[position], 0.25, i % 4 == 0 ? 104 : 84);
        position += direction;
        // The index turns at both ends, so it bounces through 0 to 10 and stays within the eleven
        // scale notes over the 32 sixteenths.
        if (position == 10 || position == 0)
            direction = -direction;
    }
    return p.toMidiFile();
}

juce::MidiFile ambientPick()
{
    Phrase p("[11] AMBIENT PICK", 70);
    // Single picked notes left to ring, with a harmonics swell under them.
    const int notes[] = { 71, 76, 78, 83, 81, 76, 74, 71 };
    for (int i = 0; i < 8; ++i)
        p.note(i * 1.5, notes[i], 2.5, 76 - (i % 2) * 8);
    // The same rise and fall of controller 1 as in ambient, under the sustained notes.
    for (int step = 0; step <= 16; ++step)
        p.controller(step * 0.75, 1, step <= 8 ? step * 12 : (16 - step) * 12);
    return p.toMidiFile();
}

juce::MidiFile everGreen()
{
    Phrase p("[12] EVER GREEN", 112);
    // I - vi - ii - V in F: chords on one, a melody that could have been sung for decades.
    const std::vector<int> chords[] = {
        { 41, 53, 57, 60, 64 }, { 50, 53, 57, 60 }, { 43, 53, 58, 62 }, { 48, 52, 58, 60 }
    };
    for (int bar = 0; bar < 4; ++bar)
    {
        // Each bar gets a down-stroke on beat one and a softer up-stroke on beat three.
        p.chord(bar * 4, chords[bar], 1.8, 72, 0.02);
        p.chord(bar * 4 + 2, chords[bar], 1.8, 62, 0.02, true);
    }
    struct Tone
    {
        double beat;
        int note;
        double beats;
    };
    const Tone melody[] = { { 0, 69, 1.5 },   { 1.5, 67, 0.5 }, { 2, 65, 2 },  { 4, 74, 1.5 },
                            { 5.5, 72, 0.5 }, { 6, 69, 2 },     { 8, 70, 1 },  { 9, 69, 1 },
                            { 10, 67, 2 },    { 12, 72, 1 },    { 13, 70, 1 }, { 14, 67, 2 } };
    for (const auto& t : melody)
        p.note(t.beat, t.note, t.beats, 92);
    return p.toMidiFile();
}
} // namespace

// Numbers outside 0 to 12 return an empty MidiFile with no tracks.
juce::MidiFile makePresetPhrase(int programNumber)
{
    switch (programNumber)
    {
        case 0:
            return strumming();
        case 1:
            return jazz();
        case 2:
            return ambient();
        case 3:
            return bassRange();
        case 4:
            return arpeggios();
        case 5:
            return acousticDream();
        case 6:
            return delayed();
        case 7:
            return proggyWet();
        case 8:
            return lowEnd();
        case 9:
            return unprecise();
        case 10:
            return brightPick();
        case 11:
            return ambientPick();
        case 12:
            return everGreen();
        default:
            return {};
    }
}
