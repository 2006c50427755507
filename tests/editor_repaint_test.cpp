// What the screen shows after each step of the editor's timer. The editor draws into an image
// of its own that is redrawn only where a repaint was asked for, as a window's pixels are, so a
// change that the timer does not repaint stays invisible there.

#include "editor/NoteLookup.h"
#include "editor/controls/NeckDots.h"
#include "resources/ArtworkImages.h"
#include "support/EditorFixture.h"
#include "support/FakeNeckDots.h"

#include <gtest/gtest.h>

#include <functional>

using editor_test::EditorFixture;

namespace
{
/** The editor's pixels as a window would show them: only the areas asked for are redrawn. */
juce::Image screen(juce::Component& e)
{
    juce::Image image(juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
    juce::Graphics g(image);
    e.getCachedComponentImage()->paint(g);
    return image;
}

/** The editor drawn anew from scratch. */
juce::Image freshDrawing(juce::Component& e)
{
    juce::Image image(juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
    juce::Graphics g(image);
    e.paintEntireComponent(g, false);
    return image;
}

/** How many pixels of the area differ between the two images. */
int differingPixels(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    area = area.getIntersection(a.getBounds());
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += a.getPixelAt(x, y).getARGB() != b.getPixelAt(x, y).getARGB() ? 1 : 0;
    return n;
}
} // namespace

TEST(EditorRepaint, SoundingKeyDotAndMeterShowWithinOneTick)
{
    EditorFixture f;
    auto& e = f.open();
    e.stopTimer();
    e.setVisible(true);
    e.setBufferedToImage(true);
    e.timerCallback();

    constexpr int note = 45; // mapped in the tiny instrument, with a dot on the neck
    auto& entry = f.p().sound->getNoteTable().entries[NoteLookup::entryIndexFor(note)];
    // Key index 9 (an A, the sixth white key from the bottom): the keyboard lies at (1118, -41),
    // 570 high, with white keys 19 high and 118 wide.
    const juce::Rectangle<int> key(1118, -41 + 570 - 6 * 19, 118, 19);
    ASSERT_NE(e.getNoteDotX(note), 0);
    const juce::Rectangle<int> dot(e.getNoteDotX(note) + 4, e.getNoteDotY(note) + 5, 21, 21);
    const juce::Rectangle<int> meter(3, 3, 15, 110);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::vector<juce::Rectangle<int>> shownIn; // where the change must be visible
    };
    const Step steps[] = {
        { "the note starts sounding", [&] { entry.sounding = 1; }, { key, dot } },
        { "the note stops", [&] { entry.sounding = 0; }, { key, dot } },
        { "the note sounds again", [&] { entry.sounding = 1; }, { key, dot } },
        { "the output level rises", [&] { f.p().synthesiser.outputEnergy = 100.0; }, { meter } },
        { "the note stops and the level falls",
          [&]
          {
              entry.sounding = 0;
              f.p().synthesiser.outputEnergy = 0.0;
          },
          { key, dot, meter } },
        { "half the key and dot drawn while the note sounded between two ticks",
          [&]
          {
              entry.sounding = 0;
              e.timerCallback();
              screen(e);
              entry.sounding = 1;
              e.repaint(key.withWidth(key.getWidth() / 2));
              e.repaint(dot.withWidth(dot.getWidth() / 2));
              screen(e);
              entry.sounding = 0;
          },
          {} },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        const auto before = screen(e);
        step.change();
        e.timerCallback();
        const auto shown = screen(e);
        const auto expected = freshDrawing(e);
        for (const auto& area : step.shownIn)
        {
            EXPECT_GT(differingPixels(before, shown, area), 0) << "no visible change at " << area.toString();
            EXPECT_EQ(differingPixels(expected, shown, area), 0) << "stale pixels at " << area.toString();
        }
        EXPECT_EQ(differingPixels(expected, shown, e.getLocalBounds()), 0) << "the screen differs from a full drawing";
    }
}

TEST(EditorRepaint, MovedAndVanishedDotsLeaveNothingBehindAfterOneTick)
{
    // A neck slider moves the notes along the strings: a sounding note's dot goes to another
    // fret, and a note that leaves the map loses its dot. The old places must be cleared.
    FakeNeckDots listener;
    listener.mapped[45] = { true, 152, 332 };
    listener.mapped[50] = { false, 152, 322 };
    listener.mapped[60] = { true, 197, 302 };
    IzorvidJUCEDotsControl display(&listener, ArtworkImages::get("dot_off.png"), ArtworkImages::get("dot_on.png"));
    display.setBounds(0, 0, 850, 380);
    display.setVisible(true);
    display.setBufferedToImage(true);
    display.repaintChangedDots();

    const auto dotAt = [](int x, int y) { return juce::Rectangle<int>(x + 4, y + 5, 21, 21); };
    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::vector<juce::Rectangle<int>> shownIn; // where the change must be visible
    };
    const Step steps[] = {
        { "the sounding note moves to another fret",
          [&] {
              listener.mapped[45] = { true, 281, 342 };
          },
          { dotAt(152, 332), dotAt(281, 342) } },
        { "a dark dot moves",
          [&] {
              listener.mapped[50] = { false, 240, 312 };
          },
          { dotAt(152, 322), dotAt(240, 312) } },
        { "a sounding note leaves the map", [&] { listener.mapped.erase(60); }, { dotAt(197, 302) } },
        { "a note's fret loses its coordinates", [&] { listener.mapped[50].x = 0; }, { dotAt(240, 312) } },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        screen(display);
        const auto before = screen(display);
        step.change();
        display.repaintChangedDots();
        const auto shown = screen(display);
        for (const auto& area : step.shownIn)
            EXPECT_GT(differingPixels(before, shown, area), 0) << "no visible change at " << area.toString();
        EXPECT_EQ(differingPixels(freshDrawing(display), shown, display.getLocalBounds()), 0)
            << "the screen differs from a full drawing";
    }
}
