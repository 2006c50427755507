// What a user finds at each place of the panel: the control there, its range or items, the
// parameter it drives, the value it starts from, and the value it shows after each timer
// tick. Every control is found by its bounds alone, never by the editor's own tables.

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <vector>

using editor_test::EditorFixture;
using editor_test::ParameterRecorder;
using processor_test::parameterById;

namespace
{
struct Place
{
    int x, y, width, height;
};

std::ostream& operator<<(std::ostream& out, const Place& p)
{
    return out << p.x << ", " << p.y << ", " << p.width << " x " << p.height;
}

/** The editor's one direct child of type C with exactly these bounds; a failure when there
    are two. */
template <typename C>
C* controlAt(juce::Component& editor, const Place& place)
{
    // The bounds must match exactly, so a control moved or resized by one pixel is not found and
    // the caller's null check fails.
    const juce::Rectangle<int> bounds(place.x, place.y, place.width, place.height);
    C* found = nullptr;
    // Only the editor's direct children are searched, so a control nested inside another component
    // is never found here.
    for (auto* child : editor.getChildren())
        if (auto* c = dynamic_cast<C*>(child); c != nullptr && child->getBounds() == bounds)
        {
            // An EXPECT rather than an ASSERT, since a fatal gtest assertion cannot be used in a
            // function that returns a pointer; with two matches the failure is recorded and the
            // later match is returned.
            EXPECT_EQ(found, nullptr) << "two controls at " << place;
            found = c;
        }
    // nullptr when nothing matches; every caller checks for that before using the control.
    return found;
}

/** One parameter slider as the panel's layout places it. */
struct SliderPlace
{
    Place place;
    // Must name a processor parameter, since parameterById looks it up by this id in every test
    // that uses the table.
    const char* parameterId;
    // Compared exactly against the slider's getMinimum and getMaximum, so the slider's range must
    // be exactly these two numbers.
    double minimum, maximum;
    int shown; // a value the tests set, different from every start value
};

// Builds a new vector on each call, so callers loop over a temporary; the loops below keep it
// alive for the loop's whole length.
std::vector<SliderPlace> sliderPlaces()
{
    // Each shown value must differ from its parameter's start value, or setEveryShownValue stops
    // at its ASSERT_NE.
    std::vector<SliderPlace> s {
        { { 48, 99, 30, 195 }, "bendSize", 1, 12, 7 },        { { 41, 335, 48, 48 }, "bendLast", 1, 5, 4 },
        { { 395, 182, 25, 121 }, "gain", 0, 100, 33 },        { { 443, 181, 229, 15 }, "detune", 0, 100, 44 },
        { { 443, 254, 229, 15 }, "damping", 0, 100, 55 },     { { 529, 407, 30, 47 }, "flangerWet", 0, 100, 21 },
        { { 572, 407, 30, 47 }, "flangerLeft", 0, 100, 31 },  { { 615, 407, 30, 47 }, "flangerRight", 0, 100, 41 },
        { { 658, 407, 30, 47 }, "flangerTime", 0, 100, 51 },  { { 701, 407, 30, 47 }, "flangerType", 0, 100, 61 },
        { { 529, 468, 30, 47 }, "delayWet", 0, 100, 12 },     { { 572, 468, 30, 47 }, "delayTime", 0, 100, 23 },
        { { 615, 468, 30, 47 }, "delayType", 0, 100, 34 },    { { 658, 468, 30, 47 }, "compWet", 0, 13, 9 },
        { { 701, 468, 30, 47 }, "compThresh", -60, 12, -31 }, { { 841, 196, 30, 47 }, "volume", 0, 100, 66 },
        { { 884, 196, 30, 47 }, "attack", 0, 100, 17 },       { { 928, 196, 30, 47 }, "release", 0, 100, 71 },
        { { 1024, 151, 45, 70 }, "strumming", 0, 50, 37 },    { { 1034, 268, 30, 118 }, "fineTune", -50, 50, -23 },
        { { 851, 414, 112, 30 }, "di_mix", 0, 100, 41 },      { { 851, 445, 112, 30 }, "mic_mix", 0, 100, 52 },
        { { 851, 476, 112, 30 }, "mic2_mix", 0, 100, 63 },
    };
    // The ten velocity sliders share y 177 and size 25 x 136, but their x steps are 22 or 23
    // pixels (169 to 192 is 23, 215 to 237 is 22), so the positions are listed rather than
    // computed.
    const int velocityX[] = { 169, 192, 215, 237, 260, 283, 306, 328, 351, 374 };
    static const char* const velocityIds[] = { "velocity0", "velocity1", "velocity2", "velocity3", "velocity4",
                                               "velocity5", "velocity6", "velocity7", "velocity8", "velocity9" };
    // Shown values run 11 + 7k: velocity0 gets 11 and velocity9 gets 74, each on a 0 to 100 range.
    for (int k = 0; k < 10; ++k)
        s.push_back({ { velocityX[k], 177, 25, 136 }, velocityIds[k], 0, 100, 11 + 7 * k });
    static const char* const neckIds[] = { "neck1", "neck2", "neck3", "neck4", "neck5" };
    // neck1 sits at y 401 and neck5 at 481; with 20-pixel steps and 25-pixel height the bounds
    // overlap, but exact matching still tells them apart. Shown values n + 2 run from 3 to 7
    // within the 0 to 8 range.
    for (int n = 1; n <= 5; ++n)
        s.push_back({ { 158, 401 + 20 * (n - 1), 350, 25 }, neckIds[n - 1], 0, 8, n + 2 });
    return s;
}

// The two-valued slider that drives modSizeMin and modSizeMax; it is kept out of sliderPlaces
// because it has a lower and an upper value rather than one.
constexpr Place kHarmonicRange { 105, 104, 30, 195 };

/** One parameter box with its items. */
struct BoxPlace
{
    Place place;
    const char* parameterId;
    // Pairs of item id and text in list order; itemsOf compares order, ids and texts together.
    std::vector<std::pair<int, const char*>> items;
    // An item id that setSelectedId selects; the tests expect the parameter to equal it, so
    // polyphony's ids are the voice counts themselves, not list positions (id 20 sets polyphony to
    // 20).
    int shown;
};

const std::vector<BoxPlace>& boxPlaces()
{
    // Static, so the returned reference stays valid after the call.
    static const std::vector<BoxPlace> b {
        { { 167, 113, 255, 25 }, "style", { { 1, "FINGERS" }, { 2, "PICK" }, { 3, "THUMB PICK" } }, 3 },
        { { 441, 113, 105, 25 }, "sustainType", { { 1, "MUTE" }, { 2, "HOLD" } }, 2 },
        { { 560, 113, 85, 25 }, "picking", { { 1, "AUTO AI" }, { 2, "DOWN" }, { 3, "UP" }, { 4, "ALTERNATE" } }, 4 },
        { { 655, 113, 85, 25 }, "bendType", { { 1, "SLIDE" }, { 2, "BEND" } }, 1 },
        { { 749, 113, 100, 25 },
          "polyphony",
          { { 1, "1 SOLO" },
            { 2, "2" },
            { 3, "3" },
            { 4, "4 BASS" },
            { 6, "6 GUTAR" },
            { 10, "10" },
            { 20, "20" },
            { 30, "30" },
            { 64, "64" } },
          20 },
    };
    return b;
}

// Controls that no table drives: the mute toggle writes muteNotes, the two indicators and the demo
// button only show processor state, and the pick indicator's x is the one
// WheelsAndPickIndicatorFollowTheSynthesiser starts from.
constexpr Place kPresetSelector { 165, 38, 255, 30 };
constexpr Place kVelocityCurveSelector { 441, 38, 255, 30 };
constexpr Place kMuteToggle { 965, 275, 30, 92 };
constexpr Place kMuteIndicator { 947, 288, 45, 72 };
constexpr Place kPickIndicator { 795, 330, 45, 72 };
constexpr Place kDemoButton { 32, 28, 116, 48 };

std::vector<std::pair<int, juce::String>> itemsOf(juce::ComboBox& box)
{
    std::vector<std::pair<int, juce::String>> items;
    // Reads items by index in list order, so a reordered list fails even with the same ids and
    // texts.
    for (int i = 0; i < box.getNumItems(); ++i)
        items.emplace_back(box.getItemId(i), box.getItemText(i));
    return items;
}

/** Sets a parameter the way a host does. */
void setAsHost(TamselAudioProcessor& p, const juce::String& id, int value)
{
    auto& parameter = parameterById(p, id);
    // The real value goes through convertTo0to1 because setValueNotifyingHost takes a normalized
    // value; for a 0 to 100 parameter, 33 becomes 0.33. The notification reaches listeners as a
    // host change would.
    parameter.setValueNotifyingHost(parameter.convertTo0to1((float) value));
}

/** The processor's parameters at values no control starts from: the program a factory one,
    then every followed parameter at its table value. */
void setEveryShownValue(EditorFixture& f)
{
    for (const auto& s : sliderPlaces())
    {
        // The ASSERT returns from this helper on the first parameter whose start value equals its
        // shown value, leaving the rest unset; without the check, a control that never moved would
        // still pass.
        ASSERT_NE(parameterById(f.p(), s.parameterId).get(), s.shown) << s.parameterId << ": pick another value";
        setAsHost(f.p(), s.parameterId, s.shown);
    }
    for (const auto& b : boxPlaces())
    {
        ASSERT_NE(parameterById(f.p(), b.parameterId).get(), b.shown) << b.parameterId << ": pick another value";
        setAsHost(f.p(), b.parameterId, b.shown);
    }
    // The range slider and the mute toggle have no table rows, so their values are set here; 23,
    // 77 and 1 are what expectEveryShownValue checks.
    setAsHost(f.p(), "modSizeMin", 23);
    setAsHost(f.p(), "modSizeMax", 77);
    setAsHost(f.p(), "muteNotes", 1);
}

/** Every followed control shows the values setEveryShownValue set. */
void expectEveryShownValue(juce::Component& e)
{
    for (const auto& s : sliderPlaces())
    {
        // An ASSERT here only returns from this helper; the calling test goes on with its
        // remaining checks.
        auto* slider = controlAt<juce::Slider>(e, s.place);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->getValue(), s.shown) << s.parameterId;
    }
    for (const auto& b : boxPlaces())
    {
        auto* box = controlAt<juce::ComboBox>(e, b.place);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getSelectedId(), b.shown) << b.parameterId;
    }
    auto* range = controlAt<juce::Slider>(e, kHarmonicRange);
    ASSERT_NE(range, nullptr);
    // Exact equality on doubles holds because the values set are whole numbers.
    EXPECT_EQ(range->getMinValue(), 23);
    EXPECT_EQ(range->getMaxValue(), 77);
    auto* mute = controlAt<juce::ToggleButton>(e, kMuteToggle);
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->getToggleState());
}
} // namespace

