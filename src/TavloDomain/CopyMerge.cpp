// Hashing of CopyMerge.
#include "TavloDomain/CopyMerge.h"

#include "TavloDomain/HashCombiner.h"

std::size_t std::hash<tavlo::CopyMerge::Kind>::operator()(const tavlo::CopyMerge::Kind& kind) const noexcept
{
    return tavlo::HashCombiner().add(kind.fileCount()).value();
}

std::size_t std::hash<tavlo::CopyMerge>::operator()(const tavlo::CopyMerge& merge) const noexcept
{
    return tavlo::HashCombiner().add(merge.clip).add(merge.kind).add(merge.at).value();
}
