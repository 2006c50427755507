/*
 * Paints the editor's controls in their lit and unlit looks, and the strip frames and fixed images
 * built from them, onto a Graphics the caller has already placed. Shared helpers do most of the
 * work. capBody draws the moulded dark body under the fader caps and the fine label, capNumber
 * draws centred text over a one-pixel shadow, and onCircle turns a clockwise-from-up angle into a
 * point. Materials adds shadows, bevels, glows, textures and screws. whiteKeyFrame reuses whiteKey
 * at twice scale, with the rows under black keys clipped out. Where a painter takes a lit flag,
 * both looks keep the same outline and change only colours, glow and highlight.
 */
#include "ControlArt.h"

#include "ArtworkFonts.h"
#include "Materials.h"

#include <cmath>

using namespace juce;
namespace Palette = Materials::Palette;

namespace
{
// Zero degrees points straight up and angles grow clockwise. y subtracts the cosine because screen
// y grows downward. From (0, 0) with radius 10, 90 degrees gives (10, 0) and 180 gives (0, 10).
Point<float> onCircle(Point<float> centre, float radius, float angleDegrees)
{
    const float a = degreesToRadians(angleDegrees);
    return { centre.x + radius * std::sin(a), centre.y - radius * std::cos(a) };
}

/** A dark moulded fader cap body with light on its upper left. */
void capBody(Graphics& g, Rectangle<float> r, float corner)
{
    Path p;
    p.addRoundedRectangle(r, corner);
    // The shadow is painted first, so the filled body and its bevel lie on top of it.
    Materials::dropShadow(g, p, 2.0f, 0.6f);
    // A vertical gradient runs from a lighter top to a dark bottom, with a midtone added at 0.45.
    ColourGradient body(Colour(0xff4a4c52), r.getX(), r.getY(), Colour(0xff16171a), r.getX(), r.getBottom(), false);
    body.addColour(0.45, Colour(0xff2c2e33));
    g.setGradientFill(body);
    g.fillPath(p);
    Materials::bevel(g, p, 2.0f, 1.2f);
    g.setColour(Colours::black.withAlpha(0.8f));
    // The thin black outline comes last so it sits over the bevel's edge.
    g.strokePath(p, PathStrokeType(1.0f));
}

void capNumber(Graphics& g, const String& text, Rectangle<float> r, float height)
{
    g.setFont(ArtworkFonts::label(height));
    g.setColour(Colours::black.withAlpha(0.7f));
    // The text is drawn twice: first a dark copy offset one pixel down and right as a shadow, then
    // the light text. It is limited to one line, and drawFittedText may squeeze it to 70 percent
    // width before shortening it.
    g.drawFittedText(text, r.translated(1.0f, 1.0f).toNearestInt(), Justification::centred, 1, 0.7f);
    g.setColour(Colour(0xffeeeeee));
    g.drawFittedText(text, r.toNearestInt(), Justification::centred, 1, 0.7f);
}

void ledGlow(Graphics& g, Rectangle<float> r, Colour colour, float alpha)
{
    // The glow's radius is 0.9 of the rectangle's larger side, centred on the rectangle.
    Materials::glow(g, r.getCentre(), jmax(r.getWidth(), r.getHeight()) * 0.9f, colour, alpha);
}
} // namespace

void ControlArt::numberCapFrame(Graphics& g, int number)
{
    // The body is inset 2 pixels from the frame's top-left corner.
    const Rectangle<float> r(2.0f, 2.0f, 54.0f, 22.0f);
    capBody(g, r, 5.0f);
    // Orange pointer marks at both ends of the cap's centre line.
    g.setColour(Palette::orange);
    g.fillRect(4.0f, 12.0f, 6.0f, 2.0f);
    g.fillRect(46.0f, 12.0f, 6.0f, 2.0f);
    // Trimming 8 pixels from each side of the body gives a text area from x 10 to 48.
    capNumber(g, String(number), r.withTrimmedLeft(8.0f).withTrimmedRight(8.0f), 19.0f);
}

