/*
 * Paints the editor's static backdrop in editor pixels: textured panels, slots, rails, knob
 * recesses, labels, the fretboard, the keyboard case and the unlit states of several controls.
 * BackgroundArt::paint calls one painter per region in a fixed order, starting with base, so each
 * later region draws over the graphite, the bottom strip and anything painted before it. Positions
 * come from EditorLayout boxes and NeckDisplay constants where those define them, and from literal
 * coordinates elsewhere. ControlArt painters are placed with at, which shifts the origin inside a
 * saved graphics state.
 */
#include "BackgroundArt.h"

#include "ArtworkFonts.h"
#include "ControlArt.h"
#include "Materials.h"
#include "editor/EditorLayout.h"
#include "engine/NeckDisplay.h"

using namespace juce;
namespace Layout = EditorLayout;
namespace Palette = Materials::Palette;

namespace
{
Rectangle<float> toRect(const Layout::Box& b)
{
    return { (float) b.x, (float) b.y, (float) b.width, (float) b.height };
}

/** Draws a painter with its origin moved to the point. */
template <typename Painter>
void at(Graphics& g, float x, float y, Painter&& paint)
{
    // The saved state undoes the translation when the painter returns, so successive calls to at
    // don't add their offsets together.
    Graphics::ScopedSaveState state(g);
    g.addTransform(AffineTransform::translation(x, y));
    paint();
}

void panelScrews(Graphics& g, Rectangle<float> r, float inset)
{
    int i = 0;
    // Each corner is pulled inwards by inset on both axes, with the sign chosen by which side of
    // the centre it lies on. The last argument is 0.7 times a running count, so the four screws
    // get 0.7, 1.4, 2.1 and 2.8.
    for (auto p : { r.getTopLeft(), r.getTopRight(), r.getBottomLeft(), r.getBottomRight() })
        Materials::screw(g,
                         p + Point<float>(p.x < r.getCentreX() ? inset : -inset, p.y < r.getCentreY() ? inset : -inset),
                         2.5f, 0.7f * (float) ++i);
}

void verticalSlot(Graphics& g, float centreX, float top, float bottom, float width)
{
    // The recess is width wide, centred on centreX, with a corner radius of half the width; for
    // example, width 11 gives radius 5.5.
    Materials::recess(g, { centreX - width / 2.0f, top, width, bottom - top }, width / 2.0f);
}

void horizontalRail(Graphics& g, float left, float right, float centreY)
{
    // The rail reaches 2 pixels past each end and is 4 pixels tall, centred on centreY.
    Materials::recess(g, { left - 2.0f, centreY - 2.0f, right - left + 4.0f, 4.0f }, 2.0f);
}

void knobRecess(Graphics& g, Point<float> centre, float radius)
{
    // A square of side 2 × radius centred on the point, with corner radius equal to the radius.
    Materials::recess(g, Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre), radius);
}

void base(Graphics& g)
{
    // The gradient runs diagonally from the top-left to (600, 550); past that point the dark
    // colour continues.
    g.setGradientFill(ColourGradient(Palette::graphiteLight, 0.0f, 0.0f, Palette::graphiteDark, 600.0f, 550.0f, false));
    g.fillAll();
    // Only the upper 525 rows are textured; the strip below is filled flat.
    Materials::texture(g, { 0.0f, 0.0f, 1250.0f, 525.0f }, Materials::Texture::brushed, 1, 0.03f);
    // The bottom strip, slightly darker, with a groove above it.
    g.setColour(Colour(0xff141517));
    g.fillRect(0.0f, 525.0f, 1250.0f, 25.0f);
    g.setColour(Colours::black);
    // A black row with a faint white row under it forms the groove above the strip.
    g.fillRect(0.0f, 525.0f, 1250.0f, 1.0f);
    g.setColour(Colours::white.withAlpha(0.06f));
    g.fillRect(0.0f, 526.0f, 1250.0f, 1.0f);
}