TEST(EditorPlaces, EverySliderAtItsPlaceHasItsRangeAndDrivesItsParameter)
{
    EditorFixture f;
    auto& e = f.open();
    // One recorder for all sliders; it is cleared on each pass so every count below belongs to a
    // single slider.
    ParameterRecorder recorder(f.p());
    for (const auto& s : sliderPlaces())
    {
        SCOPED_TRACE(s.parameterId);
        auto* slider = controlAt<juce::Slider>(e, s.place);
        ASSERT_NE(slider, nullptr) << "no slider at " << s.place;
        EXPECT_EQ(slider->getMinimum(), s.minimum);
        EXPECT_EQ(slider->getMaximum(), s.maximum);
        // An interval of 0 means no snapping, so the shown value lands exactly and can be compared
        // with ==.
        EXPECT_EQ(slider->getInterval(), 0.0);

        recorder.clear();
        // Calling the slider's drag callbacks directly stands for a mouse gesture, which must
        // produce exactly one begin and one end of a change gesture.
        slider->onDragStart();
        // Synchronous notification runs the slider's listener before the checks below read the
        // parameter.
        slider->setValue(s.shown, juce::sendNotificationSync);
        slider->onDragEnd();

        EXPECT_EQ(parameterById(f.p(), s.parameterId).get(), s.shown);
        EXPECT_EQ(recorder.changes[s.parameterId], 1);
        EXPECT_EQ(recorder.totalChanges(), 1) << "no other parameter moves";
        EXPECT_EQ(recorder.begins[s.parameterId], 1);
        EXPECT_EQ(recorder.ends[s.parameterId], 1);
        // One entry in begins after clearing proves no other parameter started a gesture.
        EXPECT_EQ(recorder.begins.size(), 1u);
    }
}

