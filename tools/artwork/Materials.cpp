/*
 * Paints the instrument's surfaces: procedural grain textures plus composite painters for panels,
 * plates, recesses, bezels, glows, screws and lettering, all lit from the top left. Texture values
 * come from value noise built on ArtworkRandom::lattice. They are rendered into ARGB overlay
 * images whose positive values lighten and negative values darken, and each image is kept in a
 * function-local cache that is never emptied. The composite painters layer calls in a fixed order:
 * shadow first, then the gradient body, then the clipped texture, then the bevel or rim. Each
 * later layer therefore sits on top of the earlier ones.
 */
#include "Materials.h"

#include "ArtworkFonts.h"
#include "ArtworkRandom.h"

#include <cmath>
#include <map>
#include <tuple>

using namespace juce;

namespace
{
// Smoothstep easing for t in [0, 1]. Its slope is zero at both ends, so neighbouring noise cells
// meet without a crease. For example, t = 0.5 gives 0.25 * 2 = 0.5, and t = 0.25 gives 0.0625 *
// 2.5 = 0.15625.
float smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

/** Value noise, smooth in both directions, in [-1, 1]. */
float noise2(uint64_t seed, float x, float y)
{
    // floor rather than a cast keeps negative coordinates in the right cell: x = -0.5 gives cell
    // -1 with fraction 0.5.
    const int ix = (int) std::floor(x), iy = (int) std::floor(y);
    const float fx = smooth(x - (float) ix), fy = smooth(y - (float) iy);
    const float a = ArtworkRandom::lattice(seed, ix, iy), b = ArtworkRandom::lattice(seed, ix + 1, iy);
    const float c = ArtworkRandom::lattice(seed, ix, iy + 1), d = ArtworkRandom::lattice(seed, ix + 1, iy + 1);
    // Bilinear blend of the four corner values, first along x on both rows, then between the rows
    // along y. The result cannot leave the range of the four lattice values.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

/** Noise smooth along x only: one independent streak pattern per row. */
float streak(uint64_t seed, float x, int row)
{
    const int ix = (int) std::floor(x);
    const float fx = smooth(x - (float) ix);
    // The row is used as the integer lattice y and is never interpolated, so neighbouring rows are
    // unrelated and read as separate streaks.
    const float a = ArtworkRandom::lattice(seed, ix, row), b = ArtworkRandom::lattice(seed, ix + 1, row);
    return a + (b - a) * fx;
}

// Returns a roughly [-1, 1] grain value for one pixel. u runs along the grain and v across it.
// When alongY is set the axes swap, so the grain follows y and each column gets its own streak
// row.
float textureValue(Materials::Texture kind, uint64_t seed, int x, int y, bool alongY)
{
    const float u = (float) (alongY ? y : x), v = (float) (alongY ? x : y);
    const int row = alongY ? x : y;
    switch (kind)
    {
        case Materials::Texture::brushed:
            // Long streaks (90 px period) plus fine ones (9 px) plus a slow two-dimensional drift.
            // The weights 0.55 + 0.25 + 0.2 add up to 1.
            return 0.55f * streak(seed, u / 90.0f, row) + 0.25f * streak(seed + 1, u / 9.0f, row)
                + 0.2f * noise2(seed + 2, u / 400.0f, v / 60.0f);
        case Materials::Texture::walnut:
        {
            const float warp =
                9.0f * noise2(seed, u / 260.0f, v / 90.0f) + 3.0f * noise2(seed + 1, u / 60.0f, v / 25.0f);
            // Rings are a sine across the grain whose phase is bent by the noise warp, so the ring
            // lines wander instead of running straight.
            const float ring = std::sin((v + warp) * 0.42f + 2.0f * noise2(seed + 3, u / 500.0f, v / 200.0f));
            // ring * |ring| keeps the sign but flattens values near zero, which sharpens the ring
            // peaks. The weights again add up to 1.
            return 0.55f * ring * std::abs(ring) + 0.3f * streak(seed + 2, u / 14.0f, row)
                + 0.15f * noise2(seed + 4, u / 120.0f, v / 30.0f);
        }
        case Materials::Texture::rosewood:
        {
            const float warp = 5.0f * noise2(seed, u / 200.0f, v / 40.0f);
            // A higher frequency (0.8 against 0.42) and a smaller warp give tighter, straighter
            // rings than walnut.
            const float ring = std::sin((v + warp) * 0.8f);
            return 0.4f * ring + 0.45f * streak(seed + 2, u / 10.0f, row)
                + 0.15f * noise2(seed + 4, u / 90.0f, v / 20.0f);
        }
    }
    // Only reached for a value outside the three enumerators; it yields a flat, transparent
    // texture.
    return 0.0f;
}

/** The texture's pixels: shared between paintings of the same size, kind and seed (the pages share theirs). */
Image textureImage(Materials::Texture kind, uint64_t seed, float strength, int w, int h)
{
    struct Key
    {
        int kind;
        uint64_t seed;
        float strength;
        int w, h;
        bool operator<(const Key& o) const
        {
            return std::tie(kind, seed, strength, w, h) < std::tie(o.kind, o.seed, o.strength, o.w, o.h);
        }
    };
    // Entries are added and never removed, so each distinct key keeps its pixels for the life of
    // the process. Strength is compared exactly as a float.
    static std::map<Key, Image> cache;
    const Key key { (int) kind, seed, strength, w, h };
    if (auto found = cache.find(key); found != cache.end())
        return found->second;

    // Wood grain turns to run along the longer side of a tall area. Brushed metal always streaks
    // horizontally.
    const bool alongY = kind != Materials::Texture::brushed && h > w;
    Image image(Image::ARGB, w, h, true, SoftwareImageType());
    {
        // The BitmapData scope closes before the image is cached, so the written pixels are
        // committed first.
        Image::BitmapData data(image, Image::BitmapData::writeOnly);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Example: strength 0.06 and a clamped value of 1 give alpha roundToInt(15.3) =
                // 15, in white. A value of -1 gives the same alpha in black, and 0 leaves the
                // pixel transparent.
                const float value = jlimit(-1.0f, 1.0f, textureValue(kind, seed, x, y, alongY)) * strength;
                const auto a = (uint8) roundToInt(std::abs(value) * 255.0f);
                // Colour equals alpha for positive values, which is fully white in the
                // premultiplied PixelARGB format.
                const uint8 c = value > 0.0f ? a : 0;
                *reinterpret_cast<PixelARGB*>(data.getPixelPointer(x, y)) = PixelARGB(a, c, c, c);
            }
    }
    cache.emplace(key, image);
    return image;
}
} // namespace

