#pragma once

#include <cstdint>
#include <vector>

// A physically modelled plucked string (Karplus-Strong with a tunable loop filter)
// and the three signals a recording set holds: the pickup's direct signal (DI), a close
// microphone hearing the body (MIC direct) and a room microphone (MIC ambient).

/** How a string is played for one recording set. */
struct PluckStyle
{
    double pluckPosition = 0.2;        // fraction of the string from the bridge
    double excitationBrightness = 0.5; // 0 dull finger .. 1 sharp pick
    double loopBrightness = 0.5;       // 0.5 plain string, up to 0.9 bright steel
    double decaySeconds = 3.0;         // time to fall 60 dB at 110 Hz (shorter for higher notes)
    double direction = 1.0;            // +1 down-stroke, -1 up-stroke
    double frequencyFactor = 1.0;      // 2 for the octave harmonic
    double outputLowpassHz = 0.0;      // 0: none; palm mutes and the neck pickup are darker
    double thump = 0.0;                // low knock of a muted pluck, 0 to 1
};

/** The three signals of one recording, each levelled and faded out at its end. */
struct SetSignals
{
    std::vector<float> di, micDirect, micAmbient;
};

/** Renders one recording set of `length` samples at the given rate; the seed makes it repeatable. */
SetSignals renderSet(double frequency, const PluckStyle& style, int64_t length, uint32_t seed, double sampleRate);