void topRow(Graphics& g)
{
    // Meter slot.
    Materials::recess(g, { 5.0f, 4.0f, 12.0f, 101.0f }, 2.0f);
    // The unlit meter is placed 3 pixels inside the slot's top-left corner at (5, 4).
    at(g, 8.0f, 7.0f, [&] { ControlArt::meter(g, false); });

    at(g, (float) Layout::demoButton.x, (float) Layout::demoButton.y, [&] { ControlArt::auditionButton(g, false); });

    // Each label is 11 tall and ends 4 pixels above its window, since it starts 15 pixels above
    // the box.
    for (const auto& [box, text] : { std::pair { Layout::presetSelector, "PRESET" },
                                     std::pair { Layout::velocityCurveSelector, "VELOCITY CURVE" } })
    {
        Materials::displayWindow(g, toRect(box));
        Materials::label(g, text, { (float) box.x, (float) box.y - 15.0f, (float) box.width, 11.0f }, 9.0f, false,
                         Justification::centredLeft);
    }

    // Wordmark of the maker and the product.
    Materials::brassText(g, "SORVANE", ArtworkFonts::heading(30.0f), { 730.0f, 16.0f, 240.0f, 34.0f },
                         Justification::centredLeft);
    Materials::brassText(g, "Tamsel", ArtworkFonts::wordmark(34.0f), { 930.0f, 14.0f, 170.0f, 40.0f },
                         Justification::centredLeft);
    g.setColour(Palette::brass.withAlpha(0.7f));
    // A thin brass rule under the wordmarks, with the subtitle just below it.
    g.fillRect(732.0f, 56.0f, 360.0f, 1.0f);
    Materials::label(g, "PLUCKED STRING INSTRUMENT", { 732.0f, 58.0f, 360.0f, 11.0f }, 9.0f, false,
                     Justification::centredLeft);

    // Options row: dark windows, since the combo boxes draw no background of their own.
    const std::pair<Layout::Box, const char*> options[] = { { Layout::style, "PLAYING STYLE" },
                                                            { Layout::sustainType, "SUSTAIN" },
                                                            { Layout::picking, "PICKING" },
                                                            { Layout::bendType, "BEND TYPE" },
                                                            { Layout::polyphony, "POLYPHONY" } };
    for (const auto& [box, text] : options)
    {
        Materials::displayWindow(g, toRect(box));
        // All option labels share the fixed y of 99, whatever the box's y.
        Materials::label(g, text, { (float) box.x, 99.0f, (float) box.width, 11.0f }, 9.0f, false,
                         Justification::centredLeft);
    }
}

void leftColumn(Graphics& g)
{
    Materials::graphitePanel(g, { 26.0f, 80.0f, 124.0f, 440.0f }, 6.0f, 11);

    // Bend size: slot under the track, ticks at the cap centres for 1 to 12.
    verticalSlot(g, 62.5f, 119.0f, 294.0f, 11.0f);
    for (int f = 1; f <= 12; ++f)
    {
        // The tick's y is the layout's top cap centre plus the offset for position f. Even
        // positions get 9-pixel ticks and odd ones 6, and only 1, 6 and 12 are numbered at the
        // panel's left edge.
        const float y = Layout::bendCapTopCentre + (float) Layout::bendCapOffsets[f - 1];
        g.setColour(Palette::labelGrey.withAlpha(0.8f));
        g.fillRect(36.0f, y - 0.5f, f % 2 == 0 ? 9.0f : 6.0f, 1.0f);
        if (f == 1 || f == 6 || f == 12)
            Materials::label(g, String(f), { 26.0f, y - 5.0f, 10.0f, 10.0f }, 9.0f, false);
    }
    Materials::label(g, "BEND", { 38.0f, 86.0f, 50.0f, 11.0f }, 9.0f, false);

    verticalSlot(g, 119.5f, 116.0f, 297.0f, 11.0f);
    Materials::label(g, "HARMONICS", { 92.0f, 86.0f, 56.0f, 11.0f }, 9.0f, false);

    // A knob recess of radius 22 centred at (62.5, 359).
    knobRecess(g, { 62.5f, 359.0f }, 22.0f);
    Materials::label(g, "BEND LAST", { 30.0f, 322.0f, 66.0f, 11.0f }, 9.0f, false);

    // Two slots side by side, labelled PITCH and MOD below at y 508.
    verticalSlot(g, 61.5f, 396.0f, 496.0f, 11.0f);
    verticalSlot(g, 119.5f, 392.0f, 494.0f, 11.0f);
    Materials::label(g, "PITCH", { 37.0f, 508.0f, 50.0f, 11.0f }, 9.0f, false);
    Materials::label(g, "MOD", { 95.0f, 508.0f, 50.0f, 11.0f }, 9.0f, false);
}

