// The editor's process-wide look-and-feel: the colours it adds as the default, its plain slider,
// and what happens to windows when it goes away. Window and button drawing is shared with the
// settings dialog and tested with it.
#include "editor/lookandfeel/DefaultLookAndFeel.h"
#include "editor/lookandfeel/Zorvid_LookAndFeel_DocumentWindowButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
bool isZorvidButton(juce::Component* button)
{
    return dynamic_cast<Zorvid_LookAndFeel_DocumentWindowButton*>(button) != nullptr;
}

/** Puts JUCE's default look-and-feel back, whatever a test left. */
struct ScopedDefaultLookAndFeel
{
    ~ScopedDefaultLookAndFeel() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }
};
} // namespace

TEST(DefaultLookAndFeel, AsProcessDefaultMenusAndComboBoxesTakeTheEditorsColours)
{
    ScopedDefaultLookAndFeel restore;
    DefaultLookAndFeel laf;
    laf.makeProcessDefault();
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &laf);

    const struct
    {
        int id;
        juce::uint32 argb;
    } colours[] = {
        { juce::PopupMenu::backgroundColourId, 0xf5101010 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff8a7138 },
        { juce::ComboBox::backgroundColourId, 0x00000000 },
        { juce::ComboBox::outlineColourId, 0x0fffffff },
        { juce::ResizableWindow::backgroundColourId, 0xf0303030 }, // untouched
        { juce::ListBox::backgroundColourId, 0xff404040 },         // untouched
    };
    for (const auto& c : colours)
        EXPECT_EQ(laf.findColour(c.id).getARGB(), c.argb) << std::hex << c.id;

    juce::ComboBox box;
    EXPECT_EQ(box.findColour(juce::ComboBox::outlineColourId).getARGB(), 0x0fffffffu) << "a plain component uses it";
}

TEST(DefaultLookAndFeel, PlainSliderBar)
{
    DefaultLookAndFeel laf;
    juce::Slider slider(juce::Slider::LinearVertical, juce::Slider::NoTextBox);

    const auto draw = [&](float sliderPos, float maxSliderPos)
    {
        juce::Image image(juce::Image::ARGB, 20, 60, true);
        juce::Graphics g(image);
        laf.drawLinearSlider(g, 0, 10, 20, 40, sliderPos, 0.0f, maxSliderPos, juce::Slider::LinearVertical, slider);
        return image;
    };

    // t = (40 - 5) * 20 / 35 + 10 - 5 = 25: fill from row 30 down, ball from row 25.
    const auto normal = draw(20.0f, 35.0f);
    EXPECT_EQ(normal.getPixelAt(15, 12).getARGB(), 0xff000000u) << "background";
    EXPECT_EQ(normal.getPixelAt(15, 40).getARGB(), 0xff3f003fu) << "below the thumb";
    EXPECT_EQ(normal.getPixelAt(5, 30).getARGB(), 0xffff00ffu) << "the thumb";

    // No place for the thumb: the background only, and no undefined conversion.
    for (const float sliderPos : { 20.0f, 0.0f })
    {
        const auto image = draw(sliderPos, 0.0f);
        for (int row = 10; row < 50; ++row)
            ASSERT_EQ(image.getPixelAt(5, row).getARGB(), 0xff000000u) << "row " << row << " at " << sliderPos;
        EXPECT_EQ(image.getPixelAt(5, 55).getAlpha(), 0) << "nothing below the track";
    }
}

TEST(DefaultLookAndFeel, DestroyedWhileDefaultWindowsRebuildWithJucesOwn)
{
    ScopedDefaultLookAndFeel restore;
    juce::DocumentWindow window("Tamsel", juce::Colours::black, juce::DocumentWindow::allButtons, true);
    window.setBounds(20, 20, 300, 200);
    window.setVisible(true);

    auto laf = std::make_unique<DefaultLookAndFeel>();
    laf->makeProcessDefault();
    ASSERT_TRUE(isZorvidButton(window.getCloseButton())) << "the window rebuilt its buttons with the new default";

    const auto* destroyed = laf.get();
    laf.reset();

    EXPECT_NE(&juce::LookAndFeel::getDefaultLookAndFeel(), destroyed);
    EXPECT_EQ(&window.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    ASSERT_NE(window.getCloseButton(), nullptr);
    EXPECT_FALSE(isZorvidButton(window.getCloseButton())) << "the window was told and rebuilt its buttons";

    // Painting the window and its title bar now touches only live objects.
    window.repaint();
    const auto snapshot = window.createComponentSnapshot(window.getLocalBounds());
    EXPECT_TRUE(snapshot.isValid());
}
