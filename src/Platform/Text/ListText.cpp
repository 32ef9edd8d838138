// A list formatter is made per call: lists are joined for a label or a filter text at a time, not
// per row of a page.
#include "Platform/Text/ListText.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

#include <unicode/listformatter.h>

#include <memory>
#include <vector>

namespace tavlo {
namespace {

UListFormatterWidth icuWidthOf(ListWidth width)
{
    switch (width) {
    case ListWidth::standard:
        return ULISTFMT_WIDTH_WIDE;
    case ListWidth::shortWidth:
        return ULISTFMT_WIDTH_SHORT;
    case ListWidth::narrow:
        return ULISTFMT_WIDTH_NARROW;
    }
    return ULISTFMT_WIDTH_WIDE;
}

// ICU fails only without memory or data; the items still read joined by commas.
std::string joinedWithCommas(std::span<const std::string> items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

} // namespace

std::string listText(std::span<const std::string> items, ListKind type, ListWidth width, const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(
        icuText::localeNamed(locale.identifier()), type == ListKind::conjunction ? ULISTFMT_TYPE_AND : ULISTFMT_TYPE_OR, icuWidthOf(width),
        status));
    if (U_FAILURE(status) || !formatter)
        return joinedWithCommas(items);
    std::vector<icu::UnicodeString> pieces;
    pieces.reserve(items.size());
    for (const std::string& item : items)
        pieces.push_back(icuText::fromUTF8(item));
    icu::UnicodeString joined;
    formatter->format(pieces.data(), static_cast<int32_t>(pieces.size()), joined, status);
    return U_FAILURE(status) ? joinedWithCommas(items) : icuText::toUTF8(joined);
}

} // namespace tavlo
