// The texts that describe a copy capture did not keep because it was over the size limit, shared
// by the palette's ghost row and the shelf's ghost card: what was not saved and where it came
// from, and the limit it went over.
#pragma once

#include <string>

namespace tavlo {

class Locale;
struct SkippedCopy;

namespace GhostCard {

// "Not saved: 12 MB image from Photos", "… from another app" when the copy names no application.
std::string title(const SkippedCopy& ghost, const Locale& locale);
// "(limit 10 MB)".
std::string detail(const SkippedCopy& ghost, const Locale& locale);

} // namespace GhostCard
} // namespace tavlo
