#include "TavloArchive/CompetitorImporter.h"

namespace tavlo {

PullStream<ImportedClip> CompetitorImporter::importedClips(std::filesystem::path store) const
{
    return capturedClips(std::move(store)).map<ImportedClip>([](CapturedClip clip) {
        // Taken before the move below, after which the clip's provenance can no longer be relied
        // on.
        const Timestamp copiedAt = clip.provenance.capturedAt;
        return ImportedClip{std::move(clip), copiedAt, copiedAt, 1, false};
    });
}

} // namespace tavlo
