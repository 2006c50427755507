/*
 * Draws the level meter in two layers: the full lit image, then the top part of the unlit image
 * over it. The unlit part covers more as the percent written by setPercent falls. coveredHeight
 * turns the percent into editor pixels, and paint reads twice that many rows from the unlit image,
 * which is stored at double size.
 */
#include "editor/controls/LevelMeter.h"

#include "editor/controls/HalfSize.h"
#include "editor/EditorLayout.h"

namespace
{
constexpr int kImageX = EditorLayout::meterImage.x;
constexpr int kImageY = EditorLayout::meterImage.y;
} // namespace

IzorvidJUCEMeterControl::IzorvidJUCEMeterControl(const juce::Image& lit, const juce::Image& unlit)
    : litImage(lit), unlitImage(unlit)
{
}

IzorvidJUCEMeterControl::~IzorvidJUCEMeterControl() = default;

int IzorvidJUCEMeterControl::coveredHeight(int percentValue) noexcept
{
    // Written as height - height * percent / 100 so that 50 % gives exactly 55.
    const double covered = kMeterHeight - kMeterHeight * (double) percentValue / 100.0;
    const int whole = (int) covered;
    // Fractions are truncated, and anything under one pixel covers nothing. At 100 % the result is
    // 0, and above 100 % the negative result also becomes 0.
    return whole < 1 ? 0 : whole;
}

void IzorvidJUCEMeterControl::paint(juce::Graphics& g)
{
    drawHalfSize(g, litImage, kImageX, kImageY);
    // Clamped to the unlit image's drawn height so the source rows never run past the image.
    const int covered = std::min(coveredHeight(percent), unlitImage.getHeight() / 2);
    if (covered > 0 && unlitImage.isValid())
        g.drawImage(unlitImage, kImageX, kImageY, unlitImage.getWidth() / 2, covered, 0, 0, unlitImage.getWidth(),
                    2 * covered);
}
