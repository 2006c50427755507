#include "standalone/WindowPlacement.h"

namespace WindowPlacement
{
namespace
{
juce::Rectangle<int> nearestArea(juce::Rectangle<int> window, const juce::Array<juce::Rectangle<int>>& areas)
{
    auto best = areas.getFirst();
    long long bestOverlap = -1;
    double bestDistance = 0;
    for (const auto& area : areas)
    {
        const auto overlap = window.getIntersection(area);
        const auto overlapSize = (long long) overlap.getWidth() * overlap.getHeight();
        const auto distance = area.getConstrainedPoint(window.getCentre()).getDistanceFrom(window.getCentre());
        if (overlapSize > bestOverlap || (overlapSize == 0 && bestOverlap == 0 && distance < bestDistance))
        {
            best = area;
            bestOverlap = overlapSize;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace

juce::Rectangle<int> initialBounds(int x, int y, int width, int height, const juce::Array<juce::Rectangle<int>>& areas)
{
    if (areas.isEmpty())
        return { x == kUnset ? 0 : x, y == kUnset ? 0 : y, width, height };

    if (x == kUnset || y == kUnset)
    {
        const auto primary = areas.getFirst();
        return { primary.getCentreX() - width / 2, primary.getCentreY() - height / 2, width, height };
    }

    const auto limits = nearestArea({ x, y, width, height }, areas);
    return { juce::jlimit(limits.getX(), juce::jmax(limits.getX(), limits.getRight() - width), x),
             juce::jlimit(limits.getY(), juce::jmax(limits.getY(), limits.getBottom() - height), y), width, height };
}
} // namespace WindowPlacement
