#include "editor/lookandfeel/DefaultLookAndFeel.h"

#include "editor/lookandfeel/Zorvid_LookAndFeel_DocumentWindowButton.h"

#include <cmath>

DefaultLookAndFeel::DefaultLookAndFeel() : WindowLookAndFeel(juce::Colour(0xff303030))
{
}

DefaultLookAndFeel::~DefaultLookAndFeel()
{
    // Windows, dialogs and menus may outlive the editor: JUCE would swap in a fresh default
    // behind their backs. Unsetting it tells every window to rebuild with JUCE's own.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void DefaultLookAndFeel::makeProcessDefault()
{
    juce::LookAndFeel::setDefaultLookAndFeel(this);
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xf5101010));
    setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xff8a7138));
    setColour(juce::ComboBox::backgroundColourId, juce::Colour(0x00000000));
    setColour(juce::ComboBox::outlineColourId, juce::Colour(0x0fffffff));
}

void DefaultLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&)
{
    g.setColour(juce::Colour(0xff000000));
    g.fillRect(x, y, width, height);

    // A thumb place that is not finite, or too far off to be a pixel, cannot be drawn.
    const auto t = (float) (height - 5) * sliderPos / maxSliderPos + (float) y - 5.0f;
    if (! std::isfinite(t) || std::abs(t) > 1.0e9f)
        return;

    const auto top = (int) (t + 5.0f);
    g.setColour(juce::Colour(0xff3f003f));
    g.fillRect(x, top, width, height + 5 - top);
    g.setColour(juce::Colour(0xffff00ff));
    g.fillEllipse((float) x, t, 10.0f, 10.0f);
}

juce::Button* DefaultLookAndFeel::createTitleBarButton(const juce::String& name, juce::Colour colour,
                                                       const juce::Path& normalShape, const juce::Path& toggledShape)
{
    return new Zorvid_LookAndFeel_DocumentWindowButton(name, colour, normalShape, toggledShape);
}
