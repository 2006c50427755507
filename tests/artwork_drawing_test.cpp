// What the editor's pictures show where the editor relies on it: angles of the knob strips,
// transparent cut-outs, opaque pages, lit and unlit pictures that line up, readable text.

#include "editor/EditorLayout.h"
#include "resources/ArtworkImages.h"
#include "tests/support/ArtworkPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Layout = EditorLayout;
using ArtworkPixels::alpha;

namespace
{
// Classifies a pixel as the orange accent colour by fixed channel thresholds; the alpha floor of
// 200 leaves out faint antialiased edge pixels, so only the solid body of a dot or pointer counts.
bool isOrange(juce::Colour c)
{
    return c.getAlpha() > 200 && c.getRed() > 190 && c.getGreen() > 60 && c.getGreen() < 200 && c.getBlue() < 110;
}

/** Angle (degrees, 0 up, clockwise) of the orange pixels' centroid within the radius of the centre. */
double orangeAngle(const juce::Image& strip, int frame, int frameHeight, float cx, float cy, float radius)
{
    // Sums the offsets of every orange pixel inside the circle and takes the angle of their mean;
    // only the frame's own rows are read, because the frames are stacked vertically in the strip.
    const juce::Image::BitmapData data(strip, juce::Image::BitmapData::readOnly);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
        {
            // Offsets are measured from pixel centres (hence the 0.5), so a pixel counts when its
            // centre lies within the radius.
            const float dx = (float) x + 0.5f - cx, dy = (float) y + 0.5f - cy;
            // Frame k starts frameHeight rows down the strip; for knob.png, frame 3 reads rows 192
            // to 255.
            if (dx * dx + dy * dy <= radius * radius && isOrange(data.getPixelColour(x, frame * frameHeight + y)))
            {
                sx += dx;
                sy += dy;
                ++n;
            }
        }
    // No orange pixel found; NaN compares unequal to everything, so any EXPECT_NEAR on it fails
    // rather than passing silently.
    if (n == 0)
        return NAN;
    // Image y grows downwards, so -sy points up; atan2(sx, -sy) gives 0 for a centroid straight
    // up, 90 to the right and -90 to the left, i.e. clockwise from the top. The mean is not
    // divided out because atan2 depends only on the direction of the sum.
    return juce::radiansToDegrees(std::atan2(sx, -sy));
}
} // namespace

// Each of the 101 frames must put its dot at -135 + 2.7·k degrees within 3 degrees: frame 0 sits
// at -135, frame 50 points straight up and frame 100 sits at 135, a 270-degree sweep in equal
// steps.
TEST(ArtworkDrawing, KnobDotsTravelTheirArcFrameByFrame)
{
    struct Case
    {
        const char* name;
        int frameSize;
        float cx, cy, bodyRadius;
    };
    // Centres and radii the sliders' bounds allow; the dot lies on the knob body, inside the tick ring.
    const Case cases[] = { { "knob.png", 64, 30.0f, 26.0f, 18.0f }, { "knob_large.png", 96, 45.0f, 44.0f, 31.0f } };
    for (const auto& c : cases)
    {
        const auto strip = ArtworkImages::get(c.name);
        // Inclusive bound, so all 101 frames from 0 to 100 are checked.
        for (int k = 0; k <= 100; ++k)
        {
            const double angle = orangeAngle(strip, k, c.frameSize, c.cx, c.cy, c.bodyRadius);
            EXPECT_NEAR(angle, -135.0 + 2.7 * k, 3.0) << c.name << " frame " << k;
        }
    }
}

// The five frames must point at -120, -60, 0, 60 and 120 degrees within 5 degrees, and each must
// lie strictly clockwise of the one before.
TEST(ArtworkDrawing, FivePositionKnobPointsAtItsFiveMarksInOrder)
{
    const auto strip = ArtworkImages::get("knob_five.png");
    const double expected[5] = { -120, -60, 0, 60, 120 };
    // Starts below any angle atan2 can return, so the first frame always passes the ordering
    // check.
    double previous = -180;
    for (int k = 0; k < 5; ++k)
    {
        // The pointer on the knob body, not the lit mark of the scale around it.
        const double angle = orangeAngle(strip, k, 88, 43.0f, 48.0f, 16.0f);
        EXPECT_NEAR(angle, expected[k], 5.0) << "frame " << k;
        EXPECT_GT(angle, previous) << "frame " << k;
        previous = angle;
    }
}

