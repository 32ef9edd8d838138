// Case, width and diacritic folding with ICU.
//
// Width folding maps only the characters whose decomposition type is wide or narrow to their
// compatibility decomposition; full NFKC would also rewrite ligatures, superscripts and fractions,
// which are not width variants. Diacritic folding decomposes canonically and drops nonspacing
// marks.
#include "Platform/Text/Folding.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/IcuString.h"
#include "Platform/Text/TextError.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <algorithm>

namespace tavlo {

namespace {

bool isWidthVariant(UChar32 codePoint)
{
    auto type = static_cast<UDecompositionType>(u_getIntPropertyValue(codePoint, UCHAR_DECOMPOSITION_TYPE));
    return type == U_DT_WIDE || type == U_DT_NARROW;
}

icu::UnicodeString widthFolded(const icu::UnicodeString& text, UErrorCode& status)
{
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    if (U_FAILURE(status))
        return text;
    icu::UnicodeString result;
    for (int32_t index = 0; index < text.length();) {
        UChar32 codePoint = text.char32At(index);
        icu::UnicodeString decomposition;
        if (isWidthVariant(codePoint) && nfkd->getDecomposition(codePoint, decomposition))
            result.append(decomposition);
        else
            result.append(codePoint);
        index += U16_LENGTH(codePoint);
    }
    return result;
}

icu::UnicodeString withoutNonspacingMarks(const icu::UnicodeString& text, UErrorCode& status)
{
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return text;
    icu::UnicodeString decomposed = nfd->normalize(text, status);
    icu::UnicodeString result;
    for (int32_t index = 0; index < decomposed.length();) {
        UChar32 codePoint = decomposed.char32At(index);
        if (u_charType(codePoint) != U_NON_SPACING_MARK)
            result.append(codePoint);
        index += U16_LENGTH(codePoint);
    }
    return result;
}

} // namespace

std::string folded(std::string_view text, FoldingOptions options)
{
    // ASCII holds no width variants and no combining marks and is its own NFC, so only its case
    // can change; most texts folded are ASCII, and a large one is spared ICU's four passes.
    if (std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return options.caseInsensitive ? lowercased(text) : std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = icuText::fromUTF8(text);
    if (options.caseInsensitive)
        result.foldCase(U_FOLD_CASE_DEFAULT);
    if (options.widthInsensitive)
        result = widthFolded(result, status);
    if (options.diacriticInsensitive && U_SUCCESS(status))
        result = withoutNonspacingMarks(result, status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status))
        result = nfc->normalize(result, status);
    if (U_FAILURE(status))
        throw TextError(std::string("Could not fold a text: ") + u_errorName(status));
    return icuText::toUTF8(result);
}

} // namespace tavlo
