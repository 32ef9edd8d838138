// Regions through ICU's locale parsing.
#include "Platform/Text/LocaleRegion.h"

#include "Platform/Text/IcuLocale.h"

namespace tavlo {

std::string regionOfLocale(std::string_view localeIdentifier)
{
    return icuText::localeNamed(localeIdentifier).getCountry();
}

} // namespace tavlo
