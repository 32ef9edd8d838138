// Names compared as a person reads them: two texts are the same name when they are canonically
// equivalent Unicode ("é" as one code point or as "e" and a combining accent), case counting.
// Input names, included snippet names, titles and keywords are compared this way.
#pragma once

#include "Platform/Text/Normalization.h"

#include <string>
#include <string_view>

namespace tavlo {

// The one form that all canonically equivalent texts share (NFC).
inline std::string canonicalForm(std::string_view text)
{
    return normalized(text, NormalizationForm::nfc);
}

inline bool canonicallyEqual(std::string_view left, std::string_view right)
{
    return left == right || canonicalForm(left) == canonicalForm(right);
}

} // namespace tavlo
