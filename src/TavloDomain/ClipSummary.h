// One clip as lists show it: what a row, a card, the search results and the change stream carry.
//
// Lists, selections and change streams take `id` as the clip's identity, while equality compares
// every field, so a changed summary of the same clip is unequal to the old one.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/Facet.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/Sensitivity.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct ClipSummary {
    // The greatest number of characters (user-perceived characters, not bytes) of previewText; the
    // clip store cuts every preview it writes to this length.
    static constexpr std::int64_t previewLimit = 4096;

    ClipID id;
    ContentKind kind;
    std::optional<std::string> title; // given by the user
    // The clip's text, or for files without text their names, one per line.
    std::string previewText;
    std::optional<Facet> primaryFacet;
    std::optional<AppIdentity> sourceApp; // of the most recent copy of the content
    Timestamp createdAt;
    Timestamp lastUsedAt; // last copied or pasted
    std::int64_t copyCount; // 1 for a new clip, raised by every repeated or recorded copy
    bool isPinned;
    Sensitivity sensitivity;
    std::int64_t byteSize; // of all stored representations
    std::optional<std::string> thumbnailKey;
    std::optional<Timestamp> expiresAt;
    bool hasRecognizedText;
    bool isLocked;
    bool isEdited; // the content from before the edit is stored, so the edit can be reverted

    bool operator==(const ClipSummary&) const = default;
};

// Seventeen keys named after the fields; "title", "primaryFacet", "sourceApp", "thumbnailKey" and
// "expiresAt" are left out when absent, all others are required.
void to_json(nlohmann::json& json, const ClipSummary& summary);
ClipSummary from_json(const nlohmann::json& json, JSONTag<ClipSummary>);

} // namespace tavlo

template <> struct std::hash<tavlo::ClipSummary> {
    std::size_t operator()(const tavlo::ClipSummary& summary) const noexcept;
};
