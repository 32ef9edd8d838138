// Language and script codes through ICU's likely-subtags data.
#include "Platform/Text/LanguageCode.h"

#include <unicode/uloc.h>

#include <array>

namespace tavlo {
namespace {

// An ICU lookup that writes into a buffer; empty when it fails.
template <std::size_t capacity, typename Lookup> std::string lookedUp(Lookup&& lookup)
{
    std::array<char, capacity> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = lookup(buffer.data(), static_cast<int32_t>(buffer.size()), &status);
    // A result that exactly fills the buffer brings only a warning, which U_FAILURE does not
    // count; it is treated as a failure here too.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace

LanguageCode languageCode(std::string_view identifier)
{
    // ICU's C functions need a terminating null, which a string_view does not promise.
    const std::string given(identifier);
    const std::string canonical = lookedUp<ULOC_FULLNAME_CAPACITY>(
        [&](char* buffer, int32_t size, UErrorCode* status) { return uloc_canonicalize(given.c_str(), buffer, size, status); });
    const std::string& name = canonical.empty() ? given : canonical;
    // Likely subtags supply the script an identifier leaves out: "zh_TW" becomes "zh_Hant_TW". If
    // a lookup fails, the previous form of the identifier is used.
    const std::string maximized = lookedUp<ULOC_FULLNAME_CAPACITY>(
        [&](char* buffer, int32_t size, UErrorCode* status) { return uloc_addLikelySubtags(name.c_str(), buffer, size, status); });
    const std::string& full = maximized.empty() ? name : maximized;

    LanguageCode code;
    // The language is looked up in `name`, not `full`: likely subtags would supply a language for
    // a bare region as well, and an identifier without one must leave threeLetter empty.
    if (!lookedUp<ULOC_LANG_CAPACITY>([&](char* buffer, int32_t size, UErrorCode* status) {
             return uloc_getLanguage(name.c_str(), buffer, size, status);
         }).empty())
        code.threeLetter = uloc_getISO3Language(name.c_str());
    code.script = lookedUp<ULOC_SCRIPT_CAPACITY>(
        [&](char* buffer, int32_t size, UErrorCode* status) { return uloc_getScript(full.c_str(), buffer, size, status); });
    return code;
}

} // namespace tavlo