void ControlArt::trackImage(Graphics& g, Colour colour, int height)
{
    g.setColour(Colour(0xff050505));
    g.fillRect(0, 0, 8, height);
    // Each segment is 3 rows tall with a one-row gap, repeating every 4 rows. Across x 1 to 7 the
    // gradient is darker at both edges and brightest at 0.4.
    for (int y = 0; y < height; y += 4)
    {
        ColourGradient segment(colour.darker(0.5f), 1.0f, 0.0f, colour.darker(0.5f), 7.0f, 0.0f, false);
        segment.addColour(0.4, colour.brighter(0.45f));
        g.setGradientFill(segment);
        g.fillRect(1, y, 6, 3);
    }
}

void ControlArt::coverImage(Graphics& g, int height)
{
    Path p;
    p.addRoundedRectangle(0.0f, 0.0f, 9.0f, (float) height, 2.5f);
    // A horizontal gradient across the 9-pixel width, lightest at the left edge and darkest at the
    // right.
    ColourGradient shade(Colour(0xff2e2f33), 0.0f, 0.0f, Colour(0xff020202), 9.0f, 0.0f, false);
    shade.addColour(0.3, Colour(0xff1a1b1d));
    g.setGradientFill(shade);
    g.fillPath(p);
}

void ControlArt::gainThumbImage(Graphics& g)
{
    const Rectangle<float> r(1.0f, 1.0f, 11.0f, 22.0f);
    g.setColour(Colours::black.withAlpha(0.45f));
    // A darker copy, offset half a pixel right and one pixel down, serves as the thumb's shadow.
    g.fillRoundedRectangle(r.translated(0.5f, 1.0f), 5.5f);
    g.setGradientFill(
        ColourGradient(Colours::white, r.getX(), r.getY(), Colour(0xffb4b6ba), r.getRight(), r.getBottom(), false));
    g.fillRoundedRectangle(r, 5.5f);
    g.setColour(Colour(0xff6a6c70));
    // The grip line lies across the middle of the 22-pixel body, at y 11.5.
    g.fillRect(3.0f, 11.5f, 7.0f, 1.0f);
}

void ControlArt::neckCapFrame(Graphics& g, int number)
{
    const Rectangle<float> r(2.0f, 2.0f, 30.0f, 44.0f);
    capBody(g, r, 6.0f);
    g.setColour(Palette::orange);
    // A single pointer mark spans x 14 to 20 at the top, close to the cap's centre at x 17.
    g.fillRect(14.0f, 4.0f, 6.0f, 2.0f);
    capNumber(g, String(number), r.reduced(2.0f, 6.0f), 18.0f);
}

void ControlArt::mixCapFrame(Graphics& g, int number)
{
    const Rectangle<float> r(2.0f, 2.0f, 30.0f, 54.0f);
    capBody(g, r, 6.0f);
    g.setColour(Palette::orange);
    g.fillRect(14.0f, 4.0f, 6.0f, 2.0f);
    // The mix cap uses a larger number than the neck cap (24 against 18), trimmed by only 1 pixel
    // at the sides.
    capNumber(g, String(number), r.reduced(1.0f, 6.0f), 24.0f);
}

