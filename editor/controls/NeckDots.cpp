#include "editor/controls/NeckDots.h"

#include "editor/controls/HalfSize.h"

#include <iterator>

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
    IzorvidJUCEDotsControl_Notifications::NoteDot dots[kHighestNote - kLowestNote + 1];
    listener->getDots(kLowestNote, (int) std::size(dots), dots);
    for (const auto& dot : dots)
        if (dot.mapped && dot.x != 0)
            drawHalfSize(g, dot.sounding ? onDot : offDot, dot.x + kDotOffsetX, dot.y + kDotOffsetY);
}
