#pragma once

/** The output meter's scale: the synthesiser's level accumulator of the last block as the
    percent of the meter that lights. */
namespace MeterScale
{
/** d = 10 log10((energy / 100)^2), below -30 dB treated as silence, then the first step of
    the meter's dB table that d reaches; NaN lights nothing. */
int percentForEnergy(double outputEnergy) noexcept;
} // namespace MeterScale