void ControlArt::knobFrame(Graphics& g, Point<float> centre, float radius, float angleDegrees)
{
    // The body fills 72 percent of the radius, so the ticks, between 86 and 100 percent, stay
    // outside it.
    const float bodyRadius = radius * 0.72f;
    // Tick ring on the panel around the knob.
    for (int i = 0; i <= 10; ++i)
    {
        const float a = -135.0f + 27.0f * (float) i;
        g.setColour(Colour(0xff8c8e92));
        g.drawLine(Line<float>(onCircle(centre, radius * 0.86f, a), onCircle(centre, radius, a)),
                   i % 5 == 0 ? 2.5f : 1.5f);
    }
    const auto body = Rectangle<float>(bodyRadius * 2.0f, bodyRadius * 2.0f).withCentre(centre);
    Path outline;
    outline.addEllipse(body);
    // The shadow's offset grows with the knob's radius.
    Materials::dropShadow(g, outline, radius * 0.08f, 0.7f);
    // Knurled skirt, then the dished cap with a soft sheen from the top left.
    g.setGradientFill(ColourGradient(Colour(0xff5a5c62), body.getX(), body.getY(), Colour(0xff0e0f11), body.getRight(),
                                     body.getBottom(), false));
    g.fillEllipse(body);
    // The cap is inset by 16 percent of the body radius, leaving a ring for the knurling.
    const auto cap = body.reduced(bodyRadius * 0.16f);
    // 48 ridges at 7.5-degree steps make a full circle. They alternate a dark line and a faint
    // light line between 86 and 99 percent of the body radius, which is outside the cap's 84
    // percent, so the cap fill does not cover them.
    for (int i = 0; i < 48; ++i)
    {
        const float a = 7.5f * (float) i;
        g.setColour(i % 2 == 0 ? Colours::black.withAlpha(0.35f) : Colours::white.withAlpha(0.07f));
        g.drawLine(Line<float>(onCircle(centre, bodyRadius * 0.86f, a), onCircle(centre, bodyRadius * 0.99f, a)), 1.0f);
    }
    // The cap's gradient runs the other way from the skirt's, dark at the top left, which makes
    // the cap look dished.
    g.setGradientFill(ColourGradient(Colour(0xff1b1c1f), cap.getX(), cap.getY(), Colour(0xff3c3e43), cap.getRight(),
                                     cap.getBottom(), false));
    g.fillEllipse(cap);
    // A radial gradient, centred up and to the left, fades to transparent towards the cap's far
    // corner.
    ColourGradient sheen(Colours::white.withAlpha(0.12f), cap.getX() + cap.getWidth() * 0.3f,
                         cap.getY() + cap.getHeight() * 0.25f, Colours::transparentWhite, cap.getRight(),
                         cap.getBottom(), true);
    g.setGradientFill(sheen);
    g.fillEllipse(cap.reduced(1.0f));
    g.setColour(Colours::black.withAlpha(0.8f));
    g.drawEllipse(body, 1.0f);
    // The position dot, lit orange with a small glow.
    const auto dotCentre = onCircle(centre, bodyRadius * 0.62f, angleDegrees);
    // The dot radius is at least 2.5 pixels; a knob of radius 30 gets 3.3.
    const float dotRadius = jmax(2.5f, radius * 0.11f);
    Materials::glow(g, dotCentre, dotRadius * 2.4f, Palette::orange, 0.5f);
    g.setColour(Palette::orange);
    g.fillEllipse(Rectangle<float>(dotRadius * 2.0f, dotRadius * 2.0f).withCentre(dotCentre));
    g.setColour(Colour(0xffffd0a0));
    g.fillEllipse(Rectangle<float>(dotRadius * 0.8f, dotRadius * 0.8f)
                      .withCentre(dotCentre.translated(-dotRadius * 0.3f, -dotRadius * 0.3f)));
}

