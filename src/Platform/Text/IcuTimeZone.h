// Time zones named by their IANA identifiers, as ICU makes them.
// Private to the text layer: no header outside src/Platform/Text includes it.
#pragma once

#include <unicode/timezone.h>

#include <memory>
#include <string_view>

namespace tavlo::icuText {

// The zone of the identifier ("Europe/Istanbul", "UTC"). Throws TextError for an identifier ICU
// does not know, rather than falling back to GMT as ICU itself does.
std::unique_ptr<icu::TimeZone> timeZoneNamed(std::string_view identifier);

} // namespace tavlo::icuText
