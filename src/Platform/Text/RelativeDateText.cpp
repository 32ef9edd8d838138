#include "Platform/Text/RelativeDateText.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

#include <unicode/reldatefmt.h>

namespace tavlo {
namespace {

URelativeDateTimeUnit relativeUnitOf(Calendar::Unit unit)
{
    switch (unit) {
    case Calendar::Unit::year:
        return UDAT_REL_UNIT_YEAR;
    case Calendar::Unit::month:
        return UDAT_REL_UNIT_MONTH;
    case Calendar::Unit::day:
        return UDAT_REL_UNIT_DAY;
    case Calendar::Unit::hour:
        return UDAT_REL_UNIT_HOUR;
    case Calendar::Unit::minute:
        return UDAT_REL_UNIT_MINUTE;
    case Calendar::Unit::second:
        return UDAT_REL_UNIT_SECOND;
    }
    return UDAT_REL_UNIT_DAY;
}

} // namespace

std::string relativeAmountText(std::int32_t amount, Calendar::Unit unit, RelativeDatePresentation presentation,
                             RelativeDateWidth width, const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::RelativeDateTimeFormatter formatter(icuText::localeNamed(locale.identifier()), nullptr,
                                                   width == RelativeDateWidth::wide ? UDAT_STYLE_LONG : UDAT_STYLE_SHORT,
                                                   UDISPCTX_CAPITALIZATION_NONE, status);
    const URelativeDateTimeUnit relativeUnit = relativeUnitOf(unit);
    const icu::FormattedRelativeDateTime formatted = presentation == RelativeDatePresentation::named
        ? formatter.formatToValue(amount, relativeUnit, status)
        : formatter.formatNumericToValue(amount, relativeUnit, status);
    const icu::UnicodeString text = formatted.toString(status);
    // ICU fails only without memory or data; the signed amount still says how far.
    if (U_FAILURE(status))
        return std::to_string(amount);
    return icuText::toUTF8(text);
}

} // namespace tavlo
