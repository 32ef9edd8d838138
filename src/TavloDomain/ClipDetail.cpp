// Hashing of ClipDetail.
#include "TavloDomain/ClipDetail.h"

#include "TavloDomain/HashCombiner.h"

// Chains every member that equality compares into one hash. Two details of the same clip with
// paste counts 2 and 3 are unequal, and the differing count enters the hash too.
std::size_t std::hash<tavlo::ClipDetail>::operator()(const tavlo::ClipDetail& detail) const noexcept
{
    return tavlo::HashCombiner()
        .add(detail.summary)
        .add(detail.note)
        .add(detail.facets)
        .add(detail.provenance)
        .add(detail.history)
        .add(detail.representations)
        .add(detail.fileReferences)
        .add(detail.recognizedText)
        .add(detail.tags)
        .add(detail.pinboards)
        .add(detail.formattedText)
        .add(detail.pasteCount)
        .add(detail.parts)
        .value();
}
