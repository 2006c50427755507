#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace test_snapshot
{
/** Writes the image to the file as PNG, replacing whatever was there; false when it could not. */
inline bool writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(image, out);
}

/** Writes the component's look, children included and enlarged by scale, to <folder>/<name>.png
    for a person to look at; returns the file. */
inline juce::File writeComponent(juce::Component& component, const juce::File& folder, const juce::String& name,
                                 float scale = 1.0f)
{
    folder.createDirectory();
    const auto file = folder.getChildFile(name + ".png");
    writePng(component.createComponentSnapshot(component.getLocalBounds(), true, scale), file);
    return file;
}

/** Writes the component's look to <name>.png in the folder named by TAMSEL_SNAPSHOT_DIR; does
    nothing when the variable is not set. */
inline void writeWhenAsked(juce::Component& component, const juce::String& name)
{
    const char* folder = std::getenv("TAMSEL_SNAPSHOT_DIR");
    if (folder != nullptr && *folder != 0)
        writeComponent(component, juce::File(folder), name);
}
} // namespace test_snapshot
