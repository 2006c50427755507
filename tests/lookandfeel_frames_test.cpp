// Which frame of which image each look-and-feel draws, and where, for real controls built
// like the editor's, read back from the renderer.
#include "editor/lookandfeel/BenderLookAndFeel.h"
#include "editor/lookandfeel/FineSliderLookAndFeel.h"
#include "editor/lookandfeel/GainSliderLookAndFeel.h"
#include "editor/lookandfeel/HorizontalSliderLookAndFeel.h"
#include "editor/lookandfeel/LastSliderLookAndFeel.h"
#include "editor/lookandfeel/MixSliderLookAndFeel.h"
#include "editor/lookandfeel/ModLookAndFeel.h"
#include "editor/lookandfeel/NeckSliderLookAndFeel.h"
#include "editor/lookandfeel/ToggleButtonLookAndFeel.h"
#include "editor/lookandfeel/VelocitySliderLookAndFeel.h"
#include "editor/lookandfeel/ZorvidCompThreshSliderLookAndFeel.h"
#include "editor/lookandfeel/ZorvidCompWetSliderLookAndFeel.h"
#include "editor/lookandfeel/ZorvidRotarySliderLookAndFeel.h"
#include "editor/lookandfeel/ZorvidRotarySliderStrummingLookAndFeel.h"
#include "resources/ArtworkImages.h"
#include "tests/support/LookAndFeelControls.h"

#include <gtest/gtest.h>

#include <optional>

using namespace laf_test;
namespace Layout = EditorLayout;

