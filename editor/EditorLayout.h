#pragma once

// Where every control, hot zone and picture of the editor sits, in editor pixels (the
// embedded artwork is drawn at half its pixel size, so image pixels are twice these numbers).
// The artwork generator paints around these numbers and the editor places its children and
// tests its clicks with them, so a control moved here moves in both.

namespace EditorLayout
{
/** A rectangle as x, y, width and height. */
struct Box
{
    int x, y, width, height;

    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    /** Left, top and right, bottom exclusive: x <= px < x + width. */
    constexpr bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

/** A hot zone with both ends inclusive: left <= px <= right, top <= py <= bottom. */
struct Zone
{
    int left, top, right, bottom;

    constexpr bool contains(int px, int py) const { return px >= left && px <= right && py >= top && py <= bottom; }
};

struct Point
{
    int x, y;
};

/** The full-window pages and notices cover the editor down to here, leaving the bottom strip. */
constexpr Box page { 0, 0, 1250, 525 };

// ---- Top row ----
constexpr Box presetSelector { 165, 38, 255, 30 };
constexpr Box velocityCurveSelector { 441, 38, 255, 30 };
constexpr Box demoButton { 32, 28, 116, 48 };

// ---- Options row (combo boxes) ----
constexpr Box style { 167, 113, 255, 25 };
constexpr Box sustainType { 441, 113, 105, 25 };
constexpr Box picking { 560, 113, 85, 25 };
constexpr Box bendType { 655, 113, 85, 25 };
constexpr Box polyphony { 749, 113, 100, 25 };

// ---- Left column ----
constexpr Box bendSize { 48, 99, 30, 195 };
constexpr Box harmonicRange { 105, 104, 30, 195 };
constexpr Box bendLast { 41, 335, 48, 48 };
constexpr Box pitchBendDisplay { 57, 391, 10, 115 };
constexpr Box modWheelDisplay { 115, 387, 10, 107 };

/** Where the bend-size cap showing f (1 to 12) sits below the slider's top, index f - 1. */
constexpr int bendCapOffsets[12] = { 171, 155, 139, 124, 108, 93, 77, 62, 46, 31, 15, 0 };
/** The centre of the bend-size cap showing 12 in the editor (the slider's track starts 12 below its top). */
constexpr float bendCapTopCentre = 117.5f;

// ---- Velocity map and gain ----
constexpr int numVelocitySliders = 10;
constexpr int velocitySliderX[numVelocitySliders] = { 169, 192, 215, 237, 260, 283, 306, 328, 351, 374 };
constexpr int velocitySliderY = 177;
constexpr int velocitySliderWidth = 25;
constexpr int velocitySliderHeight = 136;
constexpr Box velocitySlider(int k)
{
    return { velocitySliderX[k], velocitySliderY, velocitySliderWidth, velocitySliderHeight };
}
constexpr Box gain { 395, 182, 25, 121 };

// ---- Tone ----
constexpr Box detune { 443, 181, 229, 15 };
constexpr Box damping { 443, 254, 229, 15 };

// ---- Neck positions ----
constexpr int numNeckSliders = 5;
/** Neck slider n, 1 to 5. */
constexpr Box neckSlider(int n)
{
    return { 158, 401 + 20 * (n - 1), 350, 25 };
}
/** The neck caps' positions for the values 0 to 8 in the slider (the cap's centre). */
constexpr int neckCapPositions[9] = { 8, 52, 96, 137, 176, 213, 248, 282, 312 };

// ---- Effects ----
constexpr int effectKnobWidth = 30;
constexpr int effectKnobHeight = 47;
constexpr int flangerRowY = 407;
constexpr int delayRowY = 468;
constexpr Box flangerWet { 529, flangerRowY, effectKnobWidth, effectKnobHeight };
constexpr Box flangerLeft { 572, flangerRowY, effectKnobWidth, effectKnobHeight };
constexpr Box flangerRight { 615, flangerRowY, effectKnobWidth, effectKnobHeight };
constexpr Box flangerTime { 658, flangerRowY, effectKnobWidth, effectKnobHeight };
constexpr Box flangerType { 701, flangerRowY, effectKnobWidth, effectKnobHeight };
constexpr Box delayWet { 529, delayRowY, effectKnobWidth, effectKnobHeight };
constexpr Box delayTime { 572, delayRowY, effectKnobWidth, effectKnobHeight };
constexpr Box delayType { 615, delayRowY, effectKnobWidth, effectKnobHeight };
constexpr Box compWet { 658, delayRowY, effectKnobWidth, effectKnobHeight };
constexpr Box compThresh { 701, delayRowY, effectKnobWidth, effectKnobHeight };
/** The band below a knob's top where its look-and-feel writes the value. */
constexpr int knobValueTop = 28;
constexpr int knobValueBottom = 39;

// ---- Right section ----
constexpr Box volume { 841, 196, 30, 47 };
constexpr Box attack { 884, 196, 30, 47 };
constexpr Box release { 928, 196, 30, 47 };
constexpr Box strumming { 1024, 151, 45, 70 };
/** The strumming knob's value text, below its 48-pixel frame. */
constexpr Box strummingValue { 1024, 199, 45, 10 };
constexpr Box fineTune { 1034, 268, 30, 118 };
constexpr Box muteNotes { 965, 275, 30, 92 };
constexpr Box muteIndicator { 947, 288, 45, 72 };
/** The pick indicator at modulation 0; the modulation wheel moves it right by up to pickTravel. */
constexpr Box pickIndicator { 795, 330, 45, 72 };
constexpr int pickTravel = 120;
constexpr int mixSliderX = 851;
constexpr int mixSliderWidth = 112;
constexpr int mixSliderHeight = 30;
constexpr Box diMix { mixSliderX, 414, mixSliderWidth, mixSliderHeight };
constexpr Box micMix { mixSliderX, 445, mixSliderWidth, mixSliderHeight };
constexpr Box mic2Mix { mixSliderX, 476, mixSliderWidth, mixSliderHeight };

// ---- Custom components ----
constexpr Box keyboard { 1118, -41, 120, 570 };
constexpr Box neckDisplay { 0, 0, 850, 380 };
constexpr Box outputMeter { 3, 3, 15, 110 };
/** Where the meter draws its lit and unlit images inside its own bounds. */
constexpr Point meterImage { 5, 4 };
constexpr int meterHeight = 110;
constexpr Box versionLabel { 814, 507, 485, 20 };
constexpr int versionTextWidth = 425;
constexpr Box logoLink { 2, 528, 116, 22 };
/** The logo's hover and click zone, in its own coordinates. */
constexpr Zone logoZone { 2, 2, 114, 22 };
constexpr Box helpButton { 1227, 528, 14, 22 };
constexpr Zone helpButtonZone { 0, 0, 14, 22 };

// ---- On-screen keyboard (its own coordinates unless said otherwise) ----
constexpr int whiteKeyHeight = 19;
constexpr int octaveHeight = 133;
constexpr int octaveCount = 5;
constexpr int blackKeyHeight = 11;
/** Where each black key's band starts above its octave's bottom edge: C#, D#, F#, G#, A#. */
constexpr int blackKeyBands[5] = { 12, 34, 69, 90, 110 };
constexpr int blackKeySemitones[5] = { 1, 3, 6, 8, 10 };
constexpr int lowestNote = 36;
constexpr int firstKey = 4;
constexpr int lastKey = 35;

// ---- Neck display (the fret entries' coordinates are NeckDisplay's) ----
constexpr int numStrings = 6;
/** A dot's offset from its entry's coordinates; the ring's centre is at x + dot offset + 10.75. */
constexpr Point dotOffset { 4, 5 };

// ---- Help overlay ----
constexpr Box helpToggle { 1170, 30, 35, 33 };
constexpr Point helpMarkers { 46, 7 };

struct HelpSpot
{
    Box marker;
    Point bubble;
    int bubbleImageWidth, bubbleImageHeight;
};

constexpr int numHelpSpots = 24;
constexpr HelpSpot helpSpots[numHelpSpots] = {
    { { 47, 112, 28, 29 }, { 47, 141 }, 444, 394 },     // bend size
    { { 105, 113, 26, 29 }, { 59, 141 }, 1490, 349 },   // harmonic range
    { { 910, 465, 24, 27 }, { 536, 180 }, 812, 578 },   // pickup and microphone mix
    { { 1053, 288, 30, 30 }, { 812, 150 }, 538, 306 },  // fine tune
    { { 107, 429, 29, 28 }, { 136, 328 }, 1534, 286 },  // modulation-wheel display
    { { 1102, 137, 30, 30 }, { 611, 166 }, 1066, 369 }, // on-screen keyboard
    { { 74, 337, 27, 28 }, { 54, 162 }, 1490, 349 },    // bend last
    { { 938, 271, 30, 30 }, { 662, 300 }, 646, 424 },   // mute button and latch
    { { 330, 370, 30, 30 }, { 348, 266 }, 734, 492 },   // neck positions and fretboard
    { { 74, 427, 28, 30 }, { 59, 300 }, 596, 265 },     // pitch-bend display
    { { 827, 75, 26, 28 }, { 449, 108 }, 922, 471 },    // polyphony
    { { 295, 8, 29, 30 }, { 121, 35 }, 782, 448 },      // presets
    { { 505, 8, 28, 30 }, { 287, 35 }, 528, 279 },      // velocity curves
    { { 493, 151, 30, 30 }, { 445, 164 }, 1078, 380 },  // detune
    { { 530, 72, 29, 31 }, { 116, 104 }, 1418, 258 },   // sustain mode
    { { 167, 272, 28, 30 }, { 195, 200 }, 962, 388 },   // velocity map and gain
    { { 922, 162, 30, 30 }, { 670, 190 }, 582, 531 },   // volume, attack, release
    { { 744, 477, 30, 30 }, { 432, 410 }, 634, 183 },   // MIDI button
    { { 260, 77, 30, 30 }, { 165, 105 }, 945, 406 },    // playing style
    { { 733, 75, 30, 28 }, { 678, 108 }, 922, 268 },    // bend type
    { { 630, 75, 30, 28 }, { 575, 108 }, 922, 307 },    // picking
    { { 565, 431, 30, 30 }, { 392, 78 }, 1143, 731 },   // effects
    { { 1034, 167, 30, 30 }, { 545, 189 }, 1066, 369 }, // strumming
    { { 520, 256, 30, 30 }, { 461, 273 }, 922, 297 },   // damping
};

// ---- MIDI controller page ----
/** The MIDI button of the editor's artwork, which opens the page. */
constexpr Zone midiOpenZone { 770, 477, 823, 504 };
constexpr Zone midiCloseButton { 1026, 458, 1114, 498 };
constexpr Zone midiResetButton { 137, 473, 299, 498 };
/** Double-clicking here switches octave doubling. */
constexpr Zone octaveCorner { 1125, 500, 1250, 510 };
constexpr Point octaveImage { 1060, 398 };

constexpr int numControllerColumns = 3;
constexpr int controllerColumnX[numControllerColumns] = { 278, 607, 936 };
constexpr int controllerRowsInColumn[numControllerColumns] = { 11, 11, 8 };
constexpr int controllerRowTop = 71;
constexpr int controllerRowSpacing = 36;
constexpr int controllerRowWidth = 180;
constexpr int controllerRowHeight = 25;
constexpr int numControllerRows = 30;
/** Row i of column c. */
constexpr Box controllerRow(int column, int i)
{
    return { controllerColumnX[column], controllerRowTop + controllerRowSpacing * i, controllerRowWidth,
             controllerRowHeight };
}

// Inside a controller row (row coordinates).
/** The row's label is right-aligned and ends here. */
constexpr int controllerLabelRight = 68;
constexpr Box controllerNumberField { 73, 5, 25, 22 };
constexpr Box controllerTextBox { 73, 9, 25, 10 };
constexpr Zone controllerUpArrow { 97, 5, 115, 15 };
constexpr Zone controllerDownArrow { 97, 16, 115, 27 };
constexpr Zone controllerLearnZone { 119, 11, 173, 24 };
/** The lit learn image's corner; the unlit box (12 x 10) lies under it. */
constexpr Box controllerLearnBox { 119, 10, 12, 10 };

// ---- Consent page ----
constexpr Zone consentAgree { 81, 427, 267, 468 };
constexpr Zone consentTermsLink { 80, 245, 361, 261 };
constexpr Zone consentBasic { 80, 293, 590, 315 };
constexpr Zone consentFull { 80, 330, 665, 370 };
/** Clicks left of this do nothing on the consent page. */
constexpr int consentDeadLeft = 80;

// ---- Download page ----
constexpr Zone downloadButton { 225, 332, 372, 371 };
constexpr Zone downloadCancelButton { 920, 332, 1010, 371 };
constexpr Box downloadStatusText { 360, 333, 500, 30 };
constexpr Zone downloadAppLink { 442, 395, 569, 411 };
constexpr Zone downloadSiteLink { 787, 395, 981, 411 };

// ---- Update notice ----
constexpr Zone updateDownloadButton { 348, 283, 492, 319 };
constexpr Zone updateCancelButton { 552, 284, 697, 319 };
/** The text boxes the notice writes the versions into; the artwork's boxes are about 100 x 22. */
constexpr Box offeredVersionText { 360, 175, 100, 100 };
constexpr Box runningVersionText { 563, 175, 100, 100 };
constexpr int versionBoxHeight = 22;

// ---- News notice ----
constexpr Zone newsVisitButton { 81, 427, 267, 468 };
constexpr Zone newsCloseButton { 1019, 427, 1168, 468 };
} // namespace EditorLayout