TEST(EditorPlaces, HarmonicRangeThumbsDriveTheirOwnLimits)
{
    EditorFixture f;
    auto& e = f.open();
    auto* range = controlAt<juce::Slider>(e, kHarmonicRange);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->getSliderStyle(), juce::Slider::TwoValueVertical);
    EXPECT_EQ(range->getMinimum(), 0.0);
    EXPECT_EQ(range->getMaximum(), 100.0);

    ParameterRecorder recorder(f.p());
    // Checked first so that the parameter reading 3 afterwards proves the thumb wrote it.
    ASSERT_NE(parameterById(f.p(), "modSizeMin").get(), 3);
    // The false stops the thumb from nudging the other one, so only modSizeMin may change, as the
    // single counted change shows.
    range->setMinValue(3, juce::sendNotificationSync, false);
    EXPECT_EQ(parameterById(f.p(), "modSizeMin").get(), 3);
    EXPECT_EQ(recorder.changes["modSizeMin"], 1);
    EXPECT_EQ(recorder.totalChanges(), 1);

    recorder.clear();
    ASSERT_NE(parameterById(f.p(), "modSizeMax").get(), 97);
    range->setMaxValue(97, juce::sendNotificationSync, false);
    EXPECT_EQ(parameterById(f.p(), "modSizeMax").get(), 97);
    EXPECT_EQ(recorder.changes["modSizeMax"], 1);
    EXPECT_EQ(recorder.totalChanges(), 1);
}