void velocityPanel(Graphics& g)
{
    Materials::graphitePanel(g, { 154.0f, 150.0f, 280.0f, 146.0f }, 6.0f, 21, true);
    Materials::brassText(g, "VELOCITY MAP", ArtworkFonts::heading(10.0f), { 160.0f, 153.0f, 230.0f, 14.0f },
                         Justification::centredLeft);
    // One slot 4 wide per velocity slider, centred 12.5 right of its x, plus the gain slot at x
    // 407.
    for (int k = 0; k < Layout::numVelocitySliders; ++k)
        verticalSlot(g, (float) Layout::velocitySliderX[k] + 12.5f, 194.0f, 276.0f, 4.0f);
    verticalSlot(g, 407.0f, 194.0f, 271.0f, 4.0f);
    Materials::label(g, "GAIN", { 390.0f, 168.0f, 34.0f, 11.0f }, 9.0f, false);
}

void tone(Graphics& g)
{
    for (const auto& [box, text] : { std::pair { Layout::detune, "DETUNE" }, std::pair { Layout::damping, "DAMPING" } })
    {
        // The rail runs through the vertical centre of the slider's box.
        const float centreY = (float) box.y + (float) box.height / 2.0f;
        horizontalRail(g, 458.0f, 657.0f, centreY);
        for (int i = 0; i <= 10; ++i)
        {
            // Eleven ticks 19.9 apart over the 199-pixel rail, so tick 10 lands at 657, the rail's
            // right end. Ticks 0, 5 and 10 are 4 tall; the others are 2.
            const float x = 458.0f + 19.9f * (float) i;
            g.setColour(Palette::labelGrey.withAlpha(0.5f));
            g.fillRect(x - 0.5f, centreY + 5.0f, 1.0f, i % 5 == 0 ? 4.0f : 2.0f);
        }
        Materials::label(g, text, { 458.0f, (float) box.y - 13.0f, 100.0f, 11.0f }, 9.0f, false,
                         Justification::centredLeft);
    }
}

float fretCentre(int f)
{
    // The editor x of fret position f: the neck display's x for that position, shifted by the
    // layout's dot offset and by 10.75.
    return (float) NeckDisplay::kFretX[f] + (float) Layout::dotOffset.x + 10.75f;
}

/** Wire f lies midway between fret positions f and f + 1; wire 0 is the nut. */
float fretWire(int f)
{
    // f + 1 must be a valid fret position; the wire loop keeps this by stopping at kFretPositions
    // - 2.
    return (fretCentre(f) + fretCentre(f + 1)) * 0.5f;
}

