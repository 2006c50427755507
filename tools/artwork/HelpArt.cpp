#include "HelpArt.h"

#include "ArtworkFonts.h"
#include "Materials.h"
#include "editor/EditorLayout.h"

using namespace juce;
namespace Layout = EditorLayout;
namespace Palette = Materials::Palette;

namespace
{
const char* const helpTexts[Layout::numHelpSpots] = {
    "BEND SIZE\nHow far a bend or slide reaches, from 1 to 12 semitones. With SLIDE the note glides "
    "fret by fret; with BEND the string is pushed up smoothly.",
    "HARMONICS\nThe lower and upper limit of the modulation wheel's harmonic range. Drag the lower cap for the "
    "start and the upper cap for the end of the range.",
    "PICKUP AND MICROPHONES\nBlend the direct pickup signal (DI) with the two microphone recordings (MIC and MIC 2) "
    "to shape the body and room of the sound.",
    "FINE TUNE\nDetunes the whole instrument by up to 50 cents up or down.",
    "MODULATION WHEEL\nShows where your keyboard's modulation wheel is. It moves the picking position and the harmonic range.",
    "ON-SCREEN KEYBOARD\nClick a key to play its note. Keys of notes that are sounding light up, whether played here, "
    "by MIDI or by the demo phrase.",
    "BEND LAST\nHow many of the most recently played notes follow the pitch wheel: 1 to 4, or all of them.",
    "MUTE\nThe button lights while new notes are muted. The latch keeps the mute on until you click it again.",
    "NECK POSITIONS\nChoose the fret where each of the five hand positions starts. The fretboard above shows the dots "
    "of the notes you can play and lights those that sound.",
    "PITCH WHEEL\nShows your keyboard's pitch wheel: up bends the notes up, down bends them down.",
    "POLYPHONY\nHow many notes may sound at once. 1 SOLO plays single lines; 6 is one note per string.",
    "PRESETS\nThe factory sounds. Any change to a knob makes the current settings your custom preset.",
    "VELOCITY CURVES\nHow hard you must strike the keys for loud notes. LINEAR follows your playing; "
    "the others favour soft or strong playing.",
    "DETUNE\nSpreads the pitch of notes slightly, like a real string instrument that is never perfectly in tune.",
    "SUSTAIN\nWhat the sustain pedal does: MUTE stops notes when you release the pedal, HOLD lets them ring.",
    "VELOCITY MAP\nThe ten faders set the level of each velocity range, from the softest on the left to the "
    "strongest on the right. GAIN sets the overall level.",
    "VOLUME, ATTACK, RELEASE\nThe output volume, how quickly notes start and how long they ring after the key is released.",
    "MIDI\nOpens the controller page: map knobs of your MIDI keyboard to the instrument, or learn them.",
    "PLAYING STYLE\nFINGERS, PICK or THUMB PICK: each uses its own recordings.",
    "BEND TYPE\nSLIDE glides from fret to fret; BEND pushes the string up smoothly.",
    "PICKING\nThe direction of the pick: AUTO AI chooses like a player would, or fixed DOWN, UP or ALTERNATE strokes.",
    "EFFECTS\nFLANGER: wet amount, left and right depth, time and type. DELAY: wet amount, time and type. "
    "COMP: the compressor's ratio (OFF turns it off) and threshold.",
    "STRUMMING\nSpreads the notes of a chord in time, like a strum across the strings. 0 plays all notes at once.",
    "DAMPING\nHow quickly the strings lose their brightness as they ring.",
};

Point<float> badgeCentre(int spot)
{
    const auto& m = Layout::helpSpots[spot].marker;
    return { (float) (m.x - Layout::helpMarkers.x) + (float) m.width / 2.0f, (float) (m.y - Layout::helpMarkers.y) + (float) m.height / 2.0f };
}
} // namespace

void HelpArt::markers(Graphics& g)
{
    for (int i = 0; i < Layout::numHelpSpots; ++i)
    {
        const auto centre = badgeCentre(i);
        const auto circle = Rectangle<float>(18.0f, 18.0f).withCentre(centre);
        g.setColour(Colours::black.withAlpha(0.5f));
        g.fillEllipse(circle.translated(1.0f, 1.0f));
        g.setGradientFill(ColourGradient(Colour(0xffffe680), circle.getX(), circle.getY(), Colour(0xffd09a00), circle.getRight(),
                                         circle.getBottom(), false));
        g.fillEllipse(circle);
        g.setColour(Colour(0xff3a2a00));
        g.drawEllipse(circle.reduced(0.5f), 1.0f);
        g.setFont(ArtworkFonts::heading(13.0f));
        g.drawText("?", circle, Justification::centred, false);
    }
}

void HelpArt::bubble(Graphics& g, int spot)
{
    const auto& s = Layout::helpSpots[spot];
    const Rectangle<float> area(0.0f, 0.0f, (float) s.bubbleImageWidth / 2.0f, (float) s.bubbleImageHeight / 2.0f);
    const auto panel = area.reduced(2.0f);
    Path p;
    p.addRoundedRectangle(panel, 8.0f);
    g.setColour(Colours::black.withAlpha(0.4f));
    g.fillRoundedRectangle(panel.translated(1.0f, 1.0f), 8.0f);
    g.setColour(Colour(0xf2141517));
    g.fillPath(p);
    g.setColour(Palette::brass);
    g.strokePath(p, PathStrokeType(1.0f));

    const auto text = String::fromUTF8(helpTexts[spot]);
    const auto title = text.upToFirstOccurrenceOf("\n", false, false);
    const auto body = text.fromFirstOccurrenceOf("\n", false, false);
    const auto inner = panel.reduced(9.0f, 7.0f);
    g.setFont(ArtworkFonts::heading(12.0f));
    g.setColour(Palette::brassLight);
    g.drawText(title, inner.withHeight(15.0f), Justification::centredLeft, true);
    g.setFont(ArtworkFonts::body(11.5f));
    g.setColour(Colour(0xffe0e0e0));
    g.drawFittedText(body, inner.withTrimmedTop(18.0f).toNearestInt(), Justification::topLeft, 40, 0.9f);
}