TEST(EditorPlaces, HarmonicRangeShowsBothLimitsWhereverTheyWere)
{
    // Each thumb is set without pushing the other, so a lower limit above the shown upper
    // one (or an upper one below the shown lower one) must not be cut at the other thumb.
    struct Case
    {
        int fromMin, fromMax, toMin, toMax;
    };
    // The first case moves both limits above the old ones, the second moves them below, and the
    // third starts from an empty 0 to 0 range.
    for (const auto& c : { Case { 10, 20, 80, 90 }, Case { 80, 90, 10, 20 }, Case { 0, 0, 23, 77 } })
    {
        SCOPED_TRACE(juce::String(c.fromMin) + ".." + juce::String(c.fromMax) + " to " + juce::String(c.toMin) + ".."
                     + juce::String(c.toMax));
        EditorFixture f;
        // Set before the editor opens, so the start values come from the processor.
        setAsHost(f.p(), "modSizeMin", c.fromMin);
        setAsHost(f.p(), "modSizeMax", c.fromMax);
        auto& e = f.open();
        auto* range = controlAt<juce::Slider>(e, kHarmonicRange);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->getMinValue(), c.fromMin) << "at the start";
        EXPECT_EQ(range->getMaxValue(), c.fromMax) << "at the start";

        // The upper limit goes first: in the second case the processor briefly holds 80..20, a
        // lower limit above the upper, which the tick must still show as 10..20.
        setAsHost(f.p(), "modSizeMax", c.toMax);
        setAsHost(f.p(), "modSizeMin", c.toMin);
        // The tick is called directly rather than waited for, so one call is exactly one step.
        e.timerCallback();
        EXPECT_EQ(range->getMinValue(), c.toMin) << "after one tick";
        EXPECT_EQ(range->getMaxValue(), c.toMax) << "after one tick";
    }
}

