#include "standalone/WindowPlacement.h"

#include <cstdint>
#include <limits>

namespace WindowPlacement
{
int storedCoordinate(const juce::String& text)
{
    if (text.isEmpty())
        return kUnset;
    // Digits are read into 64 bits and the first ones that could leave an int end the reading:
    // JUCE's own int reading overflows on such text.
    const auto trimmed = text.trimStart();
    const bool negative = trimmed.startsWithChar('-');
    int64_t value = 0;
    for (auto p = trimmed.getCharPointer() + (negative ? 1 : 0); juce::CharacterFunctions::isDigit(*p); ++p)
    {
        value = value * 10 + (*p - '0');
        if (value > (int64_t) std::numeric_limits<int>::max() + 1)
            break;
    }
    value = negative ? -value : value;
    return (int) juce::jlimit<int64_t>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

namespace
{
// The stored corner may be any int: the window it would give is worked out in 64 bits, where
// corner plus size cannot overflow.
using Area = juce::Rectangle<int64_t>;

Area wide(juce::Rectangle<int> r)
{
    return { r.getX(), r.getY(), r.getWidth(), r.getHeight() };
}

juce::Rectangle<int> nearestArea(Area window, const juce::Array<juce::Rectangle<int>>& areas)
{
    auto best = areas.getFirst();
    int64_t bestOverlap = -1;
    double bestDistance = 0;
    const auto centre = window.getCentre().toDouble();
    for (const auto& area : areas)
    {
        const auto overlap = window.getIntersection(wide(area));
        const auto overlapSize = overlap.getWidth() * overlap.getHeight();
        const auto distance = area.toDouble().getConstrainedPoint(centre).getDistanceFrom(centre);
        if (overlapSize > bestOverlap || (overlapSize == 0 && bestOverlap == 0 && distance < bestDistance))
        {
            best = area;
            bestOverlap = overlapSize;
            bestDistance = distance;
        }
    }
    return best;
}

int limit(int64_t low, int64_t high, int64_t value)
{
    return (int) juce::jlimit(low, juce::jmax(low, high), value);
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

    const auto limits = wide(nearestArea({ x, y, width, height }, areas));
    return { limit(limits.getX(), limits.getRight() - width, x), limit(limits.getY(), limits.getBottom() - height, y),
             width, height };
}
} // namespace WindowPlacement