void Materials::texture(Graphics& g, Rectangle<float> area, Texture kind, uint64_t seed, float strength,
                        const Path* clip)
{
    // The image is sized in physical pixels so that each texel lands on one device pixel. The same
    // area at a different scale builds and caches a separate image.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int w = roundToInt(area.getWidth() * scale), h = roundToInt(area.getHeight() * scale);
    // Zero or negative sizes (an empty area, or a rounding result at a tiny scale) draw nothing.
    if (w <= 0 || h <= 0)
        return;
    // The saved state undoes the clip reduction on return, so the caller's clip is unchanged.
    Graphics::ScopedSaveState state(g);
    if (clip != nullptr)
        g.reduceClipRegion(*clip);
    g.drawImage(textureImage(kind, seed, strength, w, h), area, RectanglePlacement::stretchToFit);
}

// The shape is copied and shifted for each pass, so the caller's path is left untouched.
void Materials::dropShadow(Graphics& g, const Path& shape, float offset, float alpha)
{
    // Three widening strokes fake a soft edge without a blur pass.
    for (int i = 3; i >= 1; --i)
    {
        Path p(shape);
        p.applyTransform(AffineTransform::translation(offset, offset));
        // Each pass uses a quarter of alpha, so overlaps build up. The inside, filled three times,
        // is darkest, and the edge fades as fewer strokes reach it: widths 4.2, 2.8 and 1.4 px for
        // offset 2.
        g.setColour(Colours::black.withAlpha(alpha / 4.0f));
        g.strokePath(p, PathStrokeType((float) i * offset * 0.7f));
        g.fillPath(p);
    }
}