TEST(EditorPlaces, EveryBoxAtItsPlaceListsItsItemsAndDrivesItsParameter)
{
    EditorFixture f;
    auto& e = f.open();
    ParameterRecorder recorder(f.p());
    for (const auto& b : boxPlaces())
    {
        SCOPED_TRACE(b.parameterId);
        auto* box = controlAt<juce::ComboBox>(e, b.place);
        ASSERT_NE(box, nullptr) << "no box at " << b.place;
        std::vector<std::pair<int, juce::String>> expected;
        // Copies the const char* texts into juce::String pairs so the two vectors compare with ==.
        for (const auto& [id, text] : b.items)
            expected.emplace_back(id, text);
        EXPECT_EQ(itemsOf(*box), expected);

        recorder.clear();
        box->setSelectedId(b.shown, juce::sendNotificationSync);
        EXPECT_EQ(parameterById(f.p(), b.parameterId).get(), b.shown);
        EXPECT_EQ(recorder.changes[b.parameterId], 1);
        EXPECT_EQ(recorder.totalChanges(), 1) << "no other parameter moves";
    }

    auto* mute = controlAt<juce::ToggleButton>(e, kMuteToggle);
    ASSERT_NE(mute, nullptr);
    // First on, then back off; each flip must write muteNotes once.
    for (int value : { 1, 0 })
    {
        recorder.clear();
        mute->setToggleState(value != 0, juce::sendNotificationSync); // as a click flips it
        EXPECT_EQ(parameterById(f.p(), "muteNotes").get(), value);
        EXPECT_EQ(recorder.totalChanges(), 1);
    }
}

TEST(EditorPlaces, SelectorsAtTheTopChooseProgramAndCurve)
{
    EditorFixture f;
    auto& e = f.open();
    auto* presets = controlAt<juce::ComboBox>(e, kPresetSelector);
    ASSERT_NE(presets, nullptr);
    const char* const names[] = { "[00] STRUMMING",  "[01] JAZZ",           "[02] AMBIENT",     "[03] THE BASS RANGE",
                                  "[04] ARPEGIOS",   "[05] ACOUSTIC DREAM", "[06] DELAYED",     "[07] PROGGY WET",
                                  "[08] LOW END",    "[09] THE UNPRECISE",  "[10] BRIGHT PICK", "[11] AMBIENT PICK",
                                  "[12] EVER GREEN", "<CUSTOM PRESET>" };
    std::vector<std::pair<int, juce::String>> expected;
    // Item ids are 1-based: program i has id i + 1, from 1 for [00] to 14 for the custom entry.
    for (int i = 0; i < 14; ++i)
        expected.emplace_back(i + 1, names[i]);
    EXPECT_EQ(itemsOf(*presets), expected);
    presets->setSelectedId(6, juce::sendNotificationSync);
    // Id 6 selects program 5, one less than the id.
    EXPECT_EQ(f.p().getCurrentProgram(), 5);

    auto* curves = controlAt<juce::ComboBox>(e, kVelocityCurveSelector);
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(itemsOf(*curves),
              (std::vector<std::pair<int, juce::String>> {
                  { 1, "[VELOCITY] EASY METAL" },
                  { 2, "[VELOCITY] LIGHT ROCK" },
                  { 3, "[VELOCITY] LINEAR" },
                  { 4, "[VELOCITY] PROGRESSIVE" },
                  { 5, "[VELOCITY] HEAVY" },
                  { 6, "[VELOCITY] FULL RANGE" },
                  { 7, "[VELOCITY] ACOUSTIC" },
                  { 8, "<CUSTOM VELOCITY>" },
              }));
    curves->setSelectedId(3, juce::sendNotificationSync);
    // Curve id 3 gives index 2, the same one-off mapping as the presets.
    EXPECT_EQ(f.p().velocityCurveIndex.load(), 2);
    EXPECT_EQ(f.p().getCurrentProgram(), 5) << "a curve keeps the program";
}

