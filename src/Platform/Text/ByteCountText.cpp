#include "Platform/Text/ByteCountText.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

#include <unicode/measunit.h>
#include <unicode/numberformatter.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace tavlo {
namespace {

struct ByteUnit {
    icu::MeasureUnit unit;
    double bytes;
    int fractionDigits;
};

const std::array<ByteUnit, 6>& byteUnits()
{
    static const std::array<ByteUnit, 6> units{{
        {icu::MeasureUnit::getByte(), 1, 0},
        {icu::MeasureUnit::getKilobyte(), 1e3, 0},
        {icu::MeasureUnit::getMegabyte(), 1e6, 1},
        {icu::MeasureUnit::getGigabyte(), 1e9, 2},
        {icu::MeasureUnit::getTerabyte(), 1e12, 2},
        {icu::MeasureUnit::getPetabyte(), 1e15, 2},
    }};
    return units;
}

std::size_t unitIndexFor(std::int64_t bytes)
{
    // The magnitude decides the unit; a negative count reads like its positive one.
    const double magnitude = std::abs(static_cast<double>(bytes));
    std::size_t chosen = 0;
    for (std::size_t index = 1; index < byteUnits().size(); ++index)
        if (magnitude >= byteUnits()[index].bytes)
            chosen = index;
    return chosen;
}

// Setting a formatter up costs far more than formatting with it; a thread keeps those of the last
// locale it formatted in, one per unit.
const icu::number::LocalizedNumberFormatter& formatterFor(std::size_t unitIndex, const Locale& locale)
{
    thread_local std::string formattersLocale;
    thread_local std::array<std::optional<icu::number::LocalizedNumberFormatter>, 6> formatters;
    if (formattersLocale != locale.identifier()) {
        formatters = {};
        formattersLocale = locale.identifier();
    }
    std::optional<icu::number::LocalizedNumberFormatter>& formatter = formatters[unitIndex];
    if (!formatter) {
        const ByteUnit& unit = byteUnits()[unitIndex];
        formatter = icu::number::NumberFormatter::withLocale(icuText::localeNamed(locale.identifier()))
                        .unit(unit.unit)
                        .unitWidth(UNUM_UNIT_WIDTH_SHORT)
                        .precision(icu::number::Precision::fixedFraction(unit.fractionDigits));
    }
    return *formatter;
}

} // namespace

std::string byteCountText(std::int64_t bytes, const Locale& locale)
{
    const std::size_t unitIndex = unitIndexFor(bytes);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatterFor(unitIndex, locale)
                                        .formatDouble(static_cast<double>(bytes) / byteUnits()[unitIndex].bytes, status)
                                        .toString(status);
    // ICU fails only without memory or data; the plain count still says the size.
    if (U_FAILURE(status))
        return std::to_string(bytes) + " B";
    return icuText::toUTF8(text);
}

} // namespace tavlo
