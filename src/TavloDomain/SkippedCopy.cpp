// Hashing of SkippedCopy.
#include "TavloDomain/SkippedCopy.h"

#include "TavloDomain/HashCombiner.h"

// Chains the seven fields that the defaulted equality compares through one combiner, in
// declaration order, so equal copies get equal hashes.
std::size_t std::hash<tavlo::SkippedCopy>::operator()(const tavlo::SkippedCopy& copy) const noexcept
{
    return tavlo::HashCombiner()
        .add(copy.id)
        .add(copy.kind)
        .add(copy.byteSize)
        .add(copy.limit)
        .add(copy.app)
        .add(copy.at)
        .add(copy.wasPartlySaved)
        .value();
}
