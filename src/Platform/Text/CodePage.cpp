#include "Platform/Text/CodePage.h"

#include "Platform/Text/TextError.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace tavlo {

namespace {

// Windows code-page numbers and the ICU converters that read them. Names are ICU aliases that
// open the Windows variant of each page (windows-31j is Shift-JIS as Windows extends it).
constexpr std::array<std::pair<std::int64_t, std::string_view>, 20> windowsCodePages{{
    {437, "IBM437"},        {850, "IBM850"},        {852, "IBM852"},        {866, "IBM866"},        {874, "windows-874"},
    {932, "windows-31j"},   {936, "windows-936"},   {949, "windows-949"},   {950, "windows-950"},   {1250, "windows-1250"},
    {1251, "windows-1251"}, {1252, "windows-1252"}, {1253, "windows-1253"}, {1254, "windows-1254"}, {1255, "windows-1255"},
    {1256, "windows-1256"}, {1257, "windows-1257"}, {1258, "windows-1258"}, {10000, "macintosh"},   {65001, "UTF-8"},
}};

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterHandle = std::unique_ptr<UConverter, ConverterCloser>;

// One open converter per page and thread: opening one per decode would cost more than decoding
// the short stretches an RTF document is made of.
UConverter* converterFor(std::string_view name)
{
    thread_local std::string openName;
    thread_local ConverterHandle open;
    if (open && openName == name) {
        ucnv_reset(open.get());
        return open.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    ConverterHandle converter(ucnv_open(std::string(name).c_str(), &status));
    if (U_FAILURE(status) || !converter)
        throw TextError("ICU has no converter \"" + std::string(name) + "\"; install ICU with its full conversion data");
    status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    open = std::move(converter);
    openName = name;
    return open.get();
}

} // namespace

CodePage CodePage::windows1252()
{
    return CodePage("windows-1252");
}

CodePage CodePage::macRoman()
{
    return CodePage("macintosh");
}

std::optional<CodePage> CodePage::windows(std::int64_t number)
{
    const auto found =
        std::find_if(windowsCodePages.begin(), windowsCodePages.end(), [number](const auto& entry) { return entry.first == number; });
    if (found == windowsCodePages.end())
        return std::nullopt;
    return CodePage(found->second);
}

std::optional<std::string> CodePage::decode(std::string_view bytes) const
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return std::string(bytes);
    UConverter* converter = converterFor(converterName_);
    // No page of the table gives more UTF-16 units than it takes bytes; the retry is for safety.
    std::u16string units(bytes.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t length = ucnv_toUChars(converter, units.data(), static_cast<std::int32_t>(units.size()), bytes.data(),
                                        static_cast<std::int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        units.assign(static_cast<std::size_t>(length) + 1, u'\0');
        status = U_ZERO_ERROR;
        ucnv_reset(converter);
        length = ucnv_toUChars(converter, units.data(), static_cast<std::int32_t>(units.size()), bytes.data(),
                               static_cast<std::int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status))
        return std::nullopt;
    units.resize(static_cast<std::size_t>(length));
    std::string text;
    icu::UnicodeString(false, units.data(), length).toUTF8String(text);
    return text;
}

} // namespace tavlo
