// Time zones from ICU's zone data.
#include "Platform/Text/IcuTimeZone.h"

#include "Platform/Text/IcuString.h"
#include "Platform/Text/TextError.h"

#include <string>

namespace tavlo::icuText {

std::unique_ptr<icu::TimeZone> openTimeZone(std::string_view identifier)
{
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(fromUTF8(identifier)));
    // ICU answers an identifier it cannot read with its unknown zone, which behaves like GMT but
    // has an ID of its own, so a requested "GMT" still passes this test.
    if (!zone || *zone == icu::TimeZone::getUnknown())
        throw TextError("Unknown time zone \"" + std::string(identifier) + "\"; give an IANA name such as \"Europe/Istanbul\" or \"UTC\".");
    return zone;
}

} // namespace tavlo::icuText
