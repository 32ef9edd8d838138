// One clip in exchange form: everything an export must carry and an import must restore, its bytes
// included and its memberships named by identifier. The archive code converts it to and from its
// package's own clip record, so it has no JSON form of its own.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/ClipEvent.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/Facet.h"
#include "TavloDomain/PasteboardItemSnapshot.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/Provenance.h"
#include "TavloDomain/Sensitivity.h"
#include "TavloDomain/TagID.h"
#include "TavloSupport/Digest.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

struct ArchivedClip {
    ClipID id;
    ContentKind kind;
    std::optional<std::string> title;
    std::optional<std::string> note;
    std::vector<PasteboardItemSnapshot> items; // the content, with every representation's bytes
    std::vector<URL> fileURLs; // empty unless this is a file clip
    Provenance provenance;
    std::vector<Facet> facets;
    Sensitivity sensitivity;
    Digest contentHash;
    std::optional<Digest> textHash; // absent for clips without text
    Timestamp createdAt;
    Timestamp lastUsedAt;
    std::int64_t copyCount;
    std::int64_t pasteCount;
    bool isPinned;
    std::optional<double> pinOrder; // position among the pinned clips
    std::optional<Timestamp> expiresAt;
    std::optional<std::string> recognizedText;
    std::vector<TagID> tags;
    // Each pinboard that holds the clip, with the clip's sort order there. Compared and hashed as a
    // map, whatever the order in which it was filled.
    std::unordered_map<PinboardID, double> pinboards;
    std::vector<ClipEvent> history;

    bool operator==(const ArchivedClip&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::ArchivedClip> {
    std::size_t operator()(const tavlo::ArchivedClip& clip) const noexcept;
};
