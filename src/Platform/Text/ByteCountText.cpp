#include "Platform/Text/ByteCountText.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

#include <unicode/measunit.h>
#include <unicode/numberformatter.h>

#include <array>
#include <cstdlib>

namespace tavlo {
namespace {

struct ByteUnit {
    icu::MeasureUnit unit;
    double bytes;
    int fractionDigits;
};

ByteUnit unitFor(std::int64_t bytes)
{
    // The magnitude decides the unit; a negative count reads like its positive one.
    const double magnitude = std::abs(static_cast<double>(bytes));
    const std::array<ByteUnit, 5> units{{
        {icu::MeasureUnit::getKilobyte(), 1e3, 0},
        {icu::MeasureUnit::getMegabyte(), 1e6, 1},
        {icu::MeasureUnit::getGigabyte(), 1e9, 2},
        {icu::MeasureUnit::getTerabyte(), 1e12, 2},
        {icu::MeasureUnit::getPetabyte(), 1e15, 2},
    }};
    ByteUnit chosen{icu::MeasureUnit::getByte(), 1, 0};
    for (const ByteUnit& unit : units)
        if (magnitude >= unit.bytes)
            chosen = unit;
    return chosen;
}

} // namespace

std::string byteCountText(std::int64_t bytes, const Locale& locale)
{
    const ByteUnit unit = unitFor(bytes);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icuText::localeNamed(locale.identifier()))
                                        .unit(unit.unit)
                                        .unitWidth(UNUM_UNIT_WIDTH_SHORT)
                                        .precision(icu::number::Precision::fixedFraction(unit.fractionDigits))
                                        .formatDouble(static_cast<double>(bytes) / unit.bytes, status)
                                        .toString(status);
    // ICU fails only without memory or data; the plain count still says the size.
    if (U_FAILURE(status))
        return std::to_string(bytes) + " B";
    return icuText::toUTF8(text);
}

} // namespace tavlo