// Two equal neighbouring frames would make a control look stuck over one step, so each used frame
// must differ from the next in at least one byte.
TEST(ArtworkDrawing, UsedFramesDifferFromTheirNeighbours)
{
    struct Strip
    {
        const char* name;
        int frames, usedFrames;
    };
    // The white-key frames 6 and 7 are never drawn.
    const Strip strips[] = { { "number_caps.png", 101, 101 }, { "neck_caps.png", 101, 101 },
                             { "mix_caps.png", 101, 101 },    { "knob.png", 101, 101 },
                             { "knob_large.png", 101, 101 },  { "knob_five.png", 5, 5 },
                             { "fine_labels.png", 101, 101 }, { "keys_white.png", 8, 6 } };
    for (const auto& s : strips)
    {
        const auto image = ArtworkImages::get(s.name);
        // Frames are equal slices of the image height, e.g. 304 / 8 = 38 rows for keys_white.png.
        const int frameHeight = image.getHeight() / s.frames;
        const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
        // getLinePointer(k·frameHeight) is the first row of frame k; with rows lineStride apart,
        // lineStride·frameHeight bytes from it cover exactly that frame's rows.
        auto frameBytes = [&](int k) { return data.getLinePointer(k * frameHeight); };
        const size_t bytes = (size_t) data.lineStride * (size_t) frameHeight;
        // Only neighbours among the used frames are compared: with 6 of 8 used, pairs 0–1 up to
        // 4–5, and the two trailing frames are skipped.
        for (int k = 0; k + 1 < s.usedFrames; ++k)
            EXPECT_NE(std::memcmp(frameBytes(k), frameBytes(k + 1), bytes), 0)
                << s.name << " frames " << k << " and " << k + 1;
    }
}

// Each 38-row frame of keys_white.png must be fully transparent across columns 0 to 177 in the
// rows listed as cuts, and opaque at both column 2 and column 177 in every other row.
TEST(ArtworkDrawing, WhiteKeysAreTransparentExactlyWhereBlackKeysLie)
{
    struct Rows
    {
        int first, last;
    };
    struct Frame
    {
        Rows cuts[2];
        const char* key;
    };
    // A range of {-1, -1} matches no row, since every row is at least 0; a frame with two such
    // ranges has no cut at all.
    const Frame frames[8] = { { { { 0, 13 }, { -1, -1 } }, "C and F" },
                              { { { 0, 7 }, { 30, 37 } }, "D" },
                              { { { 24, 37 }, { -1, -1 } }, "E and B" },
                              { { { 0, 9 }, { 30, 37 } }, "G" },
                              { { { 0, 7 }, { 26, 37 } }, "A" },
                              { { { -1, -1 }, { -1, -1 } }, "lowest E" },
                              { { { 0, 37 }, { -1, -1 } }, "never drawn" },
                              { { { 0, 37 }, { -1, -1 } }, "never drawn" } };
    const auto image = ArtworkImages::get("keys_white.png");
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    for (int f = 0; f < 8; ++f)
        for (int row = 0; row < 38; ++row)
        {
            // A row is a cut when it falls inside either range, both ends included.
            const bool cut = std::any_of(std::begin(frames[f].cuts), std::end(frames[f].cuts),
                                         [row](const Rows& r) { return row >= r.first && row <= r.last; });
            // Frame f starts 38·f rows down the image.
            const int y = f * 38 + row;
            if (cut)
            {
                for (int x = 0; x <= 177; ++x)
                    ASSERT_EQ(alpha(data, x, y), 0)
                        << frames[f].key << " frame " << f << " row " << row << " column " << x;
            }
            else
            {
                // The key itself covers those columns.
                EXPECT_EQ(alpha(data, 2, y), 255) << frames[f].key << " frame " << f << " row " << row;
                EXPECT_EQ(alpha(data, 177, y), 255) << frames[f].key << " frame " << f << " row " << row;
            }
        }
}

