/*
 * Loads the four typefaces from font file paths fixed at build time, and hands out fonts of a
 * requested height from them. load must succeed before any accessor is used: fontOf asserts that
 * the face's typeface is set. The accessors pick faces by their position in the table.
 */
#include "ArtworkFonts.h"

namespace
{
struct Face
{
    const char* path;
    juce::Typeface::Ptr typeface;
};

Face faces[] = { { TAMSEL_FONT_SANS_CONDENSED_BOLD, {} },
                 { TAMSEL_FONT_SANS_BOLD, {} },
                 { TAMSEL_FONT_SERIF_BOLD, {} },
                 { TAMSEL_FONT_SANS, {} } };

juce::Font fontOf(int index, float height)
{
    jassert(faces[index].typeface != nullptr);
    return juce::Font(faces[index].typeface).withHeight(height);
}
} // namespace

juce::String ArtworkFonts::load()
{
    for (auto& face : faces)
    {
        const juce::File file(face.path);
        juce::MemoryBlock data;
        // An empty file counts as unreadable. load stops at the first face that fails and leaves
        // the later faces unloaded, and returns an empty string only when all four load.
        if (! file.loadFileAsData(data) || data.getSize() == 0)
            return "cannot read the font " + file.getFullPathName()
                + " (install fonts-dejavu-core and fonts-dejavu-extra, e.g. with tools/setup.sh, then configure again)";
        face.typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
        if (face.typeface == nullptr || face.typeface->getName().isEmpty())
            return "not a usable TrueType font: " + file.getFullPathName();
    }
    return {};
}

juce::Font ArtworkFonts::label(float height)
{
    return fontOf(0, height);
}
juce::Font ArtworkFonts::heading(float height)
{
    return fontOf(1, height);
}
juce::Font ArtworkFonts::wordmark(float height)
{
    return fontOf(2, height);
}
juce::Font ArtworkFonts::body(float height)
{
    return fontOf(3, height);
}
