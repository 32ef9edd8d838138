#include "Platform/Text/ByteCountText.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/rbnf.h>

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

constexpr std::size_t kilobyteIndex = 1;

std::size_t unitIndexFor(std::int64_t bytes)
{
    // Nothing at all reads as a file size does: a spelled-out zero of kilobytes.
    if (bytes == 0)
        return kilobyteIndex;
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
                        // Bytes are named in full, as a file size reads ("30 bytes", not "30 byte").
                        .unitWidth(unitIndex == 0 ? UNUM_UNIT_WIDTH_FULL_NAME : UNUM_UNIT_WIDTH_SHORT)
                        .precision(icu::number::Precision::maxFraction(unit.fractionDigits));
    }
    return *formatter;
}

// The locale's word for zero, its first letter capitalised as the start of the text ("Zero").
icu::UnicodeString spelledZero(const icu::Locale& locale, UErrorCode& status)
{
    icu::RuleBasedNumberFormat spellout(icu::URBNF_SPELLOUT, locale, status);
    icu::UnicodeString word;
    spellout.format(static_cast<std::int32_t>(0), word);
    return word.toTitle(nullptr, locale, U_TITLECASE_NO_LOWERCASE);
}

} // namespace

std::string byteCountText(std::int64_t bytes, const Locale& locale)
{
    const std::size_t unitIndex = unitIndexFor(bytes);
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted =
        formatterFor(unitIndex, locale).formatDouble(static_cast<double>(bytes) / byteUnits()[unitIndex].bytes, status);
    icu::UnicodeString text = formatted.toString(status);
    if (bytes == 0 && U_SUCCESS(status)) {
        icu::ConstrainedFieldPosition digits;
        digits.constrainField(UFIELD_CATEGORY_NUMBER, UNUM_INTEGER_FIELD);
        if (formatted.nextPosition(digits, status)) {
            const icu::UnicodeString word = spelledZero(icuText::localeNamed(locale.identifier()), status);
            text.replace(digits.getStart(), digits.getLimit() - digits.getStart(), word);
        }
    }
    // ICU fails only without memory or data; the plain count still says the size.
    if (U_FAILURE(status))
        return std::to_string(bytes) + " B";
    return icuText::toUTF8(text);
}

} // namespace tavlo
