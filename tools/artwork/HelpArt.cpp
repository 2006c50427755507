/*
 * Paints the help overlay. markers draws a gold "?" badge for every help spot into one image whose
 * origin is the top-left of EditorLayout's helpMarkers. bubble paints one spot's explanation
 * panel. Both read EditorLayout's helpSpots by index, so helpTexts must hold one entry per spot in
 * the same order. In each text, everything before the first newline is the title, set as a
 * heading; the rest is body text.
 */
#include "HelpArt.h"

#include "ArtworkFonts.h"
#include "Materials.h"
#include "editor/EditorLayout.h"

using namespace juce;
namespace Layout = EditorLayout;
namespace Palette = Materials::Palette;

namespace
{
// The array is sized by numHelpSpots, and entry i explains helpSpots[i]. Newlines inside the body
// start new lines in the bubble.
const char* const helpTexts[Layout::numHelpSpots] = {
    "BEND SIZE\nHow far the pitch wheel reaches: 1 to 12 semitones.\n"
    "With the bend type SLIDE the note glides fret by fret, like a finger sliding along the string; "
    "with BEND the string is pushed and the pitch rises smoothly.",
    "HARMONIC RANGE\nThe lower and the upper limit of the harmonics that the modulation wheel moves through. "
    "Drag the lower cap to set where the wheel starts and the upper cap to set where it ends; "
    "the cyan bar between them shows the range.",
    "PICKUP AND MICROPHONES\nEach note was recorded through a direct pickup and two microphones.\n"
    "DI: the pickup, close and dry.\nMIC: the main microphone, with the body of the instrument.\n"
    "MIC 2: the room microphone, with air and space.\nBlend the three to place the instrument in your mix.",
    "FINE TUNE\nTunes the whole instrument up or down by up to 50 cents (half a semitone), "
    "to match a recording or another instrument.",
    "MODULATION WHEEL\nShows where the modulation wheel of your MIDI keyboard stands. The wheel moves through the "
    "harmonic range and slides the picking position along the strings, from the neck towards the bridge.",
    "ON-SCREEN KEYBOARD\nClick a key to play its note, or drag across the keys. "
    "Keys light up while their notes sound, whether you play them here, from your MIDI keyboard or with LIVE AUDITION.",
    "BEND LAST\nHow many of the notes you played last follow the pitch wheel: 1, 2, 3 or 4 notes, "
    "or all of them with the last mark. Bending only the last note lets a chord ring while one string bends.",
    "MUTE AND LATCH\nMUTE lights while new notes are muted, as when the palm rests on the strings. "
    "Click the latch above it to keep the mute on; click it again to let the strings ring.",
    "NECK POSITIONS\nFor each of the five hand positions, choose the fret where it starts. "
    "The instrument plays every note in the nearest position, like a player moving the hand along the neck.\n"
    "The fretboard above shows where each playable note lies and lights the ones that sound.",
    "PITCH WHEEL\nShows the pitch wheel of your MIDI keyboard. Up bends the notes up, down bends them down, "
    "by as much as the bend size allows.",
    "POLYPHONY\nHow many notes may sound at once.\n1 SOLO plays single lines, each new note stopping the last; "
    "4 BASS suits bass lines, 6 GUITAR gives one note per string, and the higher numbers let long notes ring over each other.",
    "PRESETS\nThe factory sounds of the instrument, each a complete setting of every control.\n"
    "As soon as you change a control, your settings become the custom preset, which is saved with your project.",
    "VELOCITY CURVES\nHow hard you must strike the keys for loud notes. LINEAR follows your touch; "
    "the other curves favour a light or a heavy touch.",
    "DETUNE\nSpreads the pitch of the notes a little, as on a real instrument that is never perfectly in tune. "
    "A small amount makes chords sound wider and more natural; a large amount sounds like an old, worn instrument.",
    "SUSTAIN\nWhat the sustain pedal does: with MUTE released notes stop at once, as if damped by the hand; "
    "with HOLD they keep ringing while the pedal is down.",
    "VELOCITY MAP AND GAIN\nThe ten faders set the level of ten velocity ranges, from the softest notes on the left "
    "to the strongest on the right; the range of the note you play lights up.\n"
    "GAIN sets the overall level of the instrument.",
    "VOLUME, ATTACK AND RELEASE\nVOLUME: the output level.\nATTACK: how softly the notes start; turn it up "
    "for swelling notes.\nRELEASE: how long the notes ring after you let go of the key.",
    "MIDI\nOpens the controller page, where you set which knob of your MIDI keyboard drives which control, "
    "or let a control learn it.",
    "PLAYING STYLE\nFINGERS, PICK or THUMB PICK. Each style has recordings of its own, from the round sound of "
    "the fingertips to the bright attack of a plectrum.",
    "BEND TYPE\nSLIDE: the pitch wheel glides from fret to fret.\nBEND: the pitch wheel pushes the string up smoothly.",
    "PICKING\nThe direction of each stroke of the pick.\nAUTO AI chooses the way a player would; DOWN and UP "
    "keep one direction; ALTERNATE changes with every note.",
    "EFFECTS\nFLANGER: WET sets how much is heard; LEFT and RIGHT the depth on each side; TIME the speed; TYPE its colour.\n"
    "DELAY: WET sets the level of the echoes; TIME the distance between them; TYPE their character.\n"
    "COMP: a compressor on the low strings. RATIO sets how strongly it evens out the level (OFF switches it off); "
    "THRESH sets the level where it starts to act.",
    "STRUMMING\nSpreads the notes of a chord in time, like a hand strumming across the strings. "
    "At 0 all notes of a chord start together; the higher the value, the slower the strum.",
    "DAMPING\nHow quickly the strings lose their brightness while they ring. "
    "Turn it up for a muted, warm sound; down for long, shimmering notes.",
};

Point<float> badgeCentre(int spot)
{
    // The result is the marker's centre relative to the helpMarkers origin. A marker at x 500 and
    // 20 wide, with helpMarkers.x at 400, gives x 110.
    const auto& m = Layout::helpSpots[spot].marker;
    return { (float) (m.x - Layout::helpMarkers.x) + (float) m.width / 2.0f,
             (float) (m.y - Layout::helpMarkers.y) + (float) m.height / 2.0f };
}
} // namespace