void ControlArt::fiveKnobFrame(Graphics& g, int position)
{
    const Point<float> centre(43.0f, 48.0f);
    // The fifth mark is a UTF-8 byte string, converted with fromUTF8 when it is drawn, and gets a
    // larger font than the digits.
    const char* marks[5] = { "1", "2", "3", "4", "\xe2\x88\x9e" };
    for (int i = 0; i < 5; ++i)
    {
        // Each mark sits 32 pixels from the centre at its position's angle. The selected position
        // is orange with a glow; the others are grey.
        const auto at = onCircle(centre, 32.0f, fiveKnobAngles[i]);
        const auto box = Rectangle<float>(22.0f, 18.0f).withCentre(at);
        g.setFont(ArtworkFonts::label(i == 4 ? 20.0f : 17.0f));
        if (i == position)
        {
            Materials::glow(g, at, 10.0f, Palette::orange, 0.35f);
            g.setColour(Palette::orange);
        }
        else
            g.setColour(Colour(0xff8c8e92));
        g.drawText(String::fromUTF8(marks[i]), box, Justification::centred, false);
    }
    const float bodyRadius = 19.0f;
    const auto body = Rectangle<float>(bodyRadius * 2.0f, bodyRadius * 2.0f).withCentre(centre);
    Path outline;
    outline.addEllipse(body);
    Materials::dropShadow(g, outline, 2.0f, 0.7f);
    g.setGradientFill(ColourGradient(Colour(0xff5a5c62), body.getX(), body.getY(), Colour(0xff0e0f11), body.getRight(),
                                     body.getBottom(), false));
    g.fillEllipse(body);
    const auto cap = body.reduced(3.0f);
    g.setGradientFill(ColourGradient(Colour(0xff1b1c1f), cap.getX(), cap.getY(), Colour(0xff3c3e43), cap.getRight(),
                                     cap.getBottom(), false));
    g.fillEllipse(cap);
    // The pointer line.
    g.setColour(Palette::orange);
    // position indexes fiveKnobAngles, and the pointer runs from radius 5 to 14 at that angle.
    g.drawLine(Line<float>(onCircle(centre, 5.0f, fiveKnobAngles[position]),
                           onCircle(centre, 14.0f, fiveKnobAngles[position])),
               3.0f);
}

void ControlArt::fineLabelFrame(Graphics& g, int value)
{
    // The 26 x 56 bar at (17, 2) is centred on (30, 30), the middle of the 60 x 60 frame.
    const Rectangle<float> bar(17.0f, 2.0f, 26.0f, 56.0f);
    capBody(g, bar, 5.0f);
    // A negative value is drawn as a separate UTF-8 sign string followed by its absolute value, so
    // -12 becomes that sign followed by "12".
    const String text = value < 0 ? String::fromUTF8("\xe2\x88\x92") + String(-value) : String(value);
    Graphics::ScopedSaveState state(g);
    // A quarter turn anticlockwise about (30, 30) stands the 52 x 24 text box, itself centred on
    // (30, 30), upright along the bar. The saved state undoes the rotation when the function
    // returns.
    g.addTransform(AffineTransform::rotation(-MathConstants<float>::halfPi, 30.0f, 30.0f));
    capNumber(g, text, Rectangle<float>(4.0f, 18.0f, 52.0f, 24.0f), 19.0f);
}

void ControlArt::whiteKeyFrame(Graphics& g, int frame)
{
    // Rows (first, last) of the frame where a black key lies over the white one.
    struct Cut
    {
        int first, last;
    };
    // Each of the six frames has up to two bands; -1 marks an unused band. Frame 5 has no cut and
    // shows the whole key.
    static const Cut cuts[6][2] = { { { 0, 13 }, { -1, -1 } }, { { 0, 7 }, { 30, 37 } }, { { 24, 37 }, { -1, -1 } },
                                    { { 0, 9 }, { 30, 37 } },  { { 0, 7 }, { 26, 37 } }, { { -1, -1 }, { -1, -1 } } };
    // A frame outside 0 to 5 draws nothing.
    if (frame < 0 || frame >= 6)
        return;
    Graphics::ScopedSaveState state(g);
    for (const auto& cut : cuts[frame])
        if (cut.first >= 0)
            g.excludeClipRegion({ 0, cut.first, 178, cut.last - cut.first + 1 });
    // The clip is set before the scale, so the bands are in image pixels, while whiteKey's 118 x
    // 19 editor-pixel key fills the 236 x 38 frame. The key is always drawn lit.
    g.addTransform(AffineTransform::scale(2.0f));
    whiteKey(g, true);
}

