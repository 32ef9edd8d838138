// General categories from ICU's property tables.
#include "Platform/Text/GeneralCategories.h"

#include <unicode/uchar.h>

namespace tavlo {

namespace {

bool hasCategory(char32_t codePoint, uint32_t mask)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & mask) != 0;
}

} // namespace

bool isPunctuation(char32_t codePoint)
{
    return hasCategory(codePoint, U_GC_P_MASK);
}

bool isSymbol(char32_t codePoint)
{
    return hasCategory(codePoint, U_GC_S_MASK);
}

} // namespace tavlo