void HelpArt::markers(Graphics& g)
{
    for (int i = 0; i < Layout::numHelpSpots; ++i)
    {
        const auto centre = badgeCentre(i);
        // Every badge is 18 pixels across, whatever the marker's size.
        const auto circle = Rectangle<float>(18.0f, 18.0f).withCentre(centre);
        g.setColour(Colours::black.withAlpha(0.5f));
        // A half-transparent black copy, offset half a pixel, is the badge's shadow.
        g.fillEllipse(circle.translated(0.5f, 0.5f));
        g.setGradientFill(ColourGradient(Colour(0xffffe680), circle.getX(), circle.getY(), Colour(0xffd09a00),
                                         circle.getRight(), circle.getBottom(), false));
        g.fillEllipse(circle);
        g.setColour(Colour(0xff3a2a00));
        g.drawEllipse(circle.reduced(0.5f), 1.0f);
        g.setFont(ArtworkFonts::heading(13.0f));
        // The question mark takes the outline colour set just above.
        g.drawText("?", circle, Justification::centred, false);
    }
}

void HelpArt::bubble(Graphics& g, int spot)
{
    const auto& s = Layout::helpSpots[spot];
    // The area is half the bubble image's size; a 600 x 300 image gives a 300 x 150 area.
    const Rectangle<float> area(0.0f, 0.0f, (float) s.bubbleImageWidth / 2.0f, (float) s.bubbleImageHeight / 2.0f);
    // The 2-pixel inset leaves room for the shadow, which is offset by 1 pixel.
    const auto panel = area.reduced(2.0f);
    Path p;
    p.addRoundedRectangle(panel, 8.0f);
    g.setColour(Colours::black.withAlpha(0.4f));
    g.fillRoundedRectangle(panel.translated(1.0f, 1.0f), 8.0f);
    // Opaque, so no control under the bubble shows through its text.
    g.setColour(Colour(0xff141517));
    g.fillPath(p);
    g.setColour(Palette::brass);
    g.strokePath(p, PathStrokeType(1.0f));

    // Title and text as one block, centred in the bubble's height.
    const auto text = String::fromUTF8(helpTexts[spot]);
    AttributedString block;
    // The title keeps its newline, so the body starts on a new line. A text without a newline
    // becomes all title and no body.
    block.append(text.upToFirstOccurrenceOf("\n", true, false), ArtworkFonts::heading(12.0f), Palette::brassLight);
    block.append(text.fromFirstOccurrenceOf("\n", false, false), ArtworkFonts::body(12.0f), Colour(0xffe0e0e0));
    block.setLineSpacing(3.0f);
    // Text is kept 12 pixels from the sides and 8 from the top and bottom.
    const auto inner = panel.reduced(12.0f, 8.0f);
    TextLayout layout;
    layout.createLayout(block, inner.getWidth());
    // Text that fits is centred vertically. Taller text is clamped to the full inner height and
    // drawn from its top.
    const float height = jmin(inner.getHeight(), layout.getHeight());
    layout.draw(g, inner.withSizeKeepingCentre(inner.getWidth(), height));
}
