#include "Platform/Text/CanonicalEquivalence.h"

#include "Platform/Text/Normalization.h"

#include <algorithm>

namespace tavlo {

namespace {

bool isASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

} // namespace

bool canonicallyEqual(std::string_view left, std::string_view right)
{
    if (left == right)
        return true;
    if (isASCII(left) && isASCII(right))
        return false;
    return normalized(left, NormalizationForm::nfc) == normalized(right, NormalizationForm::nfc);
}

} // namespace tavlo