namespace
{
// One entry per control under test. styleOf turns each entry into how to build the control and
// which images its draws come from.
enum class Control
{
    bendSize,
    harmonicRange,
    volume,
    strumming,
    compWet,
    compThresh,
    bendLast,
    fineTune,
    neck,
    mix,
    damping,
    gain,
    velocity,
    latchToggle,
    muteToggle,
    pickToggle,
    auditionToggle,
};

struct Style
{
    // Called once for each build, so every checked row draws with a look-and-feel of its own.
    std::function<std::unique_ptr<juce::LookAndFeel>()> make;
    juce::Slider::SliderStyle style; // unused for toggles
    bool boxBelow;
    Layout::Box bounds;
    // The slider's range, unless a Case gives its own.
    double minimum, maximum;
    std::vector<const char*> images; // the images whose draws a row lists
    int numFrames;                   // of images[0]; 1 for whole images
    // Toggles are built as buttons instead of sliders, and their style and range fields are not
    // read.
    bool isToggle = false;
};

// Hands the named image's raw bytes, with the size that getData fills in, to the toggle
// look-and-feel.
std::unique_ptr<juce::LookAndFeel> toggleStyle(const char* image)
{
    int size = 0;
    const auto* data = ArtworkImages::getData(image, size);
    return std::make_unique<ToggleButtonLookAndFeel>(data, size);
}

// One row of fields per control, read as a table.
// clang-format off
Style styleOf(Control control)
{
    using S = juce::Slider;
    // Each row gives Style's fields in declaration order: make, style, boxBelow, bounds, minimum,
    // maximum, images, frame count and, for toggles, isToggle.
    switch (control)
    {
        case Control::bendSize:
            return { [] { return std::make_unique<BenderLookAndFeel>(); }, S::LinearVertical, false, Layout::bendSize,
                     1, 12, { "number_caps.png" }, 101 };
        case Control::harmonicRange:
            return { [] { return std::make_unique<ModLookAndFeel>(); }, S::TwoValueVertical, false,
                     Layout::harmonicRange, 0, 100, { "number_caps.png" }, 101 };
        case Control::volume:
            return { [] { return std::make_unique<ZorvidRotarySliderLookAndFeel>(0xffd5d5d5); }, S::Rotary, true,
                     Layout::volume, 0, 100, { "knob.png" }, 101 };
        case Control::strumming:
            return { [] { return std::make_unique<ZorvidRotarySliderStrummingLookAndFeel>(); }, S::Rotary, true,
                     Layout::strumming, 0, 50, { "knob_large.png" }, 101 };
        case Control::compWet:
            return { [] { return std::make_unique<ZorvidCompWetSliderLookAndFeel>(); }, S::Rotary, true,
                     Layout::compWet, 0, 13, { "knob.png" }, 101 };
        case Control::compThresh:
            return { [] { return std::make_unique<ZorvidCompThreshSliderLookAndFeel>(); }, S::Rotary, true,
                     Layout::compThresh, -60, 12, { "knob.png" }, 101 };
        case Control::bendLast:
            return { [] { return std::make_unique<LastSliderLookAndFeel>(); }, S::Rotary, false, Layout::bendLast, 1,
                     5, { "knob_five.png" }, 5 };
        case Control::fineTune:
            return { [] { return std::make_unique<FineSliderLookAndFeel>(); }, S::LinearVertical, false,
                     Layout::fineTune, -50, 50, { "fine_labels.png" }, 101 };
        case Control::neck:
            return { [] { return std::make_unique<NeckSliderLookAndFeel>(); }, S::LinearHorizontal, false,
                     Layout::neckSlider(1), 0, 8, { "neck_caps.png" }, 101 };
        case Control::mix:
            return { [] { return std::make_unique<MixSliderLookAndFeel>(); }, S::LinearHorizontal, false, Layout::diMix,
                     0, 100, { "mix_caps.png" }, 101 };
        case Control::damping:
            return { [] { return std::make_unique<HorizontalSliderLookAndFeel>(); }, S::LinearHorizontal, false,
                     Layout::damping, 0, 100, { "number_caps.png" }, 101 };
        case Control::gain:
            return { [] { return std::make_unique<GainSliderLookAndFeel>(); }, S::LinearVertical, true, Layout::gain, 0,
                     100, { "gain_thumb.png" }, 1 };
        case Control::velocity:
            return { [] { return std::make_unique<VelocitySliderLookAndFeel>(); }, S::LinearVertical, true,
                     Layout::velocitySlider(0), 0, 100, { "velocity_cap_dim.png", "velocity_cap_lit.png" }, 1 };
        case Control::latchToggle:
            return { [] { return toggleStyle("toggle_latch_on.png"); }, {}, false, Layout::muteNotes, 0, 0,
                     { "toggle_latch_on.png" }, 1, true };
        case Control::muteToggle:
            return { [] { return toggleStyle("toggle_mute_on.png"); }, {}, false, Layout::muteIndicator, 0, 0,
                     { "toggle_mute_on.png" }, 1, true };
        case Control::pickToggle:
            return { [] { return toggleStyle("toggle_pick_on.png"); }, {}, false, Layout::pickIndicator, 0, 0,
                     { "toggle_pick_on.png" }, 1, true };
        case Control::auditionToggle:
            return { [] { return toggleStyle("toggle_audition_on.png"); }, {}, false, Layout::demoButton, 0, 0,
                     { "toggle_audition_on.png" }, 1, true };
    }
    // Reached only by a value outside the enumerators, and the Style returned then has no images.
    return {};
}
// clang-format on

/** A coordinate: a fixed number, or the value's position along the slider plus an offset, or
    the track area's left or top plus an offset. Positions are truncated as the drawing does. */
struct Coord
{
    // Says which reference the offset is added to. resolve turns a Coord into pixels for one
    // slider and one value.
    enum Base
    {
        fixed,
        position,
        left,
        top
    } base;
    int offset;
};
// Shorthands for the four bases, so that rows read as at(44), pos(-8), left(0) or top(171).
constexpr Coord at(int v)
{
    return { Coord::fixed, v };
}
constexpr Coord pos(int offset)
{
    return { Coord::position, offset };
}
constexpr Coord left(int offset)
{
    return { Coord::left, offset };
}
constexpr Coord top(int offset)
{
    return { Coord::top, offset };
}

// One expected image draw: which image, which frame of it, where it goes and at what scale.
struct Draw
{
    // Draws of the second image give 1 here, as with the velocity's lit cap.
    int image; // index into the style's images
    int frame; // -1: the whole image
    Coord x, y;
    // Multiplies the drawn image's width and height to give the expected destination size.
    float scale;
};

// The text a control should draw and the box it is laid out in.
struct Text
{
    const char* text;
    Coord x, y;
    int width, height; // 0: the track area's width or height
    juce::uint32 colour;
};

// One checked row: the control, the value it is set to, and the expected draws and text, listed in
// drawing order.
struct Case
{
    const char* why;
    Control control;
    // The slider's value, or a two-value slider's minimum. A toggle is on when this is not 0.
    double value;
    std::vector<Draw> draws;
    std::optional<Text> text = {};
    std::optional<double> maximumValue = {}; // the harmonic range's upper thumb
    // Overrides the style's range so that a value outside it reaches the slider unclamped. For
    // "bend 0 draws like 1", bend's range of 1 to 12 widens to 0 to 13, so both 0 and 13 can be
    // set as given.
    std::optional<std::pair<double, double>> range = {};
    // Set on the slider only when given. The velocity row without one draws with JUCE's default
    // thumb colour.
    std::optional<juce::uint32> thumbColour = {};
};

// The position base asks the slider where the value lies, adds the offset and truncates. A value
// at 84.7 with pos(-5) gives 79. The left and top bases read the track area. Toggles have no
// slider, so their rows use only fixed coordinates.
int resolve(Coord c, juce::Slider* slider, double value)
{
    switch (c.base)
    {
        case Coord::fixed:
            return c.offset;
        case Coord::position:
            return (int) (slider->getPositionOfValue(value) + (float) c.offset);
        case Coord::left:
            return trackArea(*slider).getX() + c.offset;
        case Coord::top:
            return trackArea(*slider).getY() + c.offset;
    }
    return 0;
}

// Text colours used in the rows: light for the volume knob, dark for the other knobs, and number
// for gain and velocity.
const juce::uint32 light = 0xffd5d5d5, dark = 0xff050505, number = 0xffeeeeee;

// Caps and labels are drawn at half size, tracks and the gain thumb at their pixel size.
const std::vector<Case> cases = {
    { "bend 0 draws like 1", Control::bendSize, 0, { { 0, 1, left(0), top(171), 0.5f } }, {}, {}, { { 0, 13 } } },
    { "bend 1: cap 1 at the bottom", Control::bendSize, 1, { { 0, 1, left(0), top(171), 0.5f } } },
    { "bend 12: cap 12 at the top", Control::bendSize, 12, { { 0, 12, left(0), top(0), 0.5f } } },
    { "bend 13 draws like 12", Control::bendSize, 13, { { 0, 12, left(0), top(0), 0.5f } }, {}, {}, { { 0, 13 } } },
    { "harmonic maximum 99 shows 100",
      Control::harmonicRange,
      0,
      { { 0, 0, left(0), pos(-5), 0.5f }, { 0, 100, left(0), { Coord::position, -5 }, 0.5f } },
      {},
      99.0 },
    { "harmonic minimum 99 shows 99",
      Control::harmonicRange,
      99,
      { { 0, 99, left(0), pos(-5), 0.5f }, { 0, 100, left(0), pos(-5), 0.5f } },
      {},
      100.0 },
    { "knob 0", Control::volume, 0, { { 0, 0, at(0), at(0), 0.5f } }, Text { "0", at(0), at(20), 0, 0, light } },
    { "knob 50", Control::volume, 50, { { 0, 50, at(0), at(0), 0.5f } }, Text { "50", at(0), at(20), 0, 0, light } },
    { "knob 100",
      Control::volume,
      100,
      { { 0, 100, at(0), at(0), 0.5f } },
      Text { "100", at(0), at(20), 0, 0, light } },
    { "strumming 50: frame 100, text below the large knob",
      Control::strumming,
      50,
      { { 0, 100, at(0), at(0), 0.5f } },
      Text { "50", at(0), at(28), 0, 0, dark } },
    { "ratio 0 is off",
      Control::compWet,
      0,
      { { 0, 0, at(0), at(0), 0.5f } },
      Text { "OFF", at(0), at(20), 0, 0, dark } },
    { "ratio 7", Control::compWet, 7, { { 0, 53, at(0), at(0), 0.5f } }, Text { "7:1", at(0), at(20), 0, 0, dark } },
    { "ratio 13 is the last",
      Control::compWet,
      13,
      { { 0, 100, at(0), at(0), 0.5f } },
      Text { "100:1", at(0), at(20), 0, 0, dark } },
    { "ratio 14 is held at 13",
      Control::compWet,
      14,
      { { 0, 100, at(0), at(0), 0.5f } },
      Text { "100:1", at(0), at(20), 0, 0, dark },
      {},
      { { 0, 14 } } },
    { "threshold -60",
      Control::compThresh,
      -60,
      { { 0, 0, at(0), at(0), 0.5f } },
      Text { "-60", at(0), at(20), 0, 0, dark } },
    { "threshold 0",
      Control::compThresh,
      0,
      { { 0, 83, at(0), at(0), 0.5f } },
      Text { "0", at(0), at(20), 0, 0, dark } },
    { "threshold 12 reaches the last frame",
      Control::compThresh,
      12,
      { { 0, 100, at(0), at(0), 0.5f } },
      Text { "12", at(0), at(20), 0, 0, dark } },
    { "bend last 0 draws nothing", Control::bendLast, 0, {}, {}, {}, { { 0, 5 } } },
    { "bend last 1", Control::bendLast, 1, { { 0, 0, at(0), at(0), 0.5f } } },
    { "bend last 2", Control::bendLast, 2, { { 0, 1, at(0), at(0), 0.5f } } },
    { "bend last 3", Control::bendLast, 3, { { 0, 2, at(0), at(0), 0.5f } } },
    { "bend last 4", Control::bendLast, 4, { { 0, 3, at(0), at(0), 0.5f } } },
    { "bend last 5 is infinite", Control::bendLast, 5, { { 0, 4, at(0), at(0), 0.5f } } },
    { "fine -49 shows -50", Control::fineTune, -49, { { 0, 0, left(0), pos(-14), 0.5f } } },
    { "fine -1 shows 0", Control::fineTune, -1, { { 0, 50, left(0), pos(-14), 0.5f } } },
    { "fine 1 shows 0", Control::fineTune, 1, { { 0, 50, left(0), pos(-14), 0.5f } } },
    { "fine 49 shows 50", Control::fineTune, 49, { { 0, 100, left(0), pos(-14), 0.5f } } },
    { "neck 0", Control::neck, 0, { { 0, 0, at(0), top(0), 0.5f } } },
    { "neck 1", Control::neck, 1, { { 0, 1, at(44), top(0), 0.5f } } },
    { "neck 2", Control::neck, 2, { { 0, 2, at(88), top(0), 0.5f } } },
    { "neck 3", Control::neck, 3, { { 0, 3, at(129), top(0), 0.5f } } },
    { "neck 4", Control::neck, 4, { { 0, 4, at(168), top(0), 0.5f } } },
    { "neck 4 on a wider range still sits on its fret",
      Control::neck,
      4,
      { { 0, 4, at(168), top(0), 0.5f } },
      {},
      {},
      { { 0, 20 } } },
    { "neck 5", Control::neck, 5, { { 0, 5, at(205), top(0), 0.5f } } },
    { "neck 6", Control::neck, 6, { { 0, 6, at(240), top(0), 0.5f } } },
    { "neck 7", Control::neck, 7, { { 0, 7, at(274), top(0), 0.5f } } },
    { "neck 8", Control::neck, 8, { { 0, 8, at(304), top(0), 0.5f } } },
    { "neck 9 follows the slider", Control::neck, 9, { { 0, 9, pos(-8), top(0), 0.5f } }, {}, {}, { { 0, 20 } } },
    { "mix 64", Control::mix, 64, { { 0, 64, pos(-8), top(0), 0.5f } } },
    { "damping 30, cap centred", Control::damping, 30, { { 0, 30, pos(-15), top(0), 0.5f } } },
    { "gain 40: full-size thumb, number below",
      Control::gain,
      40,
      { { 0, -1, left(5), pos(-12), 1.0f } },
      Text { "40", left(-2), pos(10), 0, 20, number } },
    { "velocity thumb colour 0: dim cap",
      Control::velocity,
      70,
      { { 0, -1, left(0), pos(-20), 0.5f } },
      Text { "70", left(-2), pos(10), 0, 20, number },
      {},
      {},
      0x00000000u },
    { "velocity thumb colour white: lit cap",
      Control::velocity,
      70,
      { { 1, -1, left(0), pos(-20), 0.5f } },
      Text { "70", left(-2), pos(10), 0, 20, number },
      {},
      {},
      0xffffffffu },
    { "velocity thumb colour never set: JUCE's default lights it",
      Control::velocity,
      35,
      { { 1, -1, left(0), pos(-20), 0.5f } },
      Text { "35", left(-2), pos(10), 0, 20, number } },
    { "latch off draws nothing", Control::latchToggle, 0, {} },
    { "latch on", Control::latchToggle, 1, { { 0, -1, at(0), at(0), 0.5f } } },
    { "mute indicator off draws nothing", Control::muteToggle, 0, {} },
    { "mute indicator on", Control::muteToggle, 1, { { 0, -1, at(0), at(0), 0.5f } } },
    { "pick on", Control::pickToggle, 1, { { 0, -1, at(0), at(0), 0.5f } } },
    { "demo off draws nothing", Control::auditionToggle, 0, {} },
    { "demo on", Control::auditionToggle, 1, { { 0, -1, at(0), at(0), 0.5f } } },
};

StyledControl build(const Case& c, const Style& style)
{
    if (style.isToggle)
    {
        auto control = makeToggle(style.make(), style.bounds);
        // A toggle is on for any value other than 0. The on rows expect the toggle's image and the
        // off rows expect nothing.
        control.toggle().setToggleState(c.value != 0, juce::dontSendNotification);
        return control;
    }

    // The row's range wins over the style's. The ratio row with 14 uses 0 to 14, so 14 reaches the
    // look-and-feel instead of being clamped to 13 by the slider.
    const auto [minimum, maximum] = c.range.value_or(std::make_pair(style.minimum, style.maximum));
    auto control = makeSlider(style.make(), style.style, style.boxBelow, style.bounds, minimum, maximum);
    auto& slider = control.slider();
    if (c.thumbColour)
        slider.setColour(juce::Slider::thumbColourId, juce::Colour(*c.thumbColour));
    if (c.maximumValue)
    {
        // The maximum is set first because neither call may nudge the other value. A minimum of 99
        // set first would be held at or below whatever the maximum was before.
        slider.setMaxValue(*c.maximumValue, juce::dontSendNotification, false);
        slider.setMinValue(c.value, juce::dontSendNotification, false);
    }
    else
    {
        slider.setValue(c.value, juce::dontSendNotification);
    }
    return control;
}

/** The value a row's n-th draw belongs to: the harmonic range's second cap is its maximum. */
double valueOfDraw(const Case& c, size_t n)
{
    // For "harmonic maximum 99 shows 100", draw 0 is placed from the minimum 0 and draw 1 from the
    // maximum 99.
    return (c.maximumValue && n == 1) ? *c.maximumValue : c.value;
}
/** Checks one row; an ASSERT failing here ends only this row. */
void check(const Case& c)
{
    {
        const auto style = styleOf(c.control);
        auto control = build(c, style);
        // Null for toggles. The text area below falls back to an empty rectangle in that case.
        auto* slider = dynamic_cast<juce::Slider*>(control.component.get());
        // Renders the whole component and keeps its image draws and glyphs in order.
        const auto recording = record(*control.component);

        std::vector<juce::Image> images;
        for (auto* name : style.images)
            images.push_back(ArtworkImages::get(name));
        // Only the first image is cut into frames. Draws of any other image are expected whole,
        // with frame -1.
        const FrameStrip strip(images[0], style.numFrames);

        // Only draws from the control's own strip or caps count; tracks and covers are not frames.
        std::vector<std::pair<size_t, RecordingRenderer::ImageDraw>> drawn;
        // Keeps, in drawing order, each draw whose source lies in one of the style's images,
        // tagged with that image's index. A row's draws must therefore be listed in the order the
        // look-and-feel makes them.
        for (const auto& draw : recording.images)
            for (size_t i = 0; i < images.size(); ++i)
                if (draw.areaIn(images[i]))
                    drawn.emplace_back(i, draw);

        // The count is asserted before drawn[n] is indexed below.
        ASSERT_EQ(drawn.size(), c.draws.size());
        for (size_t n = 0; n < c.draws.size(); ++n)
        {
            const auto& want = c.draws[n];
            const auto& [imageIndex, draw] = drawn[n];
            const auto& image = images[(size_t) want.image];
            EXPECT_EQ(imageIndex, (size_t) want.image) << "draw " << n;
            // Frame -1 expects the whole image's bounds, and any other number expects that frame
            // of the strip, such as frame 53 of the knob strip for ratio 7.
            EXPECT_EQ(*draw.areaIn(image), want.frame < 0 ? image.getBounds() : strip.frame(want.frame))
                << "draw " << n;

            const auto value = valueOfDraw(c, n);
            // Both coordinates resolve against the value this draw belongs to. The size is the
            // drawn image scaled, by 0.5 for caps and by 1 for the gain thumb.
            const auto wantDestination = juce::Rectangle<float>(
                (float) resolve(want.x, slider, value), (float) resolve(want.y, slider, value),
                (float) draw.image.getWidth() * want.scale, (float) draw.image.getHeight() * want.scale);
            EXPECT_EQ(draw.destination(), wantDestination) << "draw " << n;
        }

        std::vector<RecordingRenderer::GlyphDraw> wantGlyphs;
        if (c.text)
        {
            const auto area = slider != nullptr ? trackArea(*slider) : juce::Rectangle<int>();
            // A width or height of 0 takes the track's. For gain 40 the box starts 2 left of the
            // track and at the thumb position plus 10, truncated; it is as wide as the track and
            // 20 tall.
            const juce::Rectangle<int> textArea(resolve(c.text->x, slider, c.value),
                                                resolve(c.text->y, slider, c.value),
                                                c.text->width > 0 ? c.text->width : area.getWidth(),
                                                c.text->height > 0 ? c.text->height : area.getHeight());
            wantGlyphs = glyphsOf(c.text->text, textArea, juce::Colour(c.text->colour), control.component->getWidth(),
                                  control.component->getHeight());
            // An empty expectation would also match a control that drew no text, so it is ruled
            // out.
            ASSERT_FALSE(wantGlyphs.empty());
        }
        // Rows without text expect no glyphs at all, so any label drawn makes them fail.
        EXPECT_EQ(recording.glyphs, wantGlyphs);
    }
}
} // namespace

