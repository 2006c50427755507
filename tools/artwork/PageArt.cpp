/*
 * Paints the editor's full-window pages: the controller list, the three download states, the
 * update notice and the consent choice. Each page starts with sheet, which fills the whole clip
 * with a brushed graphite backdrop, a frame and a brass-ruled title. Buttons, fields, links and
 * arrows are then placed from EditorLayout zones and boxes, so the artwork lines up with the
 * editor's hit areas. The painters assume a 525 px page height. They draw entirely through
 * Materials and ControlArt, so they share the texture cache and the lighting.
 */
#include "PageArt.h"

#include "ArtworkFonts.h"
#include "ControlArt.h"
#include "Materials.h"
#include "editor/EditorLayout.h"

using namespace juce;
namespace Layout = EditorLayout;
namespace Palette = Materials::Palette;

namespace
{
// Zone edges are inclusive, so the width is right - left + 1. For example, left 10 and right 19
// give a width of 10.
Rectangle<float> toRect(const Layout::Zone& z)
{
    return { (float) z.left, (float) z.top, (float) (z.right - z.left + 1), (float) (z.bottom - z.top + 1) };
}

Rectangle<float> toRect(const Layout::Box& b)
{
    return { (float) b.x, (float) b.y, (float) b.width, (float) b.height };
}

const Colour bodyText { 0xffc8c8c8 };

/** The page's backdrop: a graphite sheet (brushed like the panel) with a brass rule under the title. */
void sheet(Graphics& g, float width, const String& title)
{
    // fillAll paints the whole clip. The gradient and the texture below assume a page 525 px high.
    g.setGradientFill(
        ColourGradient(Palette::graphiteLight, 0.0f, 0.0f, Palette::graphiteDark, width * 0.4f, 525.0f, false));
    g.fillAll();
    // Seed 1 and strength 0.03 are shared by every sheet, so pages of equal width reuse one cached
    // texture. Widths 1249 and 1250 produce two different images.
    Materials::texture(g, { 0.0f, 0.0f, width, 525.0f }, Materials::Texture::brushed, 1, 0.03f);
    Path frame;
    // An 8 px inset on every side: 525 - 16 = 509.
    frame.addRoundedRectangle(8.0f, 8.0f, width - 16.0f, 509.0f, 8.0f);
    g.setColour(Palette::brass.withAlpha(0.8f));
    g.strokePath(frame, PathStrokeType(1.0f));
    Materials::brassText(g, title, ArtworkFonts::heading(20.0f), { 40.0f, 22.0f, width - 80.0f, 28.0f },
                         Justification::centredLeft);
    g.setColour(Palette::brass.withAlpha(0.6f));
    g.fillRect(40.0f, 52.0f, width - 80.0f, 1.0f);
}

/** The instrument's nameplate on the right of a notice page, clear of every hot zone. */
void nameplate(Graphics& g)
{
    // Fixed at x 1040 with width 180, so the plate ends at 1220, inside both page widths.
    const Rectangle<float> plate(1040.0f, 90.0f, 180.0f, 250.0f);
    Path p;
    p.addRoundedRectangle(plate, 6.0f);
    Materials::dropShadow(g, p);
    g.setGradientFill(ColourGradient(Palette::walnutLight, plate.getX(), plate.getY(), Palette::walnutDark,
                                     plate.getRight(), plate.getBottom(), false));
    g.fillPath(p);
    Materials::texture(g, plate, Materials::Texture::walnut, 141, 0.14f, &p);
    Materials::bevel(g, p, 1.5f, 1.2f);
    {
        Graphics::ScopedSaveState state(g);
        // The headstock is drawn in its own coordinates, shifted to start 50 px left of the plate
        // and 20 px below its top.
        g.addTransform(AffineTransform::translation(plate.getX() - 50.0f, plate.getY() + 20.0f));
        ControlArt::headstock(g);
    }
    Materials::brassText(g, "SORVANE", ArtworkFonts::heading(20.0f),
                         { plate.getX(), plate.getY() + 150.0f, plate.getWidth(), 26.0f });
    Materials::brassText(g, "Tamsel", ArtworkFonts::wordmark(26.0f),
                         { plate.getX(), plate.getY() + 180.0f, plate.getWidth(), 34.0f });
    // Corners are given relative to the plate and inset 8 px; the x offset also sets each slot's
    // angle. Left screws turn by 0.4 rad and right ones by 172 * 0.05 = 8.6 rad, so the slots
    // differ.
    for (auto corner : { Point<float>(8.0f, 8.0f), Point<float>(plate.getWidth() - 8.0f, 8.0f),
                         Point<float>(8.0f, plate.getHeight() - 8.0f),
                         Point<float>(plate.getWidth() - 8.0f, plate.getHeight() - 8.0f) })
        Materials::screw(g, plate.getTopLeft() + corner, 3.0f, corner.x * 0.05f);
}

void paragraph(Graphics& g, const String& text, Rectangle<float> r, float height = 13.0f)
{
    g.setFont(ArtworkFonts::body(height));
    g.setColour(bodyText);
    // Up to 12 lines with a minimum scale of 1.0. Text that does not fit is shortened rather than
    // shrunk.
    g.drawFittedText(text, r.toNearestInt(), Justification::topLeft, 12, 1.0f);
}

/** A dark button with a brass bezel and engraved capitals, filling the zone. */
void button(Graphics& g, const Layout::Zone& zone, const String& text)
{
    // The 2 px reduction leaves room for the 2 px bezel, which is drawn outside r, so the button
    // stays within its zone.
    const auto r = toRect(zone).reduced(2.0f);
    Materials::brassBezel(g, r, 5.0f, 2.0f);
    g.setGradientFill(
        ColourGradient(Colour(0xff404248), r.getX(), r.getY(), Colour(0xff141518), r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle(r, 5.0f);
    Path p;
    p.addRoundedRectangle(r, 5.0f);
    Materials::bevel(g, p, 1.0f);
    Materials::label(g, text, r, 12.0f, false);
}

void link(Graphics& g, const Layout::Zone& zone, const String& text)
{
    const auto r = toRect(zone);
    g.setFont(ArtworkFonts::body(13.0f));
    g.setColour(Palette::brassLight);
    g.drawText(text, r, Justification::centredLeft, false);
    // The underline is as wide as the text measured in the current font, sits 2 px above the
    // zone's bottom, and starts at the zone's left edge to match the left justification.
    g.fillRect(r.getX(), r.getBottom() - 2.0f, g.getCurrentFont().getStringWidthFloat(text), 1.0f);
}

void darkField(Graphics& g, Rectangle<float> r)
{
    Materials::recess(g, r, 3.0f);
}

const char* const dataText = "Tamsel plays recorded strings, and these recordings are not part of the installer. "
                             "Additional data files are required before the instrument can sound: the samples "
                             "are downloaded from the SORVANE server into your samples folder.\n\n"
                             "The download may take up to 30 minutes, depending on your connection. You can keep "
                             "working with other programs in the meantime.";

void arrow(Graphics& g, Rectangle<float> r, bool up)
{
    // The triangle is inset 3 px from the sides and 2 px from the top and bottom. An up arrow has
    // its apex at the top centre, a down arrow at the bottom centre.
    Path p;
    if (up)
        p.addTriangle(r.getCentreX(), r.getY() + 2.0f, r.getRight() - 3.0f, r.getBottom() - 2.0f, r.getX() + 3.0f,
                      r.getBottom() - 2.0f);
    else
        p.addTriangle(r.getX() + 3.0f, r.getY() + 2.0f, r.getRight() - 3.0f, r.getY() + 2.0f, r.getCentreX(),
                      r.getBottom() - 2.0f);
    g.setColour(Palette::nickel);
    g.fillPath(p);
}
} // namespace

void PageArt::midiPage(Graphics& g)
{
    sheet(g, 1249.0f, "MIDI CONTROLLERS");
    paragraph(g,
              "Set controller numbers that match the knobs of your MIDI keyboard; duplicate numbers are ignored. "
              "Click LEARN on a row, then move the knob.",
              { 40.0f, 56.0f, 1000.0f, 16.0f }, 12.0f);

    // The names are listed in the order the loop visits the rows, column by column from top to
    // bottom. The per-column counts must add up to numControllerRows, or index runs past the
    // array.
    static const char* const labels[Layout::numControllerRows] = {
        "POLYPHONY",   "VOLUME",       "GAIN",          "ATTACK",       "RELEASE",      "DETUNE",
        "FINE TUNE",   "BEND SIZE",    "MUTE NOTES",    "HARMONIC MIN", "HARMONIC MAX", "BEND LAST",
        "STYLE",       "BEND TYPE",    "PICKING",       "DI MIX",       "MIC MIX",      "MIC 2 MIX",
        "FLANGER WET", "FLANGER LEFT", "FLANGER RIGHT", "FLANGER TIME", "FLANGER TYPE", "DELAY WET",
        "DELAY TIME",  "DELAY TYPE",   "STRUMMING",     "DAMPING",      "COMP RATIO",   "COMP THRESH"
    };
    int index = 0;
    for (int column = 0; column < Layout::numControllerColumns; ++column)
        for (int i = 0; i < Layout::controllerRowsInColumn[column]; ++i, ++index)
        {
            // Every piece of a row is positioned relative to its origin o.
            const auto row = Layout::controllerRow(column, i);
            const Point<float> o((float) row.x, (float) row.y);
            // The label is right-aligned to end at controllerLabelRight, with 60 px of room before
            // the row origin.
            Materials::label(g, labels[index],
                             { o.x - 60.0f, o.y + 5.0f, 60.0f + (float) Layout::controllerLabelRight, 16.0f }, 10.0f,
                             false, Justification::centredRight);
            darkField(g, toRect(Layout::controllerNumberField).translated(o.x, o.y));
            const auto up = toRect(Layout::controllerUpArrow).translated(o.x, o.y);
            const auto down = toRect(Layout::controllerDownArrow).translated(o.x, o.y);
            g.setColour(Colour(0xff34363b));
            g.fillRoundedRectangle(up.reduced(0.5f), 2.0f);
            g.fillRoundedRectangle(down.reduced(0.5f), 2.0f);
            arrow(g, up, true);
            arrow(g, down, false);
            // Declared inside the loop body, so the learn-box translation is undone at the end of
            // each row instead of piling up.
            Graphics::ScopedSaveState state(g);
            g.addTransform(AffineTransform::translation(o.x + (float) Layout::controllerLearnBox.x,
                                                        o.y + (float) Layout::controllerLearnBox.y));
            ControlArt::learnBox(g, false);
            // Coordinates are now relative to the learn box; the caption starts 15 px to its
            // right.
            Materials::label(g, "LEARN", { 15.0f, 0.0f, 40.0f, 11.0f }, 9.0f, false, Justification::centredLeft);
        }

    button(g, Layout::midiResetButton, "RESET DEFAULTS");
    button(g, Layout::midiCloseButton, "CLOSE");
}

void PageArt::downloadPage(Graphics& g, DownloadPage page)
{
    sheet(g, 1250.0f, page == DownloadPage::failed ? "DOWNLOAD FAILED" : "INSTRUMENT DATA");
    paragraph(g, dataText, { 80.0f, 90.0f, 900.0f, 200.0f }, 14.0f);
    nameplate(g);

    // The offer and failed states both show DOWNLOAD. Only the progress state replaces it with the
    // status field and CANCEL.
    if (page != DownloadPage::progress)
        button(g, Layout::downloadButton, "DOWNLOAD");
    if (page == DownloadPage::progress)
    {
        Materials::label(g, "DOWNLOADING", { 225.0f, 333.0f, 128.0f, 30.0f }, 12.0f, false, Justification::centredLeft);
        // The field is expanded by 4 px so the recess frames the area where the editor draws its
        // status text.
        darkField(g, toRect(Layout::downloadStatusText).expanded(4.0f));
        button(g, Layout::downloadCancelButton, "CANCEL");
    }
    if (page == DownloadPage::failed)
    {
        // The failure bar and the texts around it are placed by fixed numbers, not by layout
        // zones. Only the two links come from the layout.
        const Rectangle<float> bar(440.0f, 332.0f, 560.0f, 40.0f);
        g.setColour(Colour(0xff4a1410));
        g.fillRoundedRectangle(bar, 5.0f);
        g.setColour(Colour(0xffd04030));
        g.drawRoundedRectangle(bar, 5.0f, 1.0f);
        paragraph(
            g,
            "The download did not complete. Please check your Internet connection and try again, or use the offline installer.",
            bar.reduced(12.0f, 5.0f), 13.0f);
        paragraph(g, "Offline installers:", { 300.0f, 395.0f, 140.0f, 17.0f }, 13.0f);
        link(g, Layout::downloadAppLink, "standalone application");
        paragraph(g, "or visit the", { 690.0f, 395.0f, 95.0f, 17.0f }, 13.0f);
        link(g, Layout::downloadSiteLink, "SORVANE website");
    }
}

void PageArt::updateNotice(Graphics& g)
{
    sheet(g, 1250.0f, "A NEW VERSION OF TAMSEL IS AVAILABLE");
    nameplate(g);
    paragraph(g, "An update of the instrument is ready to download. Your settings and presets are kept.",
              { 80.0f, 90.0f, 900.0f, 40.0f }, 14.0f);
    // Each pair couples a layout box with its caption; both version fields are painted the same
    // way.
    for (const auto& [box, text] : { std::pair { Layout::offeredVersionText, "NEW VERSION" },
                                     std::pair { Layout::runningVersionText, "YOUR VERSION" } })
    {
        const Rectangle<float> field((float) box.x, (float) box.y, (float) box.width, (float) Layout::versionBoxHeight);
        // The caption sits 16 px above the field in a 12 px high strip.
        Materials::label(g, text, field.translated(0.0f, -16.0f).withHeight(12.0f), 10.0f, false,
                         Justification::centredLeft);
        darkField(g, field.expanded(3.0f, 2.0f));
    }
    button(g, Layout::updateDownloadButton, "DOWNLOAD");
    button(g, Layout::updateCancelButton, "CANCEL");
}

void PageArt::consentPage(Graphics& g, bool fullChosen)
{
    sheet(g, 1250.0f, "USAGE REPORT");
    nameplate(g);
    paragraph(g,
              "Before Tamsel plays its first note, please choose which usage report it may send when it closes.\n\n"
              "The basic report contains the product version, the operating system and whether the instrument data "
              "are installed. The full report adds anonymous hardware details (processor speed, memory and disk size) "
              "and the host program, which help us test on the systems you use.",
              { 80.0f, 80.0f, 930.0f, 150.0f }, 14.0f);
    link(g, Layout::consentTermsLink, "Read the terms and conditions");

    // Captures g by reference. Only the lit option gets the orange glow, the orange dot and white
    // text.
    auto radio = [&](const Layout::Zone& zone, const String& text, bool lit)
    {
        const auto r = toRect(zone);
        const auto circle = Rectangle<float>(14.0f, 14.0f).withCentre({ r.getX() + 12.0f, r.getCentreY() });
        g.setColour(Colour(0xff0a0a0b));
        g.fillEllipse(circle);
        g.setColour(Palette::brass);
        g.drawEllipse(circle, 1.5f);
        if (lit)
        {
            Materials::glow(g, circle.getCentre(), 9.0f, Palette::orange, 0.5f);
            g.setColour(Palette::orange);
            g.fillEllipse(circle.reduced(3.5f));
        }
        g.setFont(ArtworkFonts::body(14.0f));
        g.setColour(lit ? Colours::white : bodyText);
        g.drawFittedText(text, r.withTrimmedLeft(28.0f).toNearestInt(), Justification::centredLeft, 2, 1.0f);
    };
    // The two calls receive opposite flags, so exactly one radio is lit in each image.
    radio(Layout::consentBasic, "Basic report: version, operating system and installation state", ! fullChosen);
    radio(Layout::consentFull,
          "Full report: the basic report plus anonymous hardware details and the host program, "
          "to help us improve the instrument",
          fullChosen);
    button(g, Layout::consentAgree, "AGREE");
}
