/*
 * Shows the lit question mark while the pointer is over the help zone. A click inside that zone
 * opens a popup menu without blocking. The chosen item comes back asynchronously and goes to
 * handleMenuResult. That method hands a page or the manual to the launcher, which applies its own
 * checks, or shows the legal notice in a message box.
 */
#include "editor/controls/HelpButton.h"

#include "editor/controls/HalfSize.h"
#include "editor/controls/LinkSettings.h"
#include "editor/EditorLayout.h"

Izorvid_VT_HELP_JUCE_Control::Izorvid_VT_HELP_JUCE_Control(const juce::Image& litQuestionMark,
                                                           DesktopLauncher& launcherToUse)
    : launcher(launcherToUse), image(litQuestionMark)
{
    // Item ids come from MenuItem, which starts at 1, so they never clash with the 0 a dismissed
    // menu returns.
    menu.addItem(openManual, "Open Manual...");
    menu.addSeparator();
    menu.addItem(productInfo, "Product Info...");
    menu.addItem(downloadUpdates, "Download Updates...");
    menu.addItem(legalInfo, "Legal Info...");
    menu.addItem(distributorWebsite, "Veltrane Website...");
    menu.addSeparator();
    menu.addItem(makerWebsite, "SORVANE Website...");
}

Izorvid_VT_HELP_JUCE_Control::~Izorvid_VT_HELP_JUCE_Control() = default;

void Izorvid_VT_HELP_JUCE_Control::mouseMove(const juce::MouseEvent& e)
{
    // The zone, not the whole component, decides the hover, so moves outside it turn the lit image
    // off.
    hovered = EditorLayout::helpButtonZone.contains(e.x, e.y);
    setMouseCursor(hovered ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void Izorvid_VT_HELP_JUCE_Control::mouseExit(const juce::MouseEvent&)
{
    hovered = false;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    repaint();
}

void Izorvid_VT_HELP_JUCE_Control::mouseUp(const juce::MouseEvent& e)
{
    // Clicks outside the zone open no menu.
    if (! EditorLayout::helpButtonZone.contains(e.x, e.y))
        return;
    // Clears the lit image before the menu appears, since no mouseExit may arrive while the menu
    // holds the mouse.
    hovered = false;
    repaint();
    // The menu answers later; the editor may be gone by then.
    menu.showMenuAsync(juce::PopupMenu::Options(),
                       [safe = juce::Component::SafePointer<Izorvid_VT_HELP_JUCE_Control>(this)](int result)
                       {
                           // The SafePointer reads null once the control has been deleted, so a
                           // late menu result is dropped.
                           if (safe != nullptr)
                               safe->handleMenuResult(result);
                       });
}

void Izorvid_VT_HELP_JUCE_Control::handleMenuResult(int itemId)
{
    switch (itemId)
    {
        case openManual:
            // openDocument refuses an empty, relative or missing path; the false result is
            // ignored, so nothing opens and no message appears.
            launcher.openDocument(LinkSettings::manualPath());
            break;
        case productInfo:
            launcher.openAddress(LinkSettings::productPage());
            break;
        case downloadUpdates:
            launcher.openAddress(LinkSettings::downloadPage());
            break;
        case legalInfo:
            // The box is asynchronous and has no associated component, so it does not depend on
            // this control staying alive.
            juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::InfoIcon, "Legal Info",
                                                   "VST Plugin (Interface) Technology by Steinberg Media Technologies",
                                                   {}, nullptr);
            break;
        case distributorWebsite:
            launcher.openAddress(LinkSettings::distributorHome());
            break;
        case makerWebsite:
            launcher.openAddress(LinkSettings::makerHome());
            break;
        default:
            break;
    }
}

void Izorvid_VT_HELP_JUCE_Control::paint(juce::Graphics& g)
{
    if (hovered)
        drawHalfSize(g, image, 0, 0);
}
