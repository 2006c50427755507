/*
 * Builds one review image that shows every artwork image under its caption. make works in two
 * passes. First it asks layoutTile for each spec's drawn size and packs the tiles left to right on
 * shelves across a sheet of fixed width. Then it sizes the sheet to the last shelf, paints a
 * checkerboard and draws each caption and image at its packed position. specs and images are read
 * by the same index, so images needs an entry for every spec.
 */
#include "ContactSheet.h"

#include "ArtworkFonts.h"

using namespace juce;

namespace
{
constexpr int sheetWidth = 2600;
constexpr int margin = 16;
constexpr int captionHeight = 22;

// Drawn size of one entry without its caption; index points back into both specs and images.
struct Tile
{
    int index;
    int width, height; // drawn size
    int columns;       // frames per grid row (1 for single images)
    // Only single images use scale; strips are always drawn at full size.
    float scale;
};

Tile layoutTile(int index, const ArtworkImage& spec)
{
    Tile t { index, 0, 0, 1, 1.0f };
    if (spec.frames > 1)
    {
        // Fits as many frames as a row of about 1200 pixels holds, with 4-pixel gaps, clamped to
        // between 1 and the frame count. For example, 60-wide frames give 1200 / 64 = 18 columns,
        // so 101 frames need (101 + 17) / 18 = 6 rows and 1152 pixels.
        t.columns = jmax(1, jmin(spec.frames, 1200 / (spec.width + 4)));
        const int rows = (spec.frames + t.columns - 1) / t.columns;
        t.width = t.columns * (spec.width + 4);
        t.height = rows * (spec.frameHeight + 4);
    }
    else
    {
        // A single image wider than 1300 is drawn at half size, so a 2000-wide image takes 1000
        // pixels.
        t.scale = spec.width > 1300 ? 0.5f : 1.0f;
        t.width = roundToInt((float) spec.width * t.scale);
        t.height = roundToInt((float) spec.frameHeight * t.scale);
    }
    return t;
}
} // namespace

Image ContactSheet::make(const std::vector<ArtworkImage>& specs, const std::vector<Image>& images)
{
    // Shelf packing: tiles left to right, a new shelf when the row is full.
    struct Placed
    {
        Tile tile;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = margin, y = margin, shelfHeight = 0;
    for (int i = 0; i < (int) specs.size(); ++i)
    {
        const auto tile = layoutTile(i, specs[(size_t) i]);
        // Each slot is at least 200 wide so the caption has room, and its height includes the
        // caption bar.
        const int w = jmax(tile.width, 200), h = tile.height + captionHeight;
        // Starts a new shelf when the tile would cross the right margin. The x > margin test keeps
        // a tile that is too wide on its own shelf, so no shelf is ever left empty.
        if (x + w > sheetWidth - margin && x > margin)
        {
            x = margin;
            y += shelfHeight + margin;
            shelfHeight = 0;
        }
        placed.push_back({ tile, x, y });
        x += w + margin;
        shelfHeight = jmax(shelfHeight, h);
    }

    // The height is known only after packing. With no specs it is 2 * margin, which is 32.
    Image sheet(Image::ARGB, sheetWidth, y + shelfHeight + margin, true, SoftwareImageType());
    Graphics g(sheet);
    // A checkerboard shows which parts of an image are transparent.
    for (int cy = 0; cy < sheet.getHeight(); cy += 16)
        for (int cx = 0; cx < sheetWidth; cx += 16)
        {
            // The parity of (cx + cy) / 16 alternates the two greys from one 16-pixel cell to the
            // next.
            g.setColour(((cx + cy) / 16) % 2 == 0 ? Colour(0xff5a5a5a) : Colour(0xff6a6a6a));
            g.fillRect(cx, cy, 16, 16);
        }
    for (const auto& p : placed)
    {
        const auto& spec = specs[(size_t) p.tile.index];
        const auto& image = images[(size_t) p.tile.index];
        g.setColour(Colour(0xff101010));
        g.fillRect(p.x, p.y, jmax(p.tile.width, 200), captionHeight - 2);
        g.setColour(Colours::white);
        g.setFont(ArtworkFonts::body(14.0f));
        String caption = String(spec.fileName) + "  " + String(spec.width) + " x " + String(spec.height());
        if (spec.frames > 1)
            caption << "  (" << spec.frames << " frames)";
        g.drawText(caption, p.x + 4, p.y, jmax(p.tile.width, 200) - 8, captionHeight - 2, Justification::centredLeft,
                   true);
        const int top = p.y + captionHeight;
        if (spec.frames > 1)
        {
            for (int k = 0; k < spec.frames; ++k)
            {
                // Frame k goes to column k % columns and row k / columns. Its source is the k-th
                // band of frameHeight rows in the strip. With 18 columns, frame 20 lands in column
                // 2 of row 1.
                const int fx = p.x + (k % p.tile.columns) * (spec.width + 4);
                const int fy = top + (k / p.tile.columns) * (spec.frameHeight + 4);
                g.drawImage(image, fx, fy, spec.width, spec.frameHeight, 0, k * spec.frameHeight, spec.width,
                            spec.frameHeight);
            }
        }
        else
            g.drawImage(image, Rectangle<float>((float) p.x, (float) top, (float) p.tile.width, (float) p.tile.height));
    }
    return sheet;
}