void Materials::bevel(Graphics& g, const Path& shape, float width, float strength)
{
    const auto b = shape.getBounds();
    Graphics::ScopedSaveState state(g);
    // With the clip set to the shape, a stroke centred on the outline at twice the width leaves
    // exactly width pixels inside.
    g.reduceClipRegion(shape);
    ColourGradient light(Colours::white.withAlpha(0.22f * strength), b.getX(), b.getY(),
                         Colours::black.withAlpha(0.45f * strength), b.getRight(), b.getBottom(), false);
    // A transparent stop in the middle confines the light and the shade to the two opposite
    // corners.
    light.addColour(0.5, Colours::transparentBlack);
    g.setGradientFill(light);
    g.strokePath(shape, PathStrokeType(width * 2.0f));
}

void Materials::graphitePanel(Graphics& g, Rectangle<float> r, float corner, uint64_t seed, bool shadow)
{
    Path p;
    p.addRoundedRectangle(r, corner);
    // The shadow comes first so that the panel body paints over its inner part.
    if (shadow)
        dropShadow(g, p);
    g.setGradientFill(ColourGradient(Palette::graphiteLight, r.getX(), r.getY(), Palette::graphiteDark,
                                     r.getX() + r.getWidth() * 0.3f, r.getBottom(), false));
    g.fillPath(p);
    // The clip path keeps the brushing inside the rounded corners.
    texture(g, r, Texture::brushed, seed, 0.035f, &p);
    bevel(g, p, 1.0f);
}

void Materials::aluminiumPlate(Graphics& g, Rectangle<float> r, float corner, uint64_t seed)
{
    Path p;
    p.addRoundedRectangle(r, corner);
    dropShadow(g, p);
    ColourGradient metal(Palette::aluminiumLight, r.getX(), r.getY(), Palette::aluminiumDark, r.getRight(),
                         r.getBottom(), false);
    metal.addColour(0.45, Palette::aluminiumLight.interpolatedWith(Palette::aluminiumDark, 0.35f));
    g.setGradientFill(metal);
    g.fillPath(p);
    texture(g, r, Texture::brushed, seed, 0.06f, &p);
    bevel(g, p, 1.0f, 1.4f);
}

void Materials::recess(Graphics& g, Rectangle<float> r, float corner)
{
    Path p;
    p.addRoundedRectangle(r, corner);
    g.setColour(Colour(0xff060607));
    g.fillPath(p);
    // Sunk in: the shadow falls on the upper left inside, the light catches the lower right rim.
    Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(p);
    ColourGradient rim(Colours::black.withAlpha(0.9f), r.getX(), r.getY(), Colours::white.withAlpha(0.16f),
                       r.getRight(), r.getBottom(), false);
    rim.addColour(0.5, Colours::transparentBlack);
    g.setGradientFill(rim);
    g.strokePath(p, PathStrokeType(2.0f));
}

void Materials::brassBezel(Graphics& g, Rectangle<float> r, float corner, float width)
{
    const auto outer = r.expanded(width);
    Path ring;
    ring.addRoundedRectangle(outer, corner + width);
    ring.addRoundedRectangle(r, corner);
    // Even-odd filling of the outer and inner rounded rectangles leaves only the ring between
    // them.
    ring.setUsingNonZeroWinding(false);
    Path outline;
    outline.addRoundedRectangle(outer, corner + width);
    // The shadow follows the whole outer outline, including the hole. displayWindow paints over
    // that part afterwards.
    dropShadow(g, outline, 1.5f, 0.5f);
    ColourGradient metal(Palette::brassLight, outer.getX(), outer.getY(), Palette::brass.darker(0.5f), outer.getRight(),
                         outer.getBottom(), false);
    metal.addColour(0.4, Palette::brass);
    g.setGradientFill(metal);
    g.fillPath(ring);
    g.setColour(Colours::black.withAlpha(0.5f));
    g.drawRoundedRectangle(r, corner, 0.5f);
}

