#pragma once
// Rounding to whole numbers with halves going to the even neighbour.
//
// A value within float precision of a half (for example 2.5f reached through a float chain)
// counts as an exact half.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tl {

inline double roundHalfEven(double value) {
    const double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    // Tolerance scaled to float precision at this magnitude, and always well under a half: past
    // four million floats are whole or half numbers, and a whole one must not count as a half.
    const double tolerance = std::min(std::max(1e-6, std::fabs(value) * 1.2e-7), 0.25);
    if (std::fabs(fraction - 0.5) <= tolerance) {
        return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    }
    return std::round(value);
}

// Out-of-range values saturate; NaN gives 0 (converting it would be undefined).
inline std::int64_t roundToInt64(double value) {
    const double r = roundHalfEven(value);
    if (std::isnan(r))
        return 0;
    if (r >= 9223372036854775807.0)
        return INT64_MAX;
    if (r <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<std::int64_t>(r);
}

inline int roundToInt(double value) {
    const double r = roundHalfEven(value);
    if (std::isnan(r))
        return 0;
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(r);
}

}  // namespace tl