void ControlArt::velocityCap(Graphics& g, bool lit)
{
    const Rectangle<float> body(1.0f, 1.0f, 23.0f, 37.5f);
    Path p;
    p.addRoundedRectangle(body, 3.0f);
    Materials::dropShadow(g, p, 1.0f, 0.6f);
    ColourGradient shade(Colour(0xff3e4046), body.getX(), body.getY(), Colour(0xff121315), body.getX(),
                         body.getBottom(), false);
    shade.addColour(0.5, Colour(0xff202125));
    g.setGradientFill(shade);
    g.fillPath(p);
    // Grip ridges above and below the centre line.
    for (float y : { 7.0f, 10.0f, 13.0f, 26.0f, 29.0f })
    {
        g.setColour(Colours::white.withAlpha(0.08f));
        g.fillRect(3.0f, y, 19.0f, 1.0f);
        g.setColour(Colours::black.withAlpha(0.5f));
        g.fillRect(3.0f, y + 1.0f, 19.0f, 1.0f);
    }
    Materials::bevel(g, p, 1.0f);
    const Rectangle<float> line(2.0f, 20.0f, 21.0f, 1.0f);
    // The centre line at y 20 is orange with a glow when lit, and plain grey when not.
    if (lit)
    {
        ledGlow(g, line, Palette::orange, 0.35f);
        g.setColour(Palette::orange.brighter(0.3f));
    }
    else
        g.setColour(Colour(0xff5c5e62));
    g.fillRect(line);
}

void ControlArt::latchSymbol(Graphics& g, bool lit)
{
    const Point<float> centre(8.5f, 8.0f);
    const Colour colour = lit ? Palette::orange : Colour(0xff56585c);
    if (lit)
        Materials::glow(g, centre, 8.5f, Palette::orange, 0.3f);
    Path arc;
    // The arc runs clockwise from 40 to 320 degrees, measured from the top as in onCircle, leaving
    // an 80-degree gap at the top.
    arc.addCentredArc(centre.x, centre.y, 5.0f, 5.0f, 0.0f, degreesToRadians(40.0f), degreesToRadians(320.0f), true);
    g.setColour(colour);
    g.strokePath(arc, PathStrokeType(2.0f, PathStrokeType::curved, PathStrokeType::rounded));
    Path head;
    // The arrowhead is placed at the 40-degree end of the arc, where onCircle puts the arc's
    // start.
    const auto tip = onCircle(centre, 5.0f, 40.0f);
    head.addTriangle(tip.translated(-3.0f, -1.5f), tip.translated(2.5f, -3.0f), tip.translated(1.0f, 2.5f));
    g.fillPath(head);
}

void ControlArt::muteButton(Graphics& g, bool lit)
{
    const Rectangle<float> body(2.0f, 2.0f, 41.0f, 69.0f);
    Path p;
    p.addRoundedRectangle(body, 5.0f);
    Materials::dropShadow(g, p);
    // Lit changes only the gradient's top colour, the LED and the label colour; the shape stays
    // the same.
    g.setGradientFill(ColourGradient(lit ? Colour(0xff44464c) : Colour(0xff3a3c41), body.getX(), body.getY(),
                                     Colour(0xff141518), body.getRight(), body.getBottom(), false));
    g.fillPath(p);
    Materials::bevel(g, p, 1.5f, 1.2f);
    const Rectangle<float> led(8.0f, 10.0f, 29.0f, 6.0f);
    if (lit)
    {
        ledGlow(g, led, Palette::orange, 0.5f);
        g.setColour(Palette::orange);
    }
    else
        g.setColour(Colour(0xff3a1c08));
    g.fillRoundedRectangle(led, 2.0f);
    g.setFont(ArtworkFonts::label(11.0f));
    g.setColour(lit ? Colour(0xffffe0c0) : Palette::labelGrey);
    g.drawText("MUTE", Rectangle<float>(2.0f, 30.0f, 41.0f, 16.0f), Justification::centred, false);
}