void fretboard(Graphics& g)
{
    const Rectangle<float> board(150.0f, 296.0f, 575.0f, 74.0f);
    Path p;
    p.addRectangle(board);
    // The shadow is drawn before the fill, so the board covers the shadow's inner part.
    Materials::dropShadow(g, p, 2.0f, 0.7f);
    g.setGradientFill(ColourGradient(Palette::rosewood.brighter(0.15f), 0.0f, board.getY(),
                                     Palette::rosewood.darker(0.3f), 0.0f, board.getBottom(), false));
    g.fillPath(p);
    Materials::texture(g, board, Materials::Texture::rosewood, 31, 0.09f);

    const float stringTop = (float) NeckDisplay::kStringY + 15.75f;
    // Pearl inlays, between the middle strings, midway between the wires that bound their fret
    // (the nut before fret 1), where the fret's note rings light.
    for (int f : { 3, 5, 7, 9, 12, 15, 17, 19 })
    {
        // The inlay sits halfway between the two wires that bound fret f; for f = 3 that is
        // between wires 2 and 3.
        const float x = (fretWire(f - 1) + fretWire(f)) * 0.5f;
        // midY is 2.5 string spacings below the first string, halfway between strings 2 and 3,
        // counting from 0.
        const float midY = stringTop + 2.5f * (float) NeckDisplay::kStringSpacing;
        auto inlay = [&](float y)
        {
            const auto r = Rectangle<float>(6.0f, 6.0f).withCentre({ x, y });
            g.setGradientFill(ColourGradient(Colour(0xfff4f0e6), r.getX(), r.getY(), Colour(0xffa9b2b4), r.getRight(),
                                             r.getBottom(), false));
            g.fillEllipse(r);
        };
        // Fret 12 gets a pair of inlays, 10 pixels above and below the middle; every other fret
        // gets one.
        if (f == 12)
        {
            inlay(midY - 10.0f);
            inlay(midY + 10.0f);
        }
        else
            inlay(midY);
    }
    // The nut, then nickel fret wires midway between neighbouring fret positions.
    const float nutX = fretWire(0);
    // The gradient runs across the nut's 4-pixel width, light on the left and darker on the right.
    g.setGradientFill(
        ColourGradient(Colour(0xfff2eee2), nutX - 2.0f, 0.0f, Colour(0xffb8b0a0), nutX + 2.0f, 0.0f, false));
    g.fillRect(nutX - 2.0f, board.getY(), 4.0f, board.getHeight());
    // Wires go from 1 to kFretPositions - 2, because fretWire(f) also reads fret position f + 1.
    for (int f = 1; f + 1 < NeckDisplay::kFretPositions; ++f)
    {
        const float x = fretWire(f);
        // The dark row at x is drawn first as a shadow. The bright wire then starts at x - 1, so
        // its left half shows highlight and its right half overlaps the shadow.
        g.setColour(Colours::black.withAlpha(0.5f));
        g.fillRect(x, board.getY(), 1.5f, board.getHeight());
        g.setGradientFill(
            ColourGradient(Colours::white, x - 1.0f, 0.0f, Palette::nickel.darker(0.3f), x + 1.0f, 0.0f, false));
        g.fillRect(x - 1.0f, board.getY(), 1.5f, board.getHeight());
    }
    // Strings, thicker towards the bottom, with a shadow on the board.
    for (int s = 0; s < Layout::numStrings; ++s)
    {
        const float y = stringTop + (float) (s * NeckDisplay::kStringSpacing);
        // Thickness grows by 0.25 per string: string 0 is 0.8 thick and string 5 is 2.05.
        const float thickness = 0.8f + 0.25f * (float) s;
        g.setColour(Colours::black.withAlpha(0.5f));
        // The shadow is offset 1 pixel down from the string.
        g.fillRect(board.getX(), y + 1.0f, board.getWidth(), thickness);
        g.setGradientFill(ColourGradient(Colour(0xfff0f0f0), 0.0f, y - thickness / 2.0f, Colour(0xff9a9ea4), 0.0f,
                                         y + thickness / 2.0f, false));
        g.fillRect(board.getX(), y - thickness / 2.0f, board.getWidth(), thickness);
    }
}

void neckPositions(Graphics& g)
{
    Materials::brassText(g, "NECK POSITIONS", ArtworkFonts::heading(10.0f), { 160.0f, 384.0f, 200.0f, 14.0f },
                         Justification::centredLeft);
    for (int n = 1; n <= Layout::numNeckSliders; ++n)
    {
        const auto box = Layout::neckSlider(n);
        const float centreY = (float) box.y + 12.5f;
        // The rail spans cap positions 0 to 8 of this slider, and each of the nine stops gets a
        // small nickel dot.
        const float first = (float) box.x + (float) Layout::neckCapPositions[0] + 0.5f;
        const float last = (float) box.x + (float) Layout::neckCapPositions[8] + 0.5f;
        horizontalRail(g, first, last, centreY);
        for (int d = 0; d <= 8; ++d)
        {
            const float x = (float) box.x + (float) Layout::neckCapPositions[d] + 0.5f;
            g.setColour(Palette::nickel.withAlpha(0.7f));
            g.fillEllipse(x - 1.5f, centreY - 1.5f, 3.0f, 3.0f);
        }
        // The slider number is drawn at x 146, left of the rail.
        Materials::label(g, String(n), { 146.0f, centreY - 5.5f, 10.0f, 11.0f }, 9.0f, false);
    }
}