// Every visible pixel of the marker sheet must lie within 21 image pixels of a badge centre taken
// from the layout, and each badge must be opaque 12 pixels above its centre.
TEST(ArtworkDrawing, HelpMarkersAreTransparentOutsideTheirBadges)
{
    const auto image = ArtworkImages::get("help_markers.png");
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    std::vector<juce::Point<float>> centres;
    for (const auto& spot : Layout::helpSpots)
        centres.push_back({ (float) (spot.marker.x - Layout::helpMarkers.x) * 2.0f + (float) spot.marker.width,
                            (float) (spot.marker.y - Layout::helpMarkers.y) * 2.0f + (float) spot.marker.height });
    for (const auto& c : centres)
        EXPECT_EQ(alpha(data, (int) c.x, (int) c.y - 12), 255) << "badge at " << c.x << ", " << c.y;
    int outside = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (alpha(data, x, y) != 0)
            {
                // Distances are measured from pixel centres, matching how the centres were
                // computed.
                const juce::Point<float> p((float) x + 0.5f, (float) y + 0.5f);
                const bool inBadge =
                    std::any_of(centres.begin(), centres.end(), [&](auto c) { return p.getDistanceFrom(c) <= 21.0f; });
                outside += inBadge ? 0 : 1;
            }
    EXPECT_EQ(outside, 0);
}

// The bottom 105 rows of the first 110 columns must be fully transparent, so nothing of the
// headstock is drawn over that corner.
TEST(ArtworkDrawing, HeadstockLeavesThePagesCloseButtonUncovered)
{
    // The headstock shows over the controller page, whose close button lies under its bottom-left corner.
    const auto image = ArtworkImages::get("octave_headstock.png");
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    int covered = 0;
    for (int y = image.getHeight() - 105; y < image.getHeight(); ++y)
        for (int x = 0; x < 110; ++x)
            covered += alpha(data, x, y) != 0 ? 1 : 0;
    EXPECT_EQ(covered, 0);
}

// Every pixel of these full-page images must have alpha 255; any translucent pixel would let
// whatever lies beneath show through.
TEST(ArtworkDrawing, PagesAndBackgroundAreOpaque)
{
    for (const char* name : { "editor_background.png", "midi_page.png", "download_offer.png", "download_progress.png",
                              "download_failed.png", "update_notice.png", "consent_full.png", "consent_basic.png" })
    {
        const auto image = ArtworkImages::get(name);
        const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
        int transparent = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                transparent += alpha(data, x, y) == 255 ? 0 : 1;
        EXPECT_EQ(transparent, 0) << name;
    }
}