void ControlArt::plectrum(Graphics& g)
{
    Path pick;
    // Three cubic curves mirror each other about x 21, with the tip at (21, 45) at the bottom.
    pick.startNewSubPath(21.0f, 45.0f);
    pick.cubicTo(9.0f, 34.0f, 2.0f, 20.0f, 4.0f, 10.0f);
    pick.cubicTo(6.0f, 2.0f, 36.0f, 2.0f, 38.0f, 10.0f);
    pick.cubicTo(40.0f, 20.0f, 33.0f, 34.0f, 21.0f, 45.0f);
    pick.closeSubPath();
    Materials::dropShadow(g, pick, 2.0f, 0.6f);
    g.setGradientFill(ColourGradient(Colour(0xffffa04a), 6.0f, 4.0f, Colour(0xff9a3c08), 36.0f, 42.0f, false));
    g.fillPath(pick);
    Materials::texture(g, pick.getBounds(), Materials::Texture::walnut, 77, 0.12f, &pick);
    Materials::bevel(g, pick, 1.5f, 1.2f);
    g.setColour(Colours::white.withAlpha(0.35f));
    // A soft white ellipse near the top left gives the highlight.
    g.fillEllipse(9.0f, 7.0f, 12.0f, 5.0f);
}

void ControlArt::auditionButton(Graphics& g, bool lit)
{
    const Rectangle<float> body(2.0f, 2.0f, 112.0f, 44.0f);
    Path p;
    p.addRoundedRectangle(body, 6.0f);
    Materials::dropShadow(g, p);
    // Like muteButton, lit changes only the top colour, the round LED with its glow, and the
    // label.
    g.setGradientFill(ColourGradient(lit ? Colour(0xff46484e) : Colour(0xff3a3c41), body.getX(), body.getY(),
                                     Colour(0xff141518), body.getRight(), body.getBottom(), false));
    g.fillPath(p);
    Materials::bevel(g, p, 1.5f, 1.2f);
    const Rectangle<float> led(10.0f, 19.0f, 10.0f, 10.0f);
    if (lit)
    {
        Materials::glow(g, led.getCentre(), 14.0f, Palette::orange, 0.55f);
        g.setColour(Palette::orange);
    }
    else
        g.setColour(Colour(0xff3a1c08));
    g.fillEllipse(led);
    g.setColour(Colours::black.withAlpha(0.7f));
    g.drawEllipse(led, 1.0f);
    g.setFont(ArtworkFonts::label(12.0f));
    g.setColour(lit ? Colour(0xffffe0c0) : Palette::labelGrey);
    g.drawText("LIVE AUDITION", Rectangle<float>(24.0f, 2.0f, 86.0f, 44.0f), Justification::centred, false);
}

void ControlArt::whiteKey(Graphics& g, bool lit)
{
    const Rectangle<float> r(0.0f, 0.0f, 118.0f, 19.0f);
    const Colour face = lit ? Colour(0xffffc890) : Colour(0xffe9e5da);
    g.setGradientFill(ColourGradient(face, 0.0f, 0.0f, face.darker(0.18f), 0.0f, 19.0f, false));
    // The face stops 3 pixels short of the right end. The darker rounded front from x 110 overlaps
    // it, so the front reaches x 118.
    g.fillRect(r.withTrimmedRight(3.0f));
    // The key's rounded front and the gap to the next key.
    g.setColour(face.darker(0.35f));
    g.fillRoundedRectangle(r.withLeft(110.0f), 2.0f);
    g.setColour(Colour(0xff6a5a4a));
    // The dark bottom row shows the gap to the next key, and the white top row a highlight.
    g.fillRect(0.0f, 18.0f, 118.0f, 1.0f);
    g.setColour(Colours::white.withAlpha(0.5f));
    g.fillRect(0.0f, 0.0f, 115.0f, 1.0f);
    if (lit)
        Materials::glow(g, { 80.0f, 9.5f }, 40.0f, Palette::orange, 0.25f);
}

