// One clip with everything the detail views, the info view and the paste side show: the summary
// plus note, facets, provenance, recent history, stored representations, file references,
// recognised text, tags, pinboards, a rich-text version, paste count and the parts of a merged
// clip. Its identity is that of its summary; it stays in memory and has no JSON form.
#pragma once

#include "TavloDomain/ClipEvent.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Facet.h"
#include "TavloDomain/FileReference.h"
#include "TavloDomain/FormattedText.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/Provenance.h"
#include "TavloDomain/RepresentationRef.h"
#include "TavloDomain/Tag.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct ClipDetail {
    ClipSummary summary;
    std::optional<std::string> note;
    std::vector<Facet> facets; // by facet kind, then by value
    Provenance provenance;
    // Newest first (equal times: the later recorded first); only the newest events are loaded.
    std::vector<ClipEvent> history;
    std::vector<RepresentationRef> representations; // by item index, then in order within the item
    std::vector<FileReference> fileReferences; // one per file item; empty for other clips
    std::optional<std::string> recognizedText;
    std::vector<Tag> tags; // the live tags, by name
    std::vector<PinboardID> pinboards; // the live pinboards that hold the clip, in their own order
    // From an unsealed "public.rtf" or "public.html" representation within the size limit.
    std::optional<FormattedText> formattedText;
    std::int64_t pasteCount;
    std::vector<ClipID> parts; // for a merged clip, the clips it was made of, in merge order

    bool operator==(const ClipDetail&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::ClipDetail> {
    std::size_t operator()(const tavlo::ClipDetail& detail) const noexcept;
};