namespace
{
/**
 * How strongly the picture under a lit image changes across the lit image's outline, with the
 * lit image shifted by (dx, dy) image pixels. Only the edges across the shift count (a shift
 * along an edge changes nothing). The unlit object under it has its edges on the same outline,
 * so the change is strongest with no shift.
 */
double edgeAcross(const juce::Image& lit, juce::Rectangle<int> litFrame, const juce::Image& under,
                  juce::Point<int> origin, int dx, int dy, bool horizontal)
{
    // For every solid lit pixel whose neighbour along the chosen axis is not solid, both pixels
    // are mapped onto the picture underneath and their RGB difference is added up.
    const juce::Image::BitmapData l(lit, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData u(under, juce::Image::BitmapData::readOnly);
    // A pixel outside litFrame never counts as solid, so the frame's own border counts as outline;
    // this lets one frame of a strip be tested without its neighbours.
    auto solid = [&](int x, int y) { return litFrame.contains(x, y) && l.getPixelColour(x, y).getAlpha() >= 250; };
    const int sx = horizontal ? 1 : 0, sy = horizontal ? 0 : 1;
    double sum = 0;
    for (int y = litFrame.getY(); y < litFrame.getBottom(); ++y)
        for (int x = litFrame.getX(); x < litFrame.getRight(); ++x)
        {
            if (! solid(x, y))
                continue;
            for (int side : { -1, 1 })
            {
                const int nx = x + side * sx, ny = y + side * sy;
                if (solid(nx, ny))
                    continue;
                // Maps a lit pixel into the picture underneath: origin plus the offset within the
                // frame plus the trial shift.
                const int ax = origin.x + x - litFrame.getX() + dx, ay = origin.y + y - litFrame.getY() + dy;
                const int bx = origin.x + nx - litFrame.getX() + dx, by = origin.y + ny - litFrame.getY() + dy;
                // Pairs falling outside the picture underneath are left out instead of read out of
                // bounds.
                if (! under.getBounds().contains(ax, ay) || ! under.getBounds().contains(bx, by))
                    continue;
                const auto a = u.getPixelColour(ax, ay), b = u.getPixelColour(bx, by);
                sum += std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen())
                    + std::abs(a.getBlue() - b.getBlue());
            }
        }
    return sum;
}

// For each axis with any edge at all, the sum with no shift must exceed 1.15 times the sum with
// the lit image moved 2 pixels either way; an image off by a pixel or two scores lower than the
// true position.
void expectLinedUp(const char* what, const juce::Image& lit, juce::Rectangle<int> litFrame, const juce::Image& under,
                   juce::Point<int> origin)
{
    for (bool horizontal : { true, false })
    {
        const double aligned = edgeAcross(lit, litFrame, under, origin, 0, 0, horizontal);
        // A zero sum means the picture underneath is flat across every outline along this axis, so
        // any shift would also give zero and the comparison means nothing.
        if (aligned == 0.0)
            continue; // no edge across this direction (e.g. a key end on the dark key bed)
        for (int shift : { -2, 2 })
        {
            const int dx = horizontal ? shift : 0, dy = horizontal ? 0 : shift;
            EXPECT_GT(aligned, 1.15 * edgeAcross(lit, litFrame, under, origin, dx, dy, horizontal))
                << what << " shifted by " << dx << ", " << dy;
        }
    }
}

// Images are drawn at twice editor scale, so an editor position doubles into image pixels.
juce::Point<int> imagePoint(int editorX, int editorY)
{
    return { 2 * editorX, 2 * editorY };
}
} // namespace

