/*
 * Paints windows, title bars and text buttons in a dark style, with the constructor's colour
 * filling both the window and its title bar. Title-bar buttons are built as unit-square shapes and
 * passed to the subclass's createTitleBarButton, which chooses the button class.
 */
#include "editor/lookandfeel/WindowLookAndFeel.h"

WindowLookAndFeel::WindowLookAndFeel(juce::Colour background) : windowBackground(background)
{
    // These colours apply to every component on this look-and-feel that sets no colour of its own.
    setColour(juce::ResizableWindow::backgroundColourId, juce::Colour(0xf0303030));
    setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xa0a0a0a0));
    // buttonColour already holds its value here, because in-class initialisers run before the
    // constructor body.
    setColour(juce::TextButton::buttonColourId, buttonColour);
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xf0303030));
    setColour(juce::ComboBox::backgroundColourId, juce::Colour(0x00000000));
    setColour(juce::ComboBox::outlineColourId, juce::Colour(0xa0a0a0a0));
    setColour(juce::ListBox::backgroundColourId, juce::Colour(0xff404040));
}

// The background colour and hover state are ignored, and pressed wins over disabled, so a pressed
// disabled button is dark grey.
void WindowLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                             bool shouldDrawButtonAsDown)
{
    // isEnabled() is false when any parent is disabled too.
    auto fill = shouldDrawButtonAsDown ? juce::Colour(0xff404040)
        : ! button.isEnabled()         ? buttonColour
                                       : juce::Colour(0xff505050);
    g.setColour(fill);
    g.fillRoundedRectangle(button.getLocalBounds().toFloat(), 5.0f);
}

juce::Font WindowLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return juce::Font(15.0f);
}

void WindowLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Going through getTextButtonFont keeps any override of that method in effect.
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.setColour(button.isEnabled() ? juce::Colour(0xffffffff) : disabledTextColour);
    // Text takes at most two lines, and JUCE squeezes or truncates anything longer.
    g.drawFittedText(button.getButtonText(), 0, 0, button.getWidth(), button.getHeight(), juce::Justification::centred,
                     2);
}

juce::Font WindowLookAndFeel::getLabelFont(juce::Label& label)
{
    // Keeps each label's typeface and style and changes only its height.
    return label.getFont().withHeight(12.0f);
}

void WindowLookAndFeel::fillResizableWindowBackground(juce::Graphics& g, int, int, const juce::BorderSize<int>&,
                                                      juce::ResizableWindow&)
{
    g.fillAll(windowBackground);
}

void WindowLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                   int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                   bool drawTitleTextOnLeft)
{
    if (w * h == 0)
        return;

    g.fillAll(windowBackground);

    // Title text is 65% of the bar height, so a 30-pixel bar gets 19.5.
    juce::Font font((float) h * 0.65f, juce::Font::plain);
    g.setFont(font);

    auto textW = font.getStringWidth(window.getName());
    auto iconW = 0;
    auto iconH = 0;
    if (icon != nullptr && icon->getHeight() > 0)
    {
        iconH = static_cast<int>(font.getHeight());
        // The icon keeps its aspect ratio at the font height, plus a 4-pixel gap: a 64x32 icon at
        // height 19 gives 38 + 4 = 42.
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }

    textW = juce::jmin(titleSpaceW, textW + iconW);
    // The text is centred over the whole bar but never starts left of the title space, then is
    // pulled back from the space's right edge: width 150 in a 400-pixel bar with space 60 to 260
    // moves from 125 to 110.
    auto textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax(titleSpaceX, (w - textW) / 2);
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (iconW > 0)
    {
        g.setOpacity(window.isActiveWindow() ? 1.0f : 0.6f);
        g.drawImageWithin(*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        textX += iconW;
        textW -= iconW;
    }

    // A text colour set on the window or on this look-and-feel wins over the colour scheme's
    // default.
    if (window.isColourSpecified(juce::DocumentWindow::textColourId)
        || isColourSpecified(juce::DocumentWindow::textColourId))
        g.setColour(window.findColour(juce::DocumentWindow::textColourId));
    else
        g.setColour(getCurrentColourScheme().getUIColour(ColourScheme::defaultText));

    g.drawText(window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}

juce::Button* WindowLookAndFeel::createDocumentWindowButton(int buttonType)
{
    // Shapes use a unit square, and the button scales them to fit.
    const juce::Colour colour(0xa0a0a0a0);
    const auto thickness = 0.15f;
    juce::Path shape;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        return createTitleBarButton("close", colour, shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return createTitleBarButton("minimise", colour, shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        shape.addLineSegment({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        shape.addLineSegment({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        juce::Path fullscreenShape;
        // The toggled maximise shape is laid out in 0 to 100 units, then becomes the outline of a
        // 30-unit stroke, so filling it draws thick lines.
        fullscreenShape.startNewSubPath(45.0f, 100.0f);
        fullscreenShape.lineTo(0.0f, 100.0f);
        fullscreenShape.lineTo(0.0f, 0.0f);
        fullscreenShape.lineTo(100.0f, 0.0f);
        fullscreenShape.lineTo(100.0f, 45.0f);
        fullscreenShape.addRectangle(45.0f, 45.0f, 100.0f, 100.0f);
        juce::PathStrokeType(30.0f).createStrokedPath(fullscreenShape, fullscreenShape);
        return createTitleBarButton("maximise", colour, shape, fullscreenShape);
    }

    return nullptr;
}
