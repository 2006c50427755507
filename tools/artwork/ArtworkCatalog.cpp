/*
 * Builds the list of every image the artwork tool renders, and draws any one entry into a software
 * image. buildCatalog fills a fixed list of control, page and help images, then adds one bubble
 * per help spot from the editor layout, then two lit images. artworkCatalog keeps the result in a
 * function-local static, so every call returns the same vector. renderArtwork stacks an entry's
 * frames vertically. For each frame it clips to that frame's band, moves the origin to the band's
 * top and calls the painter with the frame index.
 */
#include "ArtworkCatalog.h"

#include "BackgroundArt.h"
#include "ControlArt.h"
#include "HelpArt.h"
#include "Materials.h"
#include "PageArt.h"
#include "editor/EditorLayout.h"

using namespace juce;

namespace
{
/** Wraps an editor-pixel painter for a 2x image. */
template <typename Painter>
std::function<void(Graphics&, int)> half(Painter paint)
{
    // The frame index is ignored, so only single-frame drawings are wrapped here. The scale of 2
    // turns each editor pixel into two image pixels: the background drawing, 1250 by 550 in editor
    // pixels, fills the 2500 by 1100 image.
    return [paint](Graphics& g, int)
    {
        // addTransform is applied after renderArtwork has set the frame's origin, so the scaling
        // happens inside the frame's own coordinates.
        g.addTransform(AffineTransform::scale(2.0f));
        paint(g);
    };
}

std::vector<ArtworkImage> buildCatalog()
{
    using namespace ControlArt;
    // Each entry is { file name, width, frame height, frames, opaque, painter }. The image height
    // is frame height times frames, so number_caps.png, with 101 frames of 26 rows, is 2626 rows
    // tall. Painters not wrapped in half draw in image pixels. fine_labels passes k - 50, so frame
    // 0 gets -50 and frame 100 gets +50.
    std::vector<ArtworkImage> list = {
        { "editor_background.png", 2500, 1100, 1, true, half([](Graphics& g) { BackgroundArt::paint(g); }) },
        { "number_caps.png", 60, 26, 101, false, [](Graphics& g, int k) { numberCapFrame(g, k); } },
        { "track_orange.png", 8, 181, 1, false,
          [](Graphics& g, int) { trackImage(g, Materials::Palette::orange, 181); } },
        { "track_cyan.png", 8, 181, 1, false, [](Graphics& g, int) { trackImage(g, Materials::Palette::cyan, 181); } },
        { "cover_upper.png", 9, 184, 1, false, [](Graphics& g, int) { coverImage(g, 184); } },
        { "cover_lower.png", 9, 104, 1, false, [](Graphics& g, int) { coverImage(g, 104); } },
        { "gain_thumb.png", 13, 24, 1, false, [](Graphics& g, int) { gainThumbImage(g); } },
        { "velocity_cap_dim.png", 53, 79, 1, false, half([](Graphics& g) { velocityCap(g, false); }) },
        { "velocity_cap_lit.png", 53, 79, 1, false, half([](Graphics& g) { velocityCap(g, true); }) },
        { "neck_caps.png", 34, 64, 101, false, [](Graphics& g, int k) { neckCapFrame(g, k); } },
        { "mix_caps.png", 34, 64, 101, false, [](Graphics& g, int k) { mixCapFrame(g, k); } },
        { "knob.png", 64, 64, 101, false,
          [](Graphics& g, int k) {
              // Drawn in image pixels within the 64-pixel frame. knobAngle turns the frame index
              // into the angle passed to knobFrame.
              knobFrame(g, { 30.0f, 26.0f }, 24.0f, knobAngle(k));
          } },
        { "knob_large.png", 96, 96, 101, false,
          [](Graphics& g, int k) {
              knobFrame(g, { 45.0f, 44.0f }, 42.0f, knobAngle(k));
          } },
        { "knob_five.png", 86, 88, 5, false, [](Graphics& g, int k) { fiveKnobFrame(g, k); } },
        { "fine_labels.png", 60, 60, 101, false, [](Graphics& g, int k) { fineLabelFrame(g, k - 50); } },
        { "toggle_latch_on.png", 34, 31, 1, false, half([](Graphics& g) { latchSymbol(g, true); }) },
        { "toggle_mute_on.png", 91, 146, 1, false, half([](Graphics& g) { muteButton(g, true); }) },
        { "toggle_pick_on.png", 84, 95, 1, false, half([](Graphics& g) { plectrum(g); }) },
        { "toggle_audition_on.png", 234, 96, 1, false, half([](Graphics& g) { auditionButton(g, true); }) },
        { "keys_white.png", 236, 38, 8, false, [](Graphics& g, int k) { whiteKeyFrame(g, k); } },
        { "key_black.png", 180, 22, 1, false, half([](Graphics& g) { blackKey(g, true); }) },
        { "dot_off.png", 43, 43, 1, false, half([](Graphics& g) { dot(g, false); }) },
        { "dot_on.png", 43, 43, 1, false, half([](Graphics& g) { dot(g, true); }) },
        { "meter_lit.png", 17, 193, 1, false, half([](Graphics& g) { meter(g, true); }) },
        { "meter_unlit.png", 17, 193, 1, false, half([](Graphics& g) { meter(g, false); }) },
        { "midi_page.png", 2498, 1050, 1, true, half([](Graphics& g) { PageArt::midiPage(g); }) },
        { "octave_headstock.png", 337, 224, 1, false, half([](Graphics& g) { headstock(g); }) },
        { "learn_lit.png", 24, 20, 1, false, half([](Graphics& g) { learnBox(g, true); }) },
        { "download_offer.png", 2500, 1050, 1, true,
          half([](Graphics& g) { PageArt::downloadPage(g, PageArt::DownloadPage::offer); }) },
        { "download_progress.png", 2500, 1050, 1, true,
          half([](Graphics& g) { PageArt::downloadPage(g, PageArt::DownloadPage::progress); }) },
        { "download_failed.png", 2500, 1050, 1, true,
          half([](Graphics& g) { PageArt::downloadPage(g, PageArt::DownloadPage::failed); }) },
        { "update_notice.png", 2500, 1050, 1, true, half([](Graphics& g) { PageArt::updateNotice(g); }) },
        { "consent_full.png", 2500, 1050, 1, true, half([](Graphics& g) { PageArt::consentPage(g, true); }) },
        { "consent_basic.png", 2500, 1050, 1, true, half([](Graphics& g) { PageArt::consentPage(g, false); }) },
        { "help_markers.png", 2171, 992, 1, false, half([](Graphics& g) { HelpArt::markers(g); }) },
    };
    // Holds one name per help spot, in spot order. The loop below reads it by the spot index.
    static const char* const bubbleNames[EditorLayout::numHelpSpots] = {
        "help_bubble_00.png", "help_bubble_01.png", "help_bubble_02.png", "help_bubble_03.png", "help_bubble_04.png",
        "help_bubble_05.png", "help_bubble_06.png", "help_bubble_07.png", "help_bubble_08.png", "help_bubble_09.png",
        "help_bubble_10.png", "help_bubble_11.png", "help_bubble_12.png", "help_bubble_13.png", "help_bubble_14.png",
        "help_bubble_15.png", "help_bubble_16.png", "help_bubble_17.png", "help_bubble_18.png", "help_bubble_19.png",
        "help_bubble_20.png", "help_bubble_21.png", "help_bubble_22.png", "help_bubble_23.png"
    };
    for (int i = 0; i < EditorLayout::numHelpSpots; ++i)
    {
        const auto& spot = EditorLayout::helpSpots[i];
        // Each bubble's pixel size comes from its spot in the layout. i is captured by value, so
        // each painter keeps its own spot index.
        list.push_back({ bubbleNames[i], spot.bubbleImageWidth, spot.bubbleImageHeight, 1, false,
                         half([i](Graphics& g) { HelpArt::bubble(g, i); }) });
    }
    list.push_back({ "logo_lit.png", 242, 40, 1, false, half([](Graphics& g) { logo(g, true); }) });
    list.push_back({ "help_lit.png", 40, 40, 1, false, half([](Graphics& g) { helpMark(g, true); }) });
    return list;
}
} // namespace

const std::vector<ArtworkImage>& artworkCatalog()
{
    // The list is built on the first call only; C++ makes this initialisation thread-safe. The
    // returned reference stays valid until the program ends.
    static const std::vector<ArtworkImage> catalog = buildCatalog();
    return catalog;
}

Image renderArtwork(const ArtworkImage& spec)
{
    // Creates an ARGB image cleared to transparent, using the software image type, with height() =
    // frameHeight × frames.
    Image image(Image::ARGB, spec.width, spec.height(), true, SoftwareImageType());
    Graphics g(image);
    for (int frame = 0; frame < spec.frames; ++frame)
    {
        // Restores the clip and origin after each frame. reduceClipRegion intersects with the
        // current clip and setOrigin is relative, so without the restore the second frame's clip
        // would miss the first's band and its origin would be offset twice.
        Graphics::ScopedSaveState state(g);
        // For frame 3 of number_caps, with a frame height of 26, the band covers rows 78 to 103. A
        // painter that overdraws is cut off at its own frame.
        g.reduceClipRegion(0, frame * spec.frameHeight, spec.width, spec.frameHeight);
        g.setOrigin(0, frame * spec.frameHeight);
        spec.paint(g, frame);
    }
    return image;
}
