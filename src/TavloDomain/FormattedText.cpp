// Hashing of FormattedText.
#include "TavloDomain/FormattedText.h"

#include "TavloDomain/HashCombiner.h"

std::size_t std::hash<tavlo::FormattedText>::operator()(const tavlo::FormattedText& text) const noexcept
{
    return tavlo::HashCombiner().add(text.type).add(text.data).value();
}
