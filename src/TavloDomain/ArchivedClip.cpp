// Hashing of ArchivedClip.
#include "TavloDomain/ArchivedClip.h"

#include "TavloDomain/HashCombiner.h"

std::size_t std::hash<tavlo::ArchivedClip>::operator()(const tavlo::ArchivedClip& clip) const noexcept
{
    // Summing the hashes of the entries makes the map's hash independent of its iteration order,
    // as its equality is.
    std::size_t pinboards = clip.pinboards.size();
    for (const auto& [pinboard, order] : clip.pinboards)
        pinboards += tavlo::HashCombiner().add(pinboard).add(order).value();
    return tavlo::HashCombiner()
        .add(clip.id)
        .add(clip.kind)
        .add(clip.title)
        .add(clip.note)
        .add(clip.items)
        .add(clip.fileURLs)
        .add(clip.provenance)
        .add(clip.facets)
        .add(clip.sensitivity)
        .add(clip.contentHash)
        .add(clip.textHash)
        .add(clip.createdAt)
        .add(clip.lastUsedAt)
        .add(clip.copyCount)
        .add(clip.pasteCount)
        .add(clip.isPinned)
        .add(clip.pinOrder)
        .add(clip.expiresAt)
        .add(clip.recognizedText)
        .add(clip.tags)
        .add(pinboards)
        .add(clip.history)
        .value();
}
