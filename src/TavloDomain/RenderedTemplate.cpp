// Hashing of RenderedTemplate.
#include "TavloDomain/RenderedTemplate.h"

#include "TavloDomain/HashCombiner.h"

// Combines the text and the optional cursor offset, the same two members that equality compares.
std::size_t std::hash<tavlo::RenderedTemplate>::operator()(const tavlo::RenderedTemplate& rendered) const noexcept
{
    return tavlo::HashCombiner().add(rendered.text).add(rendered.cursorOffset).value();
}