TEST(EditorPlaces, ControlsStartFromTheProcessor)
{
    EditorFixture f;
    // Program 4, so the preset selector must start at id 5.
    f.p().setCurrentProgram(4);
    setEveryShownValue(f);
    f.p().velocityCurveIndex = 6;
    // Muted notes are shown by the disabled mute indicator, which the toggle list below expects to
    // be on.
    f.p().synthesiser.notesMuted = true;

    auto& e = f.open();
    expectEveryShownValue(e);
    auto* presets = controlAt<juce::ComboBox>(e, kPresetSelector);
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->getSelectedId(), 5);
    auto* curves = controlAt<juce::ComboBox>(e, kVelocityCurveSelector);
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->getSelectedId(), 4) << "the selector starts at PROGRESSIVE whatever the processor holds";

    struct Toggle
    {
        Place place;
        bool enabled, on;
        const char* what;
    };
    for (const auto& t : { Toggle { kMuteIndicator, false, true, "mute indicator" },
                           Toggle { kPickIndicator, true, true, "pick indicator" },
                           Toggle { kDemoButton, true, false, "demo button" } })
    {
        auto* button = controlAt<juce::ToggleButton>(e, t.place);
        ASSERT_NE(button, nullptr) << t.what;
        EXPECT_EQ(button->isEnabled(), t.enabled) << t.what;
        EXPECT_EQ(button->getToggleState(), t.on) << t.what;
    }
}

TEST(EditorPlaces, EachTickShowsWhatTheHostSet)
{
    EditorFixture f;
    auto& e = f.open();
    // A first tick before any change, so the later tick is judged only on what the host changed.
    e.timerCallback();

    setEveryShownValue(f);
    f.p().setCurrentProgram(13); // a host's own program change, not through the selector
    f.p().velocityCurveIndex = 6;
    f.p().synthesiser.notesMuted = true;
    // The demo button shows this flag once the tick has run.
    f.p().demoPlaying = true;
    // Nothing but the tick moves the controls.
    for (const auto& s : sliderPlaces())
    {
        auto* slider = controlAt<juce::Slider>(e, s.place);
        ASSERT_NE(slider, nullptr);
        // ASSERT_NE proves each control still shows an older value, so a pass after the tick means
        // the tick moved it.
        ASSERT_NE(slider->getValue(), s.shown) << s.parameterId;
    }
    for (const auto& b : boxPlaces())
    {
        auto* box = controlAt<juce::ComboBox>(e, b.place);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->getSelectedId(), b.shown) << b.parameterId;
    }

    // Created after the host's changes, so it counts only what the tick itself writes.
    ParameterRecorder recorder(f.p());
    e.timerCallback();

    expectEveryShownValue(e);
    // Program 13 is shown as id 14, the custom entry; the tick follows the processor's curve index
    // too (6 shows as id 7), while the opening selector ignored it.
    EXPECT_EQ(controlAt<juce::ComboBox>(e, kPresetSelector)->getSelectedId(), 14);
    EXPECT_EQ(controlAt<juce::ComboBox>(e, kVelocityCurveSelector)->getSelectedId(), 7);
    EXPECT_TRUE(controlAt<juce::ToggleButton>(e, kMuteIndicator)->getToggleState());
    EXPECT_TRUE(controlAt<juce::ToggleButton>(e, kDemoButton)->getToggleState());
    EXPECT_EQ(recorder.totalChanges(), 0) << "a tick writes no parameter";
}