void ControlArt::blackKey(Graphics& g, bool lit)
{
    const Rectangle<float> r(0.0f, 0.0f, 90.0f, 11.0f);
    g.setColour(Colours::black);
    g.fillRoundedRectangle(r, 1.5f);
    const Colour top = lit ? Colour(0xffa8501a) : Colour(0xff3a3b3e);
    g.setGradientFill(
        ColourGradient(top, 0.0f, 1.0f, lit ? Colour(0xff4a2008) : Colour(0xff0a0a0b), 0.0f, 10.0f, false));
    // The inner gradient is inset one pixel and trimmed 4 on the right, leaving a black edge at
    // the key's front.
    g.fillRoundedRectangle(r.reduced(1.0f).withTrimmedRight(4.0f), 1.5f);
    g.setColour(Colours::white.withAlpha(lit ? 0.45f : 0.18f));
    g.fillRect(2.0f, 2.0f, 80.0f, 1.0f);
}

void ControlArt::dot(Graphics& g, bool lit)
{
    const Point<float> centre(10.75f, 10.75f);
    const auto outer = Rectangle<float>(9.0f, 9.0f).withCentre(centre);
    if (lit)
    {
        Materials::glow(g, centre, 10.0f, Palette::orange, 0.45f);
        g.setColour(Palette::orange.withAlpha(0.6f));
        // When lit, a glow and a half-transparent inner fill are added; the two rings are drawn in
        // both states.
        g.fillEllipse(outer.reduced(1.5f));
    }
    g.setColour(lit ? Palette::orange.brighter(0.2f) : Colour(0xff18191b));
    g.drawEllipse(outer.reduced(0.5f), 1.0f);
    g.setColour(lit ? Colour(0xffffd8b0) : Colour(0xff5a5c60));
    g.drawEllipse(outer.reduced(1.5f), 1.0f);
}

void ControlArt::meter(Graphics& g, bool lit)
{
    constexpr int segments = 24;
    for (int i = 0; i < segments; ++i)
    {
        // Segments stack upward with a 4-pixel pitch: segment 0's top is at y 93 and segment 23's
        // at y 1.
        const float y = 96.0f - 4.0f * (float) (i + 1) + 1.0f;
        // Segments 0 to 14, 15 to 19 and 20 to 23 each get one colour.
        const Colour colour = i >= 20 ? Colour(0xffff3020) : i >= 15 ? Colour(0xffffb020) : Colour(0xff40e040);
        const Rectangle<float> segment(1.0f, y, 6.5f, 3.0f);
        // Lit adds a half-pixel halo in full colour. Unlit keeps the same colour with its
        // brightness cut to 22 percent.
        if (lit)
        {
            g.setColour(colour.withAlpha(0.35f));
            g.fillRect(segment.expanded(0.5f));
            g.setColour(colour);
        }
        else
            g.setColour(colour.withMultipliedBrightness(0.22f));
        g.fillRect(segment);
        g.setColour(Colours::white.withAlpha(lit ? 0.35f : 0.06f));
        // A half-pixel highlight row sits along each segment's top edge.
        g.fillRect(segment.withHeight(0.5f));
    }
}

void ControlArt::learnBox(Graphics& g, bool lit)
{
    const Rectangle<float> box(0.0f, 0.0f, 12.0f, 10.0f);
    if (lit)
    {
        g.setColour(Palette::orange);
        // Lit fills the box with two nested squares; unlit fills it near black. The one-pixel
        // border is drawn in both states.
        g.fillRect(box.reduced(1.0f));
        g.setColour(Colour(0xffffd0a0));
        g.fillRect(box.reduced(3.0f));
    }
    else
    {
        g.setColour(Colour(0xff0a0a0b));
        g.fillRect(box.reduced(1.0f));
    }
    g.setColour(lit ? Palette::orange.brighter(0.3f) : Colour(0xff6c6e72));
    g.drawRect(box, 1.0f);
}

void ControlArt::logo(Graphics& g, bool lit)
{
    const Rectangle<float> r(2.0f, 1.0f, 112.0f, 18.0f);
    if (lit)
    {
        Materials::glow(g, r.getCentre(), 40.0f, Palette::brassLight, 0.25f);
        // The lit logo uses Materials::brassText with a glow. The unlit logo uses plain grey text
        // in the same font, rectangle and justification, so the two line up.
        Materials::brassText(g, "VELTRANE", ArtworkFonts::heading(15.0f), r, Justification::centredLeft);
    }
    else
    {
        g.setFont(ArtworkFonts::heading(15.0f));
        g.setColour(Colour(0xff6a6b6e));
        g.drawText("VELTRANE", r, Justification::centredLeft, false);
    }
}

