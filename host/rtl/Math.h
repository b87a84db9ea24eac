#pragma once
// Extended-precision rounding of the platform. Inline: the colour field calls
// them 40,000 times per paint. With -msse3 the truncating conversions compile to
// fisttp, so no x87 rounding-mode switch is needed.

#include <cmath>
#include <cstdint>
#include <limits>

// Towards zero.
inline int64_t Trunc(long double x) { return static_cast<int64_t>(x); }

// The whole number at or below x.
inline int64_t Floor(long double x)
{
    const int64_t t = Trunc(x);
    return (static_cast<long double>(t) > x) ? t - 1 : t;
}

// To nearest, halves to the even neighbour. Adding and taking away 2^(digits-1)
// rounds in the default rounding mode without the library call's costly
// save and restore of the floating-point environment.
inline int64_t Round(long double x)
{
    constexpr long double shift = static_cast<long double>(1ULL << (std::numeric_limits<long double>::digits - 1));
    if (!(std::fabs(x) < shift)) return static_cast<int64_t>(x);
    const long double r = x >= 0 ? (x + shift) - shift : (x - shift) + shift;
    return static_cast<int64_t>(r);
}

template <class T> constexpr T Max(T a, T b) { return a > b ? a : b; }
template <class T> constexpr T Min(T a, T b) { return a < b ? a : b; }
