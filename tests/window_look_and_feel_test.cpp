/*
 * Runs one parameterised GoogleTest suite against two look-and-feel classes, the dialog one and
 * the editor one. A fresh instance of each comes from a factory in the variants table. Each
 * variant also gives its expected window background and a check that recognises its own title-bar
 * button class. The tests draw into transparent ARGB images and read pixels back to check colours,
 * fonts, window and title-bar fills, and button creation. The button test attaches the
 * look-and-feel to a window and detaches it again within each iteration.
 */
#include "editor/lookandfeel/DefaultLookAndFeel.h"
#include "editor/lookandfeel/Zorvid_LookAndFeel_DocumentWindowButton.h"
#include "standalone/DialogLookAndFeel.h"
#include "standalone/ZorvidDialog_LookAndFeel_DocumentWindowButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// One row per look-and-feel. The name labels the test and failure output, and the background is
// the ARGB value expected on painted window areas.
struct Variant
{
    const char* name;
    std::function<std::unique_ptr<WindowLookAndFeel>()> make;
    juce::uint32 background;
    // Uses a dynamic_cast to tell whether a created title-bar button is this variant's own button
    // class.
    std::function<bool(juce::Button*)> isOwnKind;
};

const Variant variants[] = {
    { "dialog", [] { return std::make_unique<DialogLookAndFeel>(); }, 0xff202020,
      [](juce::Button* b) { return dynamic_cast<ZorvidDialog_LookAndFeel_DocumentWindowButton*>(b) != nullptr; } },
    { "editor", [] { return std::make_unique<DefaultLookAndFeel>(); }, 0xff303030,
      [](juce::Button* b) { return dynamic_cast<Zorvid_LookAndFeel_DocumentWindowButton*>(b) != nullptr; } },
};

// Lets GoogleTest print a Variant by its name rather than dumping its bytes in messages.
void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.name;
}

juce::Image blank(int w, int h)
{
    // Passing true clears the image, so every pixel the look-and-feel leaves untouched reads back
    // as ARGB 0.
    return juce::Image(juce::Image::ARGB, w, h, true);
}

// The window drawing both look-and-feels share, for each background.
class WindowLookAndFeelTest : public ::testing::TestWithParam<Variant>
{
protected:
    // Each test gets its own fixture instance, so every test starts from a newly made
    // look-and-feel of the current variant.
    std::unique_ptr<WindowLookAndFeel> laf = GetParam().make();
    juce::Colour background { GetParam().background };
};

TEST_P(WindowLookAndFeelTest, ColourTableAndMembers)
{
    // Both variants must report these same colour ids, even though the background they actually
    // paint differs per variant.
    const struct
    {
        int id;
        juce::uint32 argb;
    } table[] = {
        { juce::ResizableWindow::backgroundColourId, 0xf0303030 }, { juce::TextButton::buttonOnColourId, 0xa0a0a0a0 },
        { juce::TextButton::buttonColourId, 0xffe4e4e4 },          { juce::PopupMenu::backgroundColourId, 0xf0303030 },
        { juce::ComboBox::backgroundColourId, 0x00000000 },        { juce::ComboBox::outlineColourId, 0xa0a0a0a0 },
        { juce::ListBox::backgroundColourId, 0xff404040 },
    };
    for (const auto& entry : table)
        EXPECT_EQ(laf->findColour(entry.id).getARGB(), entry.argb) << std::hex << entry.id;
    EXPECT_EQ(laf->disabledTextColour.getARGB(), 0xff4d4d4du);
    EXPECT_EQ(laf->buttonColour.getARGB(), 0xffe4e4e4u);
}

TEST_P(WindowLookAndFeelTest, ButtonFillAndTextColour)
{
    // Down wins over disabled; a disabled parent disables the button; the passed colour is ignored.
    const struct
    {
        bool parentEnabled;
        bool down;
        juce::uint32 fill;
        juce::uint32 text;
        const char* why;
    } cases[] = {
        { true, false, 0xff505050, 0xffffffff, "enabled" },
        { true, true, 0xff404040, 0xffffffff, "down" },
        { false, false, 0xffe4e4e4, 0xff4d4d4d, "parent disabled" },
        { false, true, 0xff404040, 0xff4d4d4d, "down while disabled" },
    };
    // A fresh parent and button per case keeps the enabled state from leaking between cases;
    // disabling the parent makes the button report itself disabled.
    for (const auto& c : cases)
    {
        juce::Component parent;
        juce::TextButton button("W");
        parent.addAndMakeVisible(button);
        parent.setEnabled(c.parentEnabled);
        button.setBounds(0, 0, 60, 30);

        auto image = blank(60, 30);
        {
            juce::Graphics g(image);
            laf->drawButtonBackground(g, button, juce::Colours::red, true, c.down);
        }
        // The sample sits mid-width near the top edge, inside the shape, while the corner pixel
        // must stay clear because the fill is rounded.
        EXPECT_EQ(image.getPixelAt(30, 2).getARGB(), c.fill) << c.why;
        EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0) << c.why << ": corners are rounded";

        auto text = blank(60, 30);
        {
            juce::Graphics g(text);
            laf->drawButtonText(g, button, false, c.down);
        }
        // Only fully opaque pixels are compared, which skips antialiased glyph edges; the loop
        // keeps going after a mismatch and stops at the first pixel with the expected text colour.
        bool found = false;
        for (int y = 0; y < 30 && ! found; ++y)
            for (int x = 0; x < 60 && ! found; ++x)
                if (text.getPixelAt(x, y).getAlpha() == 255)
                    found = (text.getPixelAt(x, y).getARGB() == c.text);
        EXPECT_TRUE(found) << c.why;
    }
}

