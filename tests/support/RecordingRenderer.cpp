/*
 * Records each image and glyph draw and forwards every call to JUCE's software renderer, so the
 * picture is still painted. setFill keeps the latest colour, so each glyph is stored with the
 * colour and font height in force when it is drawn.
 */
#include "tests/support/RecordingRenderer.h"
#include "tests/support/Snapshot.h"

namespace laf_test
{
juce::Rectangle<float> RecordingRenderer::ImageDraw::destination() const
{
    return image.getBounds().toFloat().transformedBy(transform);
}

std::optional<juce::Rectangle<int>> RecordingRenderer::ImageDraw::areaIn(const juce::Image& source) const
{
    if (! source.isValid() || ! image.isValid())
        return std::nullopt;

    const juce::Image::BitmapData whole(source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData part(image, juce::Image::BitmapData::readOnly);
    // A sub-image shares its parent's pixels, so the byte distance between the two data pointers
    // locates it. For example, lineStride 400, pixelStride 4 and offset 824 give y 2 and x 6.
    const auto offset = part.data - whole.data;
    if (offset < 0 || offset >= (juce::int64) whole.lineStride * whole.height)
        return std::nullopt;

    const auto y = (int) (offset / whole.lineStride);
    const auto x = (int) (offset % whole.lineStride) / whole.pixelStride;
    return juce::Rectangle<int>(x, y, image.getWidth(), image.getHeight());
}

bool RecordingRenderer::GlyphDraw::operator==(const GlyphDraw& other) const
{
    return glyph == other.glyph && transform == other.transform && fontHeight == other.fontHeight
        && colour == other.colour;
}

void RecordingRenderer::setFill(const juce::FillType& fill)
{
    // Saved before forwarding, so later glyphs record this fill's colour.
    colour = fill.colour;
    LowLevelGraphicsSoftwareRenderer::setFill(fill);
}

void RecordingRenderer::drawImage(const juce::Image& image, const juce::AffineTransform& transform)
{
    images.push_back({ image, transform });
    LowLevelGraphicsSoftwareRenderer::drawImage(image, transform);
}

void RecordingRenderer::drawGlyph(int glyphNumber, const juce::AffineTransform& transform)
{
    glyphs.push_back({ glyphNumber, transform, getFont().getHeight(), colour });
    LowLevelGraphicsSoftwareRenderer::drawGlyph(glyphNumber, transform);
}

Recording record(juce::Component& component)
{
    // Painting with children included records nested components' draws as well.
    return recordDrawing(component.getWidth(), component.getHeight(),
                         [&](juce::Graphics& g) { component.paintEntireComponent(g, true); });
}

void writeSnapshot(juce::Component& component, const juce::String& name, float scale)
{
    test_snapshot::writeComponent(component, juce::File(TAMSEL_TEST_BINARY_DIR).getChildFile("laf-snapshots"), name,
                                  scale);
}
} // namespace laf_test
