#include "Platform/Text/RelativeDateText.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

#include <unicode/reldatefmt.h>

#include <array>
#include <memory>
#include <string>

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

// Making a formatter loads the locale's data, far more than formatting costs; a thread keeps one of
// each width for the last locale it formatted in. One ICU failed to make is never kept.
const icu::RelativeDateTimeFormatter* formatterFor(RelativeDateWidth width, const Locale& locale)
{
    thread_local std::string formattersLocale;
    thread_local std::array<std::unique_ptr<icu::RelativeDateTimeFormatter>, 2> formatters;
    if (formattersLocale != locale.identifier()) {
        formatters = {};
        formattersLocale = locale.identifier();
    }
    std::unique_ptr<icu::RelativeDateTimeFormatter>& formatter = formatters[width == RelativeDateWidth::wide ? 1 : 0];
    if (!formatter) {
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::RelativeDateTimeFormatter>(icuText::localeNamed(locale.identifier()), nullptr,
                                                                     width == RelativeDateWidth::wide ? UDAT_STYLE_LONG : UDAT_STYLE_SHORT,
                                                                     UDISPCTX_CAPITALIZATION_NONE, status);
        if (U_FAILURE(status))
            return nullptr;
        formatter = std::move(made);
    }
    return formatter.get();
}

} // namespace

std::string relativeAmountText(double amount, Calendar::Unit unit, RelativeDatePresentation presentation, RelativeDateWidth width,
                               const Locale& locale)
{
    const icu::RelativeDateTimeFormatter* found = formatterFor(width, locale);
    // ICU fails only without memory or data; the signed amount still says how far.
    if (!found)
        return std::to_string(static_cast<std::int64_t>(amount));
    const icu::RelativeDateTimeFormatter& formatter = *found;
    UErrorCode status = U_ZERO_ERROR;
    const URelativeDateTimeUnit relativeUnit = relativeUnitOf(unit);
    const icu::FormattedRelativeDateTime formatted = presentation == RelativeDatePresentation::named
        ? formatter.formatToValue(amount, relativeUnit, status)
        : formatter.formatNumericToValue(amount, relativeUnit, status);
    const icu::UnicodeString text = formatted.toString(status);
    // ICU fails only without memory or data; the signed amount still says how far.
    if (U_FAILURE(status))
        return std::to_string(static_cast<std::int64_t>(amount));
    return icuText::toUTF8(text);
}

} // namespace tavlo
