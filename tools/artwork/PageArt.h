#pragma once

#include <juce_graphics/juce_graphics.h>

// The full-window pages and the headstock shown on the controller page, in editor pixels.
namespace PageArt
{
enum class DownloadPage
{
    offer,
    progress,
    failed
};

void midiPage(juce::Graphics& g);
void downloadPage(juce::Graphics& g, DownloadPage page);
void updateNotice(juce::Graphics& g);
/** One painter for both consent images: only the lit radio button differs. */
void consentPage(juce::Graphics& g, bool fullChosen);
} // namespace PageArt