void ControlArt::helpMark(Graphics& g, bool lit)
{
    // The 12-pixel circle is centred at (7, 11). The question mark uses the same colour as the
    // ring.
    const auto circle = Rectangle<float>(12.0f, 12.0f).withCentre({ 7.0f, 11.0f });
    if (lit)
        Materials::glow(g, circle.getCentre(), 9.0f, Palette::orange, 0.4f);
    g.setColour(lit ? Palette::orange : Colour(0xff6a6b6e));
    g.drawEllipse(circle, 1.0f);
    g.setFont(ArtworkFonts::label(10.0f));
    g.drawText("?", circle, Justification::centred, false);
}

void ControlArt::headstock(Graphics& g)
{
    // The bottom-left corner stays clear: the page's close button lies under it.
    Path body;
    body.startNewSubPath(60.0f, 34.0f);
    body.lineTo(160.0f, 14.0f);
    body.quadraticTo(168.0f, 14.0f, 167.0f, 24.0f);
    body.lineTo(164.0f, 84.0f);
    body.quadraticTo(163.0f, 94.0f, 154.0f, 92.0f);
    body.lineTo(60.0f, 78.0f);
    body.closeSubPath();
    // Six tuner buttons sit above the top edge and six below the bottom edge, at x 72 to 152 in
    // steps of 16. topY follows the top edge's slope of -0.2 from (60, 34). For i = 0, x is 72,
    // topY is 31.6 and the upper button starts at 21.6.
    for (int i = 0; i < 6; ++i)
    {
        const float x = 72.0f + 16.0f * (float) i;
        const float topY = 34.0f - (x - 60.0f) * 0.2f;
        const float bottomY = 78.0f + (x - 60.0f) * 0.135f;
        for (float y : { topY - 10.0f, bottomY + 2.0f })
        {
            g.setGradientFill(ColourGradient(Colour(0xfff0f0ee), x, y, Colour(0xff8a8c90), x + 8.0f, y + 8.0f, false));
            g.fillRoundedRectangle(x, y, 8.0f, 8.0f, 2.0f);
        }
    }
    // The buttons are painted before the body's shadow, so the shadow falls over them.
    Materials::dropShadow(g, body);
    // A rosewood face with a brass nut where the strings leave the headstock.
    g.setGradientFill(ColourGradient(Colour(0xff4a2e1e), 60.0f, 14.0f, Palette::rosewood, 160.0f, 94.0f, false));
    g.fillPath(body);
    Materials::texture(g, body.getBounds(), Materials::Texture::rosewood, 1212, 0.12f, &body);
    Materials::bevel(g, body, 1.5f, 1.4f);
    // A brass nut 4 pixels wide runs from x 60 to 64 along the headstock's left edge.
    g.setGradientFill(ColourGradient(Palette::brassLight, 60.0f, 34.0f, Palette::brass, 64.0f, 78.0f, false));
    g.fillRect(60.0f, 35.0f, 4.0f, 43.0f);
    // Twelve posts run from x 74 to 162 in steps of 8, alternating between y 40 and 60. Each
    // string runs from its post to the nut at y 50 + 1.5i, which fans the strings from 50 to 66.5.
    for (int i = 0; i < 12; ++i)
    {
        const float x = 74.0f + 8.0f * (float) i;
        const float y = 40.0f + (i % 2) * 20.0f;
        Materials::screw(g, { x, y }, 2.5f, 0.3f * (float) i);
        g.setColour(Colour(0xffd8dadc).withAlpha(0.8f));
        g.drawLine(x, y, 60.0f, 50.0f + (float) i * 1.5f, 0.5f);
    }
}