TEST(ArtworkDrawing, LitPicturesLineUpWithTheUnlitOnesUnderThem)
{
    const auto background = ArtworkImages::get("editor_background.png");
    struct OnBackground
    {
        const char* name;
        Layout::Box at;
    };
    const OnBackground toggles[] = { { "toggle_latch_on.png", Layout::muteNotes },
                                     { "toggle_mute_on.png", Layout::muteIndicator },
                                     { "toggle_audition_on.png", Layout::demoButton },
                                     { "logo_lit.png", Layout::logoLink },
                                     { "help_lit.png", Layout::helpButton } };
    for (const auto& t : toggles)
    {
        const auto lit = ArtworkImages::get(t.name);
        // The whole lit image is laid at its box's corner on the background.
        expectLinedUp(t.name, lit, lit.getBounds(), background, imagePoint(t.at.x, t.at.y));
    }

    // Keys: the lit ones are drawn where the keyboard control puts them.
    const int keyboardBottom = Layout::keyboard.y + Layout::keyboard.height;
    const auto whiteKeys = ArtworkImages::get("keys_white.png");
    // Maps semitones to keys_white.png frames; the -1 entries are black-key semitones, which the
    // stepping below never reaches.
    const int frameForSemitone[12] = { 0, -1, 1, -1, 2, 0, -1, 3, -1, 4, -1, 2 };
    // Walks 17 white keys upward from key 5: steps of 2, except 1 after semitones 4 and 11, giving
    // 5, 7, 9, 11, 12, 14, 16, 17 and so on, with frames 0, 3, 4, 2, 0, 1, 2, 0.
    for (int j = 3, key = 5; j <= 19; ++j)
    {
        const int semitone = key % 12;
        const int frame = frameForSemitone[semitone];
        // Uses only this key's 38-row frame out of the strip; white key j sits with its top edge
        // (j + 1) key heights above the keyboard bottom.
        expectLinedUp("white key", whiteKeys, { 0, frame * 38, 236, 38 }, background,
                      imagePoint(Layout::keyboard.x, keyboardBottom - Layout::whiteKeyHeight * (j + 1)));
        key += semitone == 4 || semitone == 11 ? 1 : 2;
    }
    const auto blackKey = ArtworkImages::get("key_black.png");
    for (int o = 0; o <= 2; ++o)
        for (int b = o == 0 ? 2 : 0; b < 5; ++b)
            expectLinedUp("black key", blackKey, blackKey.getBounds(), background,
                          imagePoint(Layout::keyboard.x - 1,
                                     keyboardBottom - Layout::octaveHeight * o - Layout::blackKeyBands[b]
                                         - Layout::blackKeyHeight));

    // The learn box of every controller row on the controller page.
    const auto page = ArtworkImages::get("midi_page.png");
    const auto learn = ArtworkImages::get("learn_lit.png");
    for (int column = 0; column < Layout::numControllerColumns; ++column)
        for (int i = 0; i < Layout::controllerRowsInColumn[column]; ++i)
        {
            // Each learn box is placed at its row's corner plus the box's offset within the row.
            const auto row = Layout::controllerRow(column, i);
            expectLinedUp("learn box", learn, learn.getBounds(), page,
                          imagePoint(row.x + Layout::controllerLearnBox.x, row.y + Layout::controllerLearnBox.y));
        }

    // Pairs of images: each one's solid body lies within the other's drawn area.
    for (auto [litName, unlitName] :
         { std::pair { "velocity_cap_lit.png", "velocity_cap_dim.png" }, std::pair { "dot_on.png", "dot_off.png" },
           std::pair { "meter_lit.png", "meter_unlit.png" } })
    {
        const auto lit = ArtworkImages::get(litName), unlit = ArtworkImages::get(unlitName);
        // The pair is drawn in the same place, so their bounds must match before pixels are
        // compared.
        ASSERT_EQ(lit.getBounds(), unlit.getBounds()) << litName;
        const juce::Image::BitmapData l(lit, juce::Image::BitmapData::readOnly),
            u(unlit, juce::Image::BitmapData::readOnly);
        int litOutside = 0, unlitOutside = 0;
        for (int y = 0; y < lit.getHeight(); ++y)
            for (int x = 0; x < lit.getWidth(); ++x)
            {
                // Counts solid pixels (alpha 250 or more) of one image that fall where the other
                // is fully transparent, in both directions, so switching between the two never
                // shows an edge sticking out.
                litOutside += alpha(l, x, y) >= 250 && alpha(u, x, y) == 0 ? 1 : 0;
                unlitOutside += alpha(u, x, y) >= 250 && alpha(l, x, y) == 0 ? 1 : 0;
            }
        EXPECT_EQ(litOutside, 0) << litName;
        EXPECT_EQ(unlitOutside, 0) << unlitName;
    }
}

// The two consent pages must differ somewhere inside each radio-button row and nowhere else.
TEST(ArtworkDrawing, ConsentPagesDifferOnlyInTheirRadioButtons)
{
    const auto full = ArtworkImages::get("consent_full.png"), basic = ArtworkImages::get("consent_basic.png");
    ASSERT_EQ(full.getBounds(), basic.getBounds());
    const juce::Image::BitmapData f(full, juce::Image::BitmapData::readOnly),
        b(basic, juce::Image::BitmapData::readOnly);
    int inBasicRow = 0, inFullRow = 0, elsewhere = 0;
    for (int y = 0; y < full.getHeight(); ++y)
        for (int x = 0; x < full.getWidth(); ++x)
            if (f.getPixelColour(x, y) != b.getPixelColour(x, y))
            {
                // Image pixels are halved back to editor coordinates before testing which row they
                // fall in.
                if (Layout::consentBasic.contains(x / 2, y / 2))
                    ++inBasicRow;
                else if (Layout::consentFull.contains(x / 2, y / 2))
                    ++inFullRow;
                else
                    ++elsewhere;
            }
    EXPECT_GT(inBasicRow, 0);
    EXPECT_GT(inFullRow, 0);
    EXPECT_EQ(elsewhere, 0);
}

