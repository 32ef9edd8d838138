// How much a decorative pattern may draw. A pattern whose spacing or square is zero, negative or
// not finite, or that would need more than `maximumPatternElements` lines or squares (a tiny
// square over a large region), draws its background fill alone: an unbounded loop or billions of
// squares must never stall a frame. The first such pattern of each kind is logged.
#pragma once

#include <mutex>
#include <string_view>

namespace tavlo {

inline constexpr double maximumPatternElements = 100'000;

// Whether a pattern of `elements` lines or squares built on `step` points may be drawn; logs the
// first refusal of `pattern` through `once`.
bool isDrawablePattern(std::string_view pattern, double step, double elements, std::once_flag& once);

} // namespace tavlo