/** A title written upwards, as on the side of a rack panel. */
void verticalTitle(Graphics& g, const String& text, float centreX, float top, float bottom)
{
    Graphics::ScopedSaveState state(g);
    const float centreY = (top + bottom) / 2.0f;
    // Rotating by -90° about the centre makes the text read upwards. The label rectangle is bottom
    // - top wide, so after rotation it spans from top to bottom.
    g.addTransform(AffineTransform::rotation(-MathConstants<float>::halfPi, centreX, centreY));
    Materials::label(g, text, Rectangle<float>(bottom - top, 11.0f).withCentre({ centreX, centreY }), 9.0f, true);
}

void effects(Graphics& g)
{
    const Rectangle<float> plate(502.0f, 392.0f, 238.0f, 130.0f);
    Materials::aluminiumPlate(g, plate, 5.0f, 41);
    // Screws are placed 4.5 pixels in from each corner of the plate.
    panelScrews(g, plate, 4.5f);
    verticalTitle(g, "FLANGER", 513.0f, 402.0f, 458.0f);
    verticalTitle(g, "DELAY", 513.0f, 463.0f, 519.0f);
    verticalTitle(g, "COMP", 651.5f, 463.0f, 519.0f);
    // Engraved rules between the sections, lit on their lower right edge.
    g.setColour(Palette::engraved.withAlpha(0.55f));
    g.fillRect(509.0f, 460.0f, 225.0f, 1.0f);
    // The vertical rule separates the delay and compressor sections.
    g.fillRect(644.0f, 464.0f, 1.0f, 54.0f);
    g.setColour(Colours::white.withAlpha(0.5f));
    // The white rows sit one pixel below and right of the dark ones, lighting the rules' lower
    // right edge.
    g.fillRect(509.0f, 461.0f, 225.0f, 1.0f);
    g.fillRect(645.0f, 464.0f, 1.0f, 54.0f);

    const std::pair<Layout::Box, const char*> knobs[] = {
        { Layout::flangerWet, "WET" },   { Layout::flangerLeft, "LEFT" }, { Layout::flangerRight, "RIGHT" },
        { Layout::flangerTime, "TIME" }, { Layout::flangerType, "TYPE" }, { Layout::delayWet, "WET" },
        { Layout::delayTime, "TIME" },   { Layout::delayType, "TYPE" },   { Layout::compWet, "RATIO" },
        { Layout::compThresh, "THRESH" }
    };
    for (const auto& [box, text] : knobs)
    {
        // The recess is centred 15 across and 13 down in the knob's box.
        knobRecess(g, { (float) box.x + 15.0f, (float) box.y + 13.0f }, 10.0f);
        // The flanger row is labelled above its knobs, where the effects' help badge (over the
        // LEFT knob's value) leaves them readable; the lower row below its values.
        const bool upperRow = box.y == Layout::flangerWet.y;
        // The upper row's labels sit 10 above the box. The others sit one pixel below
        // knobValueBottom, measured from the box's top.
        const float labelY = upperRow ? (float) box.y - 10.0f : (float) (box.y + Layout::knobValueBottom + 1);
        Materials::label(g, text, { (float) box.x - 6.0f, labelY, 42.0f, 9.0f }, 9.0f, true);
    }
}