// Text the editor draws over each area must contrast at least 4.5 with the mean colour of the
// picture in that area, as ArtworkPixels::contrast measures it.
TEST(ArtworkDrawing, TextTheEditorWritesOverTheArtIsReadable)
{
    struct Case
    {
        const char* image;
        Layout::Box area; // editor pixels
        juce::uint32 text;
        const char* what;
    };
    std::vector<Case> cases = {
        { "editor_background.png", { 814, 507, 90, 14 }, 0xffcccccc, "sample rate" },
        { "editor_background.png", { 1159, 507, 80, 14 }, 0xff050505, "version on the end plate" },
        { "editor_background.png",
          { Layout::strummingValue.x, Layout::strummingValue.y, Layout::strummingValue.width,
            Layout::strummingValue.height },
          0xff050505,
          "strumming value" },
        { "editor_background.png", { Layout::gain.x, 204, Layout::gain.width, 97 }, 0xffeeeeee, "gain number" },
        { "velocity_cap_dim.png", { 2, 30, 21, 8 }, 0xffeeeeee, "velocity number on the cap's bottom" },
        { "velocity_cap_lit.png", { 2, 30, 21, 8 }, 0xffeeeeee, "velocity number on the lit cap's bottom" },
        { "update_notice.png",
          { Layout::offeredVersionText.x, Layout::offeredVersionText.y, 100, Layout::versionBoxHeight },
          0xffeeeeee,
          "new version" },
        { "update_notice.png",
          { Layout::runningVersionText.x, Layout::runningVersionText.y, 100, Layout::versionBoxHeight },
          0xffeeeeee,
          "your version" },
        { "download_progress.png", Layout::downloadStatusText, 0xffeeeeee, "download status" },
    };
    // A knob's value text sits in the band from knobValueTop to knobValueBottom below the knob
    // box's top.
    for (const auto& box : { Layout::volume, Layout::attack, Layout::release })
        cases.push_back(
            { "editor_background.png",
              { box.x, box.y + Layout::knobValueTop, box.width, Layout::knobValueBottom - Layout::knobValueTop },
              0xffd5d5d5,
              "volume, attack or release value" });
    for (const auto& box :
         { Layout::flangerWet, Layout::flangerLeft, Layout::flangerRight, Layout::flangerTime, Layout::flangerType,
           Layout::delayWet, Layout::delayTime, Layout::delayType, Layout::compWet, Layout::compThresh })
        cases.push_back(
            { "editor_background.png",
              { box.x, box.y + Layout::knobValueTop, box.width, Layout::knobValueBottom - Layout::knobValueTop },
              0xff050505,
              "effect value" });
    for (int k = 0; k < Layout::numVelocitySliders; ++k)
        cases.push_back({ "editor_background.png",
                          { Layout::velocitySliderX[k], 204, Layout::velocitySliderWidth, 102 },
                          0xffeeeeee,
                          "velocity number" });
    for (const auto& box : { Layout::presetSelector, Layout::velocityCurveSelector, Layout::style, Layout::sustainType,
                             Layout::picking, Layout::bendType, Layout::polyphony })
        cases.push_back({ "editor_background.png", box, 0xffffffff, "combo box" });
    for (int column = 0; column < Layout::numControllerColumns; ++column)
        for (int i = 0; i < Layout::controllerRowsInColumn[column]; ++i)
        {
            const auto row = Layout::controllerRow(column, i);
            const auto field = Layout::controllerNumberField;
            // The controller number is drawn in either of two colours, and each must be readable
            // on its own.
            for (juce::uint32 colour : { 0xff7eff00u, 0xffffffffu })
                cases.push_back({ "midi_page.png",
                                  { row.x + field.x, row.y + field.y, field.width, field.height },
                                  colour,
                                  "controller number" });
        }

    for (const auto& c : cases)
    {
        const auto image = ArtworkImages::get(c.image);
        // The picture is reduced to a single mean colour for the area, so the check concerns the
        // background's average tone rather than single pixels.
        const auto art = ArtworkPixels::meanColour(image, c.area.x, c.area.y, c.area.width, c.area.height);
        EXPECT_GE(ArtworkPixels::contrast(juce::Colour(c.text), art), 4.5)
            << c.what << " at " << c.area.x << ", " << c.area.y << " over " << art.toDisplayString(false).toStdString();
    }
}