TEST(LookAndFeelFrames, EachControlDrawsTheFrameOfItsValueWhereItsValueLies)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        check(c);
    }
}

// Writes one image per control for looking at, and asserts nothing.
TEST(LookAndFeelFrames, SnapshotsForTheEye)
{
    // Only the control, the value and the fields build reads matter here. The harmonic row spans
    // 20 to 80, and the velocity row is lit by a white thumb colour.
    const Case shown[] = {
        { "bend", Control::bendSize, 7, {} },
        { "harmonic", Control::harmonicRange, 20, {}, {}, 80.0 },
        { "volume", Control::volume, 64, {} },
        { "strumming", Control::strumming, 17, {} },
        { "ratio", Control::compWet, 7, {} },
        { "thresh", Control::compThresh, -20, {} },
        { "bend-last", Control::bendLast, 3, {} },
        { "fine", Control::fineTune, 12, {} },
        { "neck", Control::neck, 4, {} },
        { "mix", Control::mix, 64, {} },
        { "damping", Control::damping, 30, {} },
        { "gain", Control::gain, 40, {} },
        { "velocity", Control::velocity, 70, {}, {}, {}, {}, 0xffffffffu },
        { "audition", Control::auditionToggle, 1, {} },
    };
    for (const auto& c : shown)
    {
        auto control = build(c, styleOf(c.control));
        // Each snapshot is named "control-" followed by the row's label, for example control-bend.
        writeSnapshot(*control.component, juce::String("control-") + c.why);
    }
}