void rightSection(Graphics& g)
{
    // Volume, attack and release sit on a dark panel: their values are written in light grey.
    // Their labels go under the values: the help badge of these three knobs sits above them.
    Materials::graphitePanel(g, { 832.0f, 170.0f, 136.0f, 82.0f }, 6.0f, 51);
    for (const auto& [box, text] : { std::pair { Layout::volume, "VOLUME" }, std::pair { Layout::attack, "ATTACK" },
                                     std::pair { Layout::release, "RELEASE" } })
    {
        knobRecess(g, { (float) box.x + 15.0f, (float) box.y + 13.0f }, 10.0f);
        // These labels go one pixel below the value, like the effects' lower row.
        Materials::label(g, text, { (float) box.x - 8.0f, (float) (box.y + Layout::knobValueBottom + 1), 46.0f, 11.0f },
                         9.0f, false);
    }

    const Rectangle<float> strum(1016.0f, 138.0f, 62.0f, 87.0f);
    // A plate for the strum control, with its title across the top.
    Materials::aluminiumPlate(g, strum, 5.0f, 61);
    Materials::label(g, "STRUM", { 1016.0f, 140.0f, 62.0f, 11.0f }, 9.0f, true);

    // Fine tune.
    verticalSlot(g, 1049.0f, 280.0f, 374.0f, 4.0f);
    Materials::label(g, "FINE TUNE", { 1020.0f, 254.0f, 58.0f, 11.0f }, 9.0f, false);
    // The labels sit at the slot's ends, 280 and 374, and at its middle, (280 + 374) / 2 = 327,
    // each centred vertically on that y.
    for (const auto& [y, text] :
         { std::pair { 280.0f, "+50" }, std::pair { 327.0f, "0" }, std::pair { 374.0f, "-50" } })
        Materials::label(g, String(text).replace("-", String::fromUTF8("\xe2\x88\x92")),
                         { 1066.0f, y - 5.5f, 26.0f, 11.0f }, 9.0f, false, Justification::centredLeft);

    // Mute button and latch, unlit.
    at(g, (float) Layout::muteIndicator.x, (float) Layout::muteIndicator.y, [&] { ControlArt::muteButton(g, false); });
    // The mute button and latch are drawn in their unlit state; the lit versions are separate
    // catalog images.
    at(g, (float) Layout::muteNotes.x, (float) Layout::muteNotes.y, [&] { ControlArt::latchSymbol(g, false); });

    // The rail the plectrum slides along.
    Materials::label(g, "PICK POSITION", { 800.0f, 318.0f, 120.0f, 11.0f }, 9.0f, false, Justification::centredLeft);
    horizontalRail(g, 802.0f, 938.0f, 354.0f);

    // Pickup and microphone mix, labelled after the rails' right ends: left of the rails the
    // MIDI button would run into "MIC 2".
    const std::pair<Layout::Box, const char*> mixes[] = { { Layout::diMix, "DI" },
                                                          { Layout::micMix, "MIC" },
                                                          { Layout::mic2Mix, "MIC 2" } };
    for (const auto& [box, text] : mixes)
    {
        // Each rail runs from 866 to 948, 15 below its box's top. Its label starts 5 pixels right
        // of the box's right edge.
        horizontalRail(g, 866.0f, 948.0f, (float) box.y + 15.0f);
        Materials::label(g, text, { (float) (box.x + box.width) + 5.0f, (float) box.y + 9.5f, 30.0f, 11.0f }, 9.0f,
                         false, Justification::centredLeft);
    }

    // MIDI button with a small DIN socket.
    const Rectangle<float> midi(770.0f, 477.0f, 54.0f, 28.0f);
    Materials::brassBezel(g, midi.reduced(1.0f), 4.0f, 1.0f);
    g.setGradientFill(ColourGradient(Colour(0xff3a3c41), midi.getX(), midi.getY(), Colour(0xff141518), midi.getRight(),
                                     midi.getBottom(), false));
    g.fillRoundedRectangle(midi.reduced(1.0f), 4.0f);
    // The socket's centre is 14 pixels in from the button's left and 14 down, its vertical centre.
    const Point<float> din(784.0f, 491.0f);
    g.setColour(Colour(0xff0a0a0b));
    g.fillEllipse(Rectangle<float>(14.0f, 14.0f).withCentre(din));
    g.setColour(Palette::nickel);
    g.drawEllipse(Rectangle<float>(14.0f, 14.0f).withCentre(din), 1.0f);
    for (int i = 0; i < 5; ++i)
    {
        // The angles are -180 + 45i degrees for i = 0 to 4. With the sine negated and 1 added, the
        // pins run over the lower half-circle of radius 4, from (-4, 1) through (0, 5) to (4, 1)
        // relative to the socket.
        const float a = degreesToRadians(-90.0f + 45.0f * (float) i - 90.0f);
        g.fillEllipse(Rectangle<float>(2.0f, 2.0f)
                          .withCentre(din + Point<float>(4.0f * std::cos(a), -4.0f * std::sin(a) + 1.0f)));
    }
    Materials::label(g, "MIDI", { 792.0f, 485.0f, 30.0f, 12.0f }, 10.0f, false);
}

