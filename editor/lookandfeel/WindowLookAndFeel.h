#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Buttons, labels, window backgrounds and title bars in the application's dark style. The
    windows of the editor and of the Audio/MIDI dialog differ only in their background colour
    and in the kind of title-bar button they make. */
class WindowLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** windowBackground fills windows, their title bars and the title-bar buttons. */
    explicit WindowLookAndFeel(juce::Colour windowBackground);

    const juce::Colour disabledTextColour { 0xff4d4d4d };
    const juce::Colour buttonColour { 0xffe4e4e4 };

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                        bool shouldDrawButtonAsDown) override;
    juce::Font getLabelFont(juce::Label& label) override;
    void fillResizableWindowBackground(juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border,
                                       juce::ResizableWindow& window) override;
    void drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX,
                                    int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    /** Close (4), minimise (1) and maximise (2) buttons; nullptr for any other type. */
    juce::Button* createDocumentWindowButton(int buttonType) override;

    juce::Colour getWindowBackground() const { return windowBackground; }

protected:
    /** Makes this look-and-feel's own kind of title-bar button; the window takes ownership. */
    virtual juce::Button* createTitleBarButton(const juce::String& name, juce::Colour colour,
                                               const juce::Path& normalShape, const juce::Path& toggledShape) = 0;

private:
    const juce::Colour windowBackground;
};
