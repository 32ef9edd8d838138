// Opening an ICU time zone by its identifier, for the calendar and the date writers.
// Private to the text layer: no header outside src/Platform/Text includes it.
#pragma once

#include <unicode/timezone.h>

#include <memory>
#include <string_view>

namespace tavlo::icuText {

// The zone of an IANA name ("Europe/Istanbul", "UTC") or a custom offset ("GMT+03:00"); throws
// TextError for a name ICU does not know, instead of silently using ICU's unknown zone (GMT).
std::unique_ptr<icu::TimeZone> openTimeZone(std::string_view identifier);

} // namespace tavlo::icuText
