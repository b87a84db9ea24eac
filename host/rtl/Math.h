#pragma once
// Extended-precision rounding of the platform. Inline: the colour field calls
// them 40,000 times per paint. With -msse3 the truncating conversions compile to
// fisttp, so no x87 rounding-mode switch is needed.

#include <cfenv>
#include <cmath>
#include <cstdint>

// Towards zero.
inline int64_t Trunc(long double x) { return static_cast<int64_t>(x); }

// The whole number at or below x.
inline int64_t Floor(long double x)
{
    const int64_t t = Trunc(x);
    return (static_cast<long double>(t) > x) ? t - 1 : t;
}

// To nearest, halves to the even neighbour (the default rounding mode).
inline int64_t Round(long double x) { return static_cast<int64_t>(std::nearbyintl(x)); }

template <class T> constexpr T Max(T a, T b) { return a > b ? a : b; }
template <class T> constexpr T Min(T a, T b) { return a < b ? a : b; }
