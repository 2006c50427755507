#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The instrument's materials and the light on them (from the top left), shared by every
// painter so that the background, the pages and the lit parts look like one object.
namespace Materials
{
namespace Palette
{
const juce::Colour graphiteDark { 0xff1e1f22 };
const juce::Colour graphite { 0xff25262a };
const juce::Colour graphiteLight { 0xff2b2c30 };
const juce::Colour walnutDark { 0xff4a2c1a };
const juce::Colour walnutLight { 0xff6b412a };
const juce::Colour rosewood { 0xff2a1a12 };
const juce::Colour nickel { 0xffc0c4c8 };
const juce::Colour aluminiumDark { 0xffb9bcc0 };
const juce::Colour aluminiumLight { 0xffd7d9dc };
const juce::Colour brass { 0xff8a7138 };
const juce::Colour brassLight { 0xffc9a45c };
const juce::Colour orange { 0xffff7a1a };
const juce::Colour cyan { 0xff33c7ff };
const juce::Colour labelGrey { 0xffc8c8c8 };
const juce::Colour engraved { 0xff1a1a1a };
const juce::Colour window { 0xff0c0d0e };
const juce::Colour helpYellow { 0xffffd21f };
} // namespace Palette

enum class Texture
{
    brushed, // fine horizontal streaks (graphite, aluminium)
    walnut,  // long grain with soft rings
    rosewood // dark, tight grain
};

/** Overlays a texture of the given strength (0 to 1 of full contrast) inside the area, clipped to the path when given.
 */
void texture(juce::Graphics& g, juce::Rectangle<float> area, Texture kind, uint64_t seed, float strength,
             const juce::Path* clip = nullptr);

/** A soft shadow of the shape, offset down and right. */
void dropShadow(juce::Graphics& g, const juce::Path& shape, float offset = 2.0f, float alpha = 0.55f);

/** Light upper-left edge, dark lower-right edge along the inside of the shape. */
void bevel(juce::Graphics& g, const juce::Path& shape, float width, float strength = 1.0f);

/** A graphite panel: gradient, brushing, bevel and shadow. */
void graphitePanel(juce::Graphics& g, juce::Rectangle<float> r, float corner, uint64_t seed, bool shadow = true);
/** A brushed aluminium plate. */
void aluminiumPlate(juce::Graphics& g, juce::Rectangle<float> r, float corner, uint64_t seed);
/** A black slot sunk into the panel. */
void recess(juce::Graphics& g, juce::Rectangle<float> r, float corner);
/** A brass frame of the given width around (outside) the rectangle. */
void brassBezel(juce::Graphics& g, juce::Rectangle<float> r, float corner, float width);
/** A dark display window with a brass bezel. */
void displayWindow(juce::Graphics& g, juce::Rectangle<float> r);
/** A radial glow of the colour, strongest at the centre. */
void glow(juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float alpha);
/** A small slotted screw head. */
void screw(juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);

/** Text in capitals, light grey on dark panels or engraved (dark with a light lower edge) on metal. */
void label(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r, float height, bool engraved,
           juce::Justification justification = juce::Justification::centred);
/** A heading or wordmark in brass with a subtle highlight. */
void brassText(juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> r,
               juce::Justification justification = juce::Justification::centred);
} // namespace Materials
