#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace laf_test
{
/** JUCE's software renderer, noting every image and glyph it is asked to draw, so a test can
    read back which frame of which strip went where. */
class RecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct ImageDraw
    {
        juce::Image image; // the drawn area; shares its pixels with the image it was cut from
        juce::AffineTransform transform;

        /** Where the image lands, in the painted component's coordinates. */
        juce::Rectangle<float> destination() const;
        /** The drawn area's place in source, or nothing when it was not cut from source. */
        std::optional<juce::Rectangle<int>> areaIn(const juce::Image& source) const;
    };

    struct GlyphDraw
    {
        int glyph;
        juce::AffineTransform transform;
        float fontHeight;
        juce::Colour colour;

        bool operator==(const GlyphDraw& other) const;
    };

    explicit RecordingRenderer(const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer(target) {}

    void setFill(const juce::FillType& fill) override;
    void drawImage(const juce::Image& image, const juce::AffineTransform& transform) override;
    void drawGlyph(int glyphNumber, const juce::AffineTransform& transform) override;

    std::vector<ImageDraw> images;
    std::vector<GlyphDraw> glyphs;

private:
    juce::Colour colour;
};

/** What painting a component drew, and the picture it made. */
struct Recording
{
    juce::Image picture;
    std::vector<RecordingRenderer::ImageDraw> images;
    std::vector<RecordingRenderer::GlyphDraw> glyphs;
};

/** Paints the component and its children into an image of its size. */
Recording record(juce::Component& component);

/** Records painting whatever draw does with a context on an image of the given size. */
template <typename Draw>
Recording recordDrawing(int width, int height, Draw&& draw)
{
    Recording result { juce::Image(juce::Image::ARGB, juce::jmax(1, width), juce::jmax(1, height), true), {}, {} };
    {
        RecordingRenderer renderer(result.picture);
        juce::Graphics g(renderer);
        draw(g);
        result.images = renderer.images;
        result.glyphs = renderer.glyphs;
    }
    return result;
}

/** Writes the component's snapshot as PNG under the test output folder (build/laf-snapshots),
    for looking at by eye. */
void writeSnapshot(juce::Component& component, const juce::String& name, float scale = 4.0f);
} // namespace laf_test
