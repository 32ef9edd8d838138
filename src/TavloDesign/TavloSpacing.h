// The spacing scale, in points, on a 4-point grid: the number in a name counts 4-point steps, and a
// name ending in _5 adds a half step.
#pragma once

namespace tavlo::TavloSpacing {

inline constexpr double s0_5 = 2;
inline constexpr double s1 = 4;
inline constexpr double s1_5 = 6;
inline constexpr double s2 = 8;
inline constexpr double s2_5 = 10;
inline constexpr double s3 = 12;
inline constexpr double s4 = 16;
inline constexpr double s5 = 20;
inline constexpr double s6 = 24;
inline constexpr double s8 = 32;
inline constexpr double s10 = 40;

} // namespace tavlo::TavloSpacing
