// Normalisation through ICU's Normalizer2 instances, which are shared and thread-safe.
#include "Platform/Text/Normalization.h"

#include "Platform/Text/IcuString.h"
#include "Platform/Text/TextError.h"
#include "Platform/Text/UTF8.h"

#include <unicode/normalizer2.h>

namespace tavlo {

std::string normalized(std::string_view text, NormalizationForm form)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = nullptr;
    switch (form) {
    case NormalizationForm::nfc:
        normalizer = icu::Normalizer2::getNFCInstance(status);
        break;
    case NormalizationForm::nfd:
        normalizer = icu::Normalizer2::getNFDInstance(status);
        break;
    case NormalizationForm::nfkc:
        normalizer = icu::Normalizer2::getNFKCInstance(status);
        break;
    }
    // Most text is already in the form asked for; checking it in place spares two conversions.
    // Ill-formed text is converted, which repairs it.
    if (U_SUCCESS(status) && isValidUTF8(text)) {
        UErrorCode checkStatus = U_ZERO_ERROR;
        const bool isNormalized =
            normalizer->isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), checkStatus);
        if (U_SUCCESS(checkStatus) && isNormalized)
            return std::string(text);
    }
    icu::UnicodeString result;
    if (U_SUCCESS(status))
        result = normalizer->normalize(icuText::fromUTF8(text), status);
    if (U_FAILURE(status))
        throw TextError(std::string("Could not normalise a text: ") + u_errorName(status));
    return icuText::toUTF8(result);
}

} // namespace tavlo
