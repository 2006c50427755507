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

void IzorvidJUCEDotsControl::paint(juce::Graphics& g)
{
    if (listener == nullptr || ! animate.load())
        return;
    for (int note = kLowestNote; note <= kHighestNote; ++note)
    {
        bool sounding = false;
        if (! listener->getDotState(note, sounding))
            continue;
        const int x = listener->getNoteDotX(note);
        if (x == 0)
            continue;
        drawHalfSize(g, sounding ? onDot : offDot, x + kDotOffsetX, listener->getNoteDotY(note) + kDotOffsetY);
    }
}
