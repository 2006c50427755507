#pragma once

#include <juce_graphics/juce_graphics.h>

// Painters of the editor's moving parts. Each draws one object with its top-left corner at the
// origin; a state flag draws the lit or the unlit look of the same outline, so the lit picture
// and the unlit one painted into the background line up to the pixel.
//
// Painters named "...Frame" work in image pixels (one frame of a strip); the others work in
// editor pixels and are scaled by two when painted into their 2x image.
namespace ControlArt
{
// ---- Strip frames and 1:1 images (image pixels) ----
void numberCapFrame(juce::Graphics& g, int number);                  // 60 x 26
void trackImage(juce::Graphics& g, juce::Colour colour, int height); // 8 wide
void coverImage(juce::Graphics& g, int height);                      // 9 wide
void gainThumbImage(juce::Graphics& g);                              // 13 x 24
void neckCapFrame(juce::Graphics& g, int number);                    // 34 x 64
void mixCapFrame(juce::Graphics& g, int number);                     // 34 x 64
/** A knob with its dot at the angle (degrees, 0 straight up, clockwise). */
void knobFrame(juce::Graphics& g, juce::Point<float> centre, float radius, float angleDegrees);
void fiveKnobFrame(juce::Graphics& g, int position); // 86 x 88
void fineLabelFrame(juce::Graphics& g, int value);   // 60 x 60
void whiteKeyFrame(juce::Graphics& g, int frame);    // 236 x 38

/** The five-position knob's marks, in degrees, for positions 0 to 4. */
constexpr float fiveKnobAngles[5] = { -120.0f, -60.0f, 0.0f, 60.0f, 120.0f };
/** The knob strips' dot angle for frame k of 101. */
inline float knobAngle(int frame)
{
    return -135.0f + 2.7f * (float) frame;
}

// ---- Objects in editor pixels ----
void velocityCap(juce::Graphics& g, bool lit);    // 26.5 x 39.5
void latchSymbol(juce::Graphics& g, bool lit);    // 17 x 15.5
void muteButton(juce::Graphics& g, bool lit);     // 45.5 x 73
void plectrum(juce::Graphics& g);                 // 42 x 47.5
void auditionButton(juce::Graphics& g, bool lit); // 117 x 48
void whiteKey(juce::Graphics& g, bool lit);       // 118 x 19
void blackKey(juce::Graphics& g, bool lit);       // 90 x 11
void dot(juce::Graphics& g, bool lit);            // 21.5 x 21.5
void meter(juce::Graphics& g, bool lit);          // 8.5 x 96.5
void learnBox(juce::Graphics& g, bool lit);       // 12 x 10
void logo(juce::Graphics& g, bool lit);           // 121 x 20
void helpMark(juce::Graphics& g, bool lit);       // 20 x 20
void headstock(juce::Graphics& g);                // 168.5 x 112
} // namespace ControlArt
