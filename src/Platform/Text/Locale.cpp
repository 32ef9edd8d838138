// Locale names through ICU's canonicalisation, POSIX values cut to their language and territory.
#include "Platform/Text/Locale.h"

#include <unicode/uloc.h>

#include <array>
#include <cstdlib>

namespace tavlo {
namespace {

constexpr std::string_view posixLocale = "en_US_POSIX";

// "tr_TR.UTF-8@euro" names the language and territory before the first '.' or '@'.
std::string_view withoutCodesetAndModifier(std::string_view identifier)
{
    // Without a '.' or '@' the search gives npos, and substr then keeps the whole name.
    return identifier.substr(0, identifier.find_first_of(".@"));
}

std::string canonicalIdentifier(std::string_view identifier)
{
    std::string_view name = withoutCodesetAndModifier(identifier);
    // The comparison follows the cut, so "C.UTF-8" becomes "en_US_POSIX" just as "C" does.
    if (name == "C" || name == "POSIX")
        return std::string(posixLocale);
    // ICU reads up to a terminating NUL, which a string_view does not promise, hence the copy.
    std::string given(name);
    std::array<char, ULOC_FULLNAME_CAPACITY> canonical{};
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = uloc_canonicalize(given.c_str(), canonical.data(), static_cast<int32_t>(canonical.size()), &status);
    // A result that exactly fills the buffer raises only a warning, which U_FAILURE lets through,
    // so it is tested separately. The name returned then has already lost its codeset and
    // modifier.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return given;
    return std::string(canonical.data(), static_cast<std::size_t>(length));
}

std::string languageOf(const std::string& identifier)
{
    std::array<char, ULOC_LANG_CAPACITY> language{};
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = uloc_getLanguage(identifier.c_str(), language.data(), static_cast<int32_t>(language.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return std::string(language.data(), static_cast<std::size_t>(length));
}

} // namespace

// The language and direction are read from identifier_, so it must stay declared before them in
// the class: members are initialised in declaration order.
Locale::Locale(std::string_view identifier)
    : identifier_(canonicalIdentifier(identifier)), language_(languageOf(identifier_)),
      rightToLeft_(uloc_isRightToLeft(identifier_.c_str()) != 0)
{
}

Locale Locale::current()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: LC_ALL="" with LANG="tr_TR.UTF-8" gives "tr_TR".
        if (value != nullptr && *value != '\0')
            return Locale(value);
    }
    return Locale(posixLocale);
}

} // namespace tavlo
