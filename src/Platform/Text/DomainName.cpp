// IDNA through ICU's UTS #46 implementation.
#include "Platform/Text/DomainName.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/TextError.h"
#include "Platform/Text/UTF8.h"

#include <unicode/uidna.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace tavlo {
namespace {

// Errors that browsers let pass: they do not check hyphens or the lengths of labels and names.
constexpr std::uint32_t toleratedErrors = UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG
    | UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

// Opened once; ICU's UTS #46 object is immutable and may be used from every thread at once.
const UIDNA& uts46()
{
    static const UIDNA* const idna = [] {
        UErrorCode status = U_ZERO_ERROR;
        UIDNA* opened = uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ, &status);
        if (U_FAILURE(status))
            throw TextError(std::string("Could not open IDNA processing: ") + u_errorName(status));
        return opened;
    }();
    return *idna;
}

std::string asciiLowercased(std::string_view text)
{
    std::string lowered(text);
    for (char& byte : lowered) {
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<char>(byte - 'A' + 'a');
    }
    return lowered;
}

// The UTS #46 ASCII form, or none when processing reports an error browsers do not tolerate.
std::optional<std::string> processed(std::string_view name)
{
    if (name.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 4))
        return std::nullopt;
    // A first guess; a longer result is written again into a buffer of the size ICU asks for.
    std::string ascii(name.size() + 64, '\0');
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        const std::int32_t length = uidna_nameToASCII_UTF8(&uts46(), name.data(), static_cast<std::int32_t>(name.size()), ascii.data(),
                                                           static_cast<std::int32_t>(ascii.size()), &info, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            ascii.assign(static_cast<std::size_t>(length), '\0');
            continue;
        }
        if (U_FAILURE(status) || (info.errors & ~toleratedErrors) != 0)
            return std::nullopt;
        ascii.resize(static_cast<std::size_t>(length));
        return ascii;
    }
}

} // namespace

std::string asciiDomainName(std::string_view name)
{
    if (ASCIIBytes::isASCII(name) || !isValidUTF8(name))
        return asciiLowercased(name);
    if (std::optional<std::string> ascii = processed(name))
        return std::move(*ascii);
    return lowercased(name);
}

} // namespace tavlo
