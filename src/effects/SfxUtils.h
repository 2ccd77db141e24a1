#pragma once
// Small helpers of the effect modules: angle constants, reading property maps (whole numbers
// rounded and saturated) and turning sums of property values into seeds.

#include "effects/LUEffect.h"
#include "toolbox/Cast.h"

#include <cmath>
#include <cstdint>
#include <map>

// Half a turn, and one degree, in radians.
inline constexpr double kSfxPi = 3.14159265358979323846;
inline constexpr double kSfxDegree = kSfxPi / 180;

namespace NSfxUtils {

// The map's value for id, or the default.
inline double readmap(const std::map<int, double>& map, int id, double defaultValue)
{
    const auto it = map.find(id);
    return it == map.end() ? defaultValue : it->second;
}

// The unit's value for id (sfxProps) rounded to the nearest int, halves upward, saturating at
// the int range (NaN gives the lowest int); the default when the unit has none.
inline int GetPropNumI(const wxLUEffectTypes::Properties_t& p, int id, int defaultValue)
{
    const auto it = p.sfxProps.find(id);
    return it == p.sfxProps.end() ? defaultValue : lulib::cast::nearest_cast<int>(it->second);
}

// A seed from a sum of property values, the same on every machine: the value truncated toward
// zero when that fits an int; otherwise the truncated value reduced modulo 2^32 into the int
// range (so it still depends on every input); 0 for NaN or an infinity.
inline int SeedFromValue(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated >= -2147483648.0 && truncated <= 2147483647.0)
        return static_cast<int>(truncated);
    // fmod is exact, so the remainder is an integer of magnitude below 2^32.
    const double rest = std::fmod(truncated, 4294967296.0);
    const std::uint32_t bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(rest));
    return bits < 0x80000000u ? static_cast<int>(bits)
                              : static_cast<int>(static_cast<std::int64_t>(bits) - 4294967296LL);
}

}  // namespace NSfxUtils
