// Hashing of Classification.
#include "TavloDomain/Classification.h"

#include "TavloDomain/HashCombiner.h"

// Feeds the five fields that the defaulted equality compares into one combiner, so equality and
// hash rest on the same values.
std::size_t std::hash<tavlo::Classification>::operator()(const tavlo::Classification& classification) const noexcept
{
    return tavlo::HashCombiner()
        .add(classification.kind)
        .add(classification.facets)
        .add(classification.sensitivity)
        .add(classification.secret)
        .add(classification.expiresAfter)
        .value();
}
