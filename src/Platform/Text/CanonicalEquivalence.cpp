/*
 * Cheap checks come first, so that two normalized strings are built only when the bytes differ and
 * at least one side holds non-ASCII.
 */
#include "Platform/Text/CanonicalEquivalence.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Normalization.h"

#include <algorithm>

namespace tavlo {

bool canonicallyEqual(std::string_view left, std::string_view right)
{
    if (left == right)
        return true;
    // Both sides must be ASCII: NFC turns the Kelvin sign into a plain K, so one ASCII side
    // settles nothing.
    if (ASCIIBytes::isASCII(left) && ASCIIBytes::isASCII(right))
        return false;
    return normalized(left, NormalizationForm::nfc) == normalized(right, NormalizationForm::nfc);
}

} // namespace tavlo
