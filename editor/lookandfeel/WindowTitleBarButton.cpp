/*
 * Paints a title-bar button as a background with the normal or toggled shape scaled into a centred
 * square; hovering swaps the two colours.
 */
#include "editor/lookandfeel/WindowTitleBarButton.h"

WindowTitleBarButton::WindowTitleBarButton(const juce::String& name, juce::Colour c, const juce::Path& normal,
                                           const juce::Path& toggled, juce::Colour background)
    : juce::Button(name), colour(c), normalShape(normal), toggledShape(toggled), windowBackground(background)
{
}

void WindowTitleBarButton::paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                       bool shouldDrawButtonAsDown)
{
    auto background = juce::Colours::grey;
    // The background stays grey unless the button sits in a resizable window whose look-and-feel
    // derives from the version-4 one.
    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        if (dynamic_cast<juce::LookAndFeel_V4*>(&window->getLookAndFeel()) != nullptr)
            background = windowBackground;

    g.fillAll(background);
    g.setColour((! isEnabled() || shouldDrawButtonAsDown) ? colour.withAlpha(0.6f) : colour);

    // On hover the whole button is filled in the shape colour and the shape is drawn in the
    // background colour.
    if (shouldDrawButtonAsHighlighted)
    {
        g.fillAll();
        g.setColour(background);
    }

    const auto& shape = getToggleState() ? toggledShape : normalShape;
    // The shape goes in a height-sized square centred in the bounds and inset by 30% of the height
    // on each side, so a height of 24 leaves a 9.6-pixel square.
    const auto area = juce::Justification(juce::Justification::centred)
                          .appliedToRectangle(juce::Rectangle<int>(getHeight(), getHeight()), getLocalBounds())
                          .toFloat()
                          .reduced((float) getHeight() * 0.3f);
    g.fillPath(shape, shape.getTransformToScaleToFit(area, true));
}
