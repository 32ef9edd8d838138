// Hashing of FileReference.
#include "TavloDomain/FileReference.h"

#include "TavloDomain/HashCombiner.h"

std::size_t std::hash<tavlo::FileReference>::operator()(const tavlo::FileReference& reference) const noexcept
{
    return tavlo::HashCombiner()
        .add(reference.url)
        .add(reference.bookmark)
        .add(reference.contentType)
        .add(reference.byteSize)
        .add(reference.snapshotAvailable)
        .add(reference.isReachable)
        .value();
}