void keyboard(Graphics& g)
{
    const Rectangle<float> caseArea(1110.0f, 0.0f, 140.0f, 525.0f);
    g.setGradientFill(ColourGradient(Palette::walnutLight, caseArea.getX(), 0.0f, Palette::walnutDark,
                                     caseArea.getRight(), 525.0f, false));
    g.fillRect(caseArea);
    Materials::texture(g, caseArea, Materials::Texture::walnut, 71, 0.14f);
    g.setColour(Colours::black.withAlpha(0.6f));
    // A 2-pixel dark band just left of the walnut case.
    g.fillRect(1108.0f, 0.0f, 2.0f, 525.0f);

    // Key bed, white keys of the playable range, then the black keys over them.
    g.setColour(Colour(0xff0c0a09));
    g.fillRect(1116.0f, 128.0f, 124.0f, 365.0f);
    const int kbX = Layout::keyboard.x, kbBottom = Layout::keyboard.y + Layout::keyboard.height;
    // White keys j = 2 to 20 are stacked upwards from the keyboard's bottom. Key j's top is
    // whiteKeyHeight × (j + 1) above it, so key 2 starts three key heights up; positions 0 and 1
    // get none.
    for (int j = 2; j <= 20; ++j)
        at(g, (float) kbX, (float) (kbBottom - Layout::whiteKeyHeight * (j + 1)),
           [&] { ControlArt::whiteKey(g, false); });
    // Three octaves counted from the bottom; octave 0 skips bands 0 and 1, giving 3 + 5 + 5 = 13
    // black keys. Each key's top is its band offset plus the key height above its octave's base,
    // drawn 1 pixel left of the keyboard's x.
    for (int o = 0; o <= 2; ++o)
        for (int b = o == 0 ? 2 : 0; b < 5; ++b)
            at(g, (float) kbX - 1.0f,
               (float) (kbBottom - Layout::octaveHeight * o - Layout::blackKeyBands[b] - Layout::blackKeyHeight),
               [&] { ControlArt::blackKey(g, false); });

    // Aluminium end plate under the keys; the version is written on it in dark text.
    Materials::aluminiumPlate(g, { 1112.0f, 493.0f, 136.0f, 30.0f }, 3.0f, 81);

    // Help toggle: a round "?" button on the case.
    const auto toggle = Layout::helpToggle;
    // A 28-pixel square centred on the layout's help toggle box.
    const auto button =
        Rectangle<float>(28.0f, 28.0f)
            .withCentre({ (float) toggle.x + toggle.width / 2.0f, (float) toggle.y + toggle.height / 2.0f });
    // The radius is half of 28, so the bezel is a full circle matching the filled ellipse.
    Materials::brassBezel(g, button, 14.0f, 2.0f);
    g.setGradientFill(ColourGradient(Colour(0xff3a3c41), button.getX(), button.getY(), Colour(0xff141518),
                                     button.getRight(), button.getBottom(), false));
    g.fillEllipse(button);
    g.setFont(ArtworkFonts::heading(18.0f));
    g.setColour(Palette::brassLight);
    g.drawText("?", button, Justification::centred, false);
}

void bottomStrip(Graphics& g)
{
    // The logo and help mark are drawn unlit here; their lit forms are separate catalog images.
    at(g, (float) Layout::logoLink.x, (float) Layout::logoLink.y, [&] { ControlArt::logo(g, false); });
    at(g, (float) Layout::helpButton.x, (float) Layout::helpButton.y, [&] { ControlArt::helpMark(g, false); });
}
} // namespace

void BackgroundArt::paint(Graphics& g)
{
    // The order matters: base must come first, since each later region paints over everything
    // before it.
    base(g);
    topRow(g);
    leftColumn(g);
    velocityPanel(g);
    tone(g);
    fretboard(g);
    neckPositions(g);
    effects(g);
    rightSection(g);
    keyboard(g);
    bottomStrip(g);
}