void Materials::displayWindow(Graphics& g, Rectangle<float> r)
{
    // The bezel is drawn first, and the window fill that follows covers the bezel's shadow inside
    // the opening.
    brassBezel(g, r, 3.0f, 2.0f);
    Path p;
    p.addRoundedRectangle(r, 3.0f);
    g.setGradientFill(
        ColourGradient(Colour(0xff15171a), r.getX(), r.getY(), Palette::window, r.getX(), r.getBottom(), false));
    g.fillPath(p);
    // A faint glass reflection on the upper half.
    g.setGradientFill(ColourGradient(Colours::white.withAlpha(0.05f), r.getX(), r.getY(), Colours::transparentWhite,
                                     r.getX(), r.getCentreY(), false));
    g.fillRoundedRectangle(r.reduced(1.0f).withHeight(r.getHeight() * 0.45f), 2.0f);
}

void Materials::glow(Graphics& g, Point<float> centre, float radius, Colour colour, float alpha)
{
    // isRadial is true, so the second point only sets the radius. Alpha falls to 45 % at 35 % of
    // the radius and reaches zero at the edge.
    ColourGradient halo(colour.withAlpha(alpha), centre, colour.withAlpha(0.0f), centre.translated(radius, 0.0f), true);
    halo.addColour(0.35, colour.withAlpha(alpha * 0.45f));
    g.setGradientFill(halo);
    g.fillEllipse(Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre));
}

void Materials::screw(Graphics& g, Point<float> centre, float radius, float slotAngle)
{
    const auto r = Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre);
    g.setColour(Colours::black.withAlpha(0.5f));
    g.fillEllipse(r.translated(0.8f, 0.8f));
    g.setGradientFill(
        ColourGradient(Colour(0xffe0e2e4), r.getX(), r.getY(), Colour(0xff6c7075), r.getRight(), r.getBottom(), false));
    g.fillEllipse(r);
    Path slot;
    // The slot is built centred on the origin so that the rotation turns it about the screw's
    // centre before the translation moves it into place.
    slot.addRectangle(-radius * 0.8f, -radius * 0.14f, radius * 1.6f, radius * 0.28f);
    slot.applyTransform(AffineTransform::rotation(slotAngle).translated(centre));
    g.setColour(Colour(0xff2a2c2e));
    g.fillPath(slot);
}

void Materials::label(Graphics& g, const String& text, Rectangle<float> r, float height, bool isEngraved,
                      Justification justification)
{
    g.setFont(ArtworkFonts::label(height));
    if (isEngraved)
    {
        // The offset copy is drawn first. The main colour, set after it, is used by the final
        // drawText.
        g.setColour(Colours::white.withAlpha(0.55f));
        g.drawText(text, r.translated(0.0f, 0.5f), justification, false);
        g.setColour(Palette::engraved);
    }
    else
    {
        g.setColour(Colours::black.withAlpha(0.6f));
        g.drawText(text, r.translated(0.5f, 0.5f), justification, false);
        g.setColour(Palette::labelGrey);
    }
    g.drawText(text, r, justification, false);
}

void Materials::brassText(Graphics& g, const String& text, const Font& font, Rectangle<float> r,
                          Justification justification)
{
    g.setFont(font);
    g.setColour(Colours::black.withAlpha(0.6f));
    g.drawText(text, r.translated(1.0f, 1.0f), justification, false);
    GlyphArrangement glyphs;
    // Laid out on one line with a minimum scale of 1.0, so long text is not squeezed.
    glyphs.addFittedText(font, text, r.getX(), r.getY(), r.getWidth(), r.getHeight(), justification, 1, 1.0f);
    Path p;
    glyphs.createPath(p);
    // The gradient spans the glyphs' own bounds rather than r, so the brass shading fits the
    // letters at any box height.
    const auto b = p.getBounds();
    ColourGradient metal(Palette::brassLight, b.getX(), b.getY(), Palette::brass.darker(0.2f), b.getX(), b.getBottom(),
                         false);
    g.setGradientFill(metal);
    g.fillPath(p);
}
