// The region a locale names, for conventions that follow the country rather than the language
// (which way round a date is written, which numbers are national phone numbers).
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// The region subtag of a BCP 47 tag or ICU locale name in upper case ("US" for "en-US" and
// "en_US_POSIX"); empty when the locale names none ("tr").
std::string regionOfLocale(std::string_view localeIdentifier);

} // namespace tavlo
