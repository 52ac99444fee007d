#pragma once
// Rounding to whole numbers with halves going to the even neighbour, exactly: only a value that
// is a half in double precision counts as one (5000001.0 stays 5000001; 2.5f is a half). Values
// reached through float arithmetic round as the float they are (0.6f * 100 is 60.0000024).
//
// The conversions to integers saturate at the integer's range; NaN gives 0.

#include <cmath>
#include <cstdint>
#include <limits>

namespace tl {

inline double roundHalfEven(double value) {
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

// A whole-numbered `value` as an Int, saturating; NaN gives 0 (converting it is undefined).
template <class Int>
Int saturatingCast(double value) {
    if (std::isnan(value))
        return 0;
    // Both limits as doubles: the upper one rounds up to 2^63 (or 2^31, exact), so >= is right.
    if (value >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

inline std::int64_t roundToInt64(double value) {
    return saturatingCast<std::int64_t>(roundHalfEven(value));
}

inline int roundToInt(double value) {
    return saturatingCast<int>(roundHalfEven(value));
}

}  // namespace tl
