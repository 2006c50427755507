/*
 * Draws a dot for each note from 40 to 76 where the listener places it, lit while the note sounds.
 * On each timer tick, repaintChangedDots compares readDots with the shown array and repaints only
 * the dots that changed. Paint records in staleArea any dot it drew differently from shown, so the
 * next tick repaints that area too.
 */
#include "editor/controls/NeckDots.h"

#include "editor/controls/HalfSize.h"

IzorvidJUCEDotsControl::IzorvidJUCEDotsControl(IzorvidJUCEDotsControl_Notifications* listenerToUse,
                                               const juce::Image& offDotImage, const juce::Image& onDotImage)
    : listener(listenerToUse), offDot(offDotImage), onDot(onDotImage)
{
}

IzorvidJUCEDotsControl::~IzorvidJUCEDotsControl() = default;

void IzorvidJUCEDotsControl::setAnimate(bool shouldAnimate)
{
    animate.store(shouldAnimate);
    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<juce::Component>(this)]
        {
            if (safe != nullptr)
                safe->repaint();
        });
}

IzorvidJUCEDotsControl::ShownDots IzorvidJUCEDotsControl::readDots()
{
    ShownDots result {};
    // With no listener, or with drawing off, every entry stays empty, so nothing is drawn and
    // every dot in shown counts as changed.
    if (listener == nullptr || ! animate.load())
        return result;
    IzorvidJUCEDotsControl_Notifications::NoteDot dots[kDotCount];
    listener->getDots(kLowestNote, kDotCount, dots);
    for (int i = 0; i < kDotCount; ++i)
    {
        const auto& dot = dots[i];
        // An unmapped note, or one whose x is 0, leaves its entry empty.
        if (! dot.mapped || dot.x == 0)
            continue;
        const auto& image = dot.sounding ? onDot : offDot;
        if (image.isValid())
            result[(size_t) i] = {
                { dot.x + kDotOffsetX, dot.y + kDotOffsetY, image.getWidth() / 2, image.getHeight() / 2 }, dot.sounding
            };
    }
    return result;
}

void IzorvidJUCEDotsControl::noteDrawn(juce::Graphics& g, const ShownDots& drawn)
{
    // Only dots inside this paint's clip count. Both the old and the new bounds join staleArea, so
    // both places get repainted.
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i] != shown[i]
            && (g.clipRegionIntersects(drawn[i].bounds) || g.clipRegionIntersects(shown[i].bounds)))
            staleArea = staleArea.getUnion(drawn[i].bounds).getUnion(shown[i].bounds);
}

void IzorvidJUCEDotsControl::repaintChangedDots()
{
    const auto now = readDots();
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != shown[i])
        {
            // Both the old and the new place are repainted, each one pixel wider, so a moved dot
            // leaves no trace.
            repaint(shown[i].bounds.expanded(1));
            repaint(now[i].bounds.expanded(1));
            shown[i] = now[i];
        }
    if (! staleArea.isEmpty())
        repaint(staleArea.expanded(1));
    staleArea = {};
}

void IzorvidJUCEDotsControl::paint(juce::Graphics& g)
{
    const auto dots = readDots();
    noteDrawn(g, dots);
    for (const auto& dot : dots)
        if (! dot.bounds.isEmpty())
            drawHalfSize(g, dot.lit ? onDot : offDot, dot.bounds.getX(), dot.bounds.getY());
}