TEST_P(WindowLookAndFeelTest, FontsIgnoreComponentSize)
{
    juce::TextButton button("W");
    // 80 is passed as the button height, yet the font stays 15; the label font drops its 30 height
    // to 12 but keeps bold.
    EXPECT_FLOAT_EQ(laf->getTextButtonFont(button, 80).getHeight(), 15.0f);
    juce::Label label;
    label.setFont(juce::Font(30.0f, juce::Font::bold));
    const auto font = laf->getLabelFont(label);
    EXPECT_FLOAT_EQ(font.getHeight(), 12.0f);
    EXPECT_TRUE(font.isBold());
}

TEST_P(WindowLookAndFeelTest, WindowAndTitleBarBackgrounds)
{
    juce::DocumentWindow window("Title", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    auto image = blank(200, 20);
    {
        juce::Graphics g(image);
        laf->fillResizableWindowBackground(g, 200, 20, {}, window);
    }
    // The bottom-right pixel shows the fill covers the whole 200x20 area.
    EXPECT_EQ(image.getPixelAt(199, 19).getARGB(), background.getARGB());

    const struct
    {
        int w, h;
        bool drawn;
    } bars[] = { { 200, 20, true }, { 0, 20, false }, { 200, 0, false } };
    for (const auto& bar : bars)
    {
        auto title = blank(200, 20);
        {
            juce::Graphics g(title);
            laf->drawDocumentWindowTitleBar(window, g, bar.w, bar.h, 0, 200, nullptr, false);
        }
        EXPECT_EQ(title.getPixelAt(0, 0).getARGB(), bar.drawn ? background.getARGB() : 0u) << bar.w << "x" << bar.h;
    }
}

TEST_P(WindowLookAndFeelTest, TitleBarButtons)
{
    const struct
    {
        int type;
        const char* name;
    } cases[] = {
        { juce::DocumentWindow::minimiseButton, "minimise" },
        { juce::DocumentWindow::maximiseButton, "maximise" },
        { juce::DocumentWindow::closeButton, "close" },
        { 0, nullptr },
        { 3, nullptr },
        { 8, nullptr },
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<juce::Button> button(laf->createDocumentWindowButton(c.type));
        if (c.name == nullptr)
        {
            EXPECT_EQ(button, nullptr) << c.type;
            continue;
        }
        ASSERT_NE(button, nullptr) << c.type;
        EXPECT_EQ(button->getName(), c.name);
        EXPECT_TRUE(GetParam().isOwnKind(button.get())) << c.name;

        // Outside a window the button sits on grey; inside one drawn by this look-and-feel, on its background.
        button->setBounds(0, 0, 30, 30);
        // With no window parent the snapshot corner reads plain grey, not the variant's
        // background.
        EXPECT_EQ(button->createComponentSnapshot({ 0, 0, 30, 30 }).getPixelAt(1, 1).getARGB(), 0xff808080u);

        juce::ResizableWindow window("w", false);
        window.setLookAndFeel(laf.get());
        window.addChildComponent(*button);
        const auto snapshot = button->createComponentSnapshot({ 0, 0, 30, 30 });
        EXPECT_EQ(snapshot.getPixelAt(1, 1).getARGB(), background.getARGB()) << c.name;
        // The centre pixel must be at least 60 greener than the background, showing the button's
        // glyph was drawn over it.
        EXPECT_GT(snapshot.getPixelAt(15, 15).getGreen(), background.getGreen() + 60)
            << c.name << ": the shape is drawn";
        // Detaching the button and clearing the look-and-feel leave neither object referring to
        // the other when the iteration ends.
        window.removeChildComponent(button.get());
        window.setLookAndFeel(nullptr);
    }
}

// The naming lambda makes each test name end in the variant's name, dialog or editor.
INSTANTIATE_TEST_SUITE_P(Variants, WindowLookAndFeelTest, ::testing::ValuesIn(variants),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
