#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

/** Writes a component's look to "<name>.png" in the folder named by TAMSEL_SNAPSHOT_DIR, for a
    person to look at; does nothing when the variable is not set. */
inline void writeSnapshot(juce::Component& component, const juce::String& name)
{
    const char* folder = std::getenv("TAMSEL_SNAPSHOT_DIR");
    if (folder == nullptr || *folder == 0)
        return;
    const auto file = juce::File(folder).getChildFile(name + ".png");
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream(component.createComponentSnapshot(component.getLocalBounds()), out);
}
