// What an export writes. The data-transfer model builds it from the user's choices.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string>
#include <unordered_set>

namespace tavlo {

struct ExportOptions {
    // A closed range of creation times: both ends belong to it.
    struct CreatedRange {
        Timestamp lowerBound;
        Timestamp upperBound;

        bool contains(Timestamp time) const { return lowerBound <= time && time <= upperBound; }
        bool operator==(const CreatedRange&) const = default;
    };

    bool includeHistory = false;
    bool includePinboards = false;
    bool includeSnippets = false;
    bool includeImages = false; // clips of the kinds image, file and pdf
    bool includeSensitive = false;
    std::optional<std::unordered_set<ClipID>> clips; // an explicit selection
    std::optional<CreatedRange> createdRange;
    // The settings as one JSON object (the preference store's export), written as "settings.json".
    std::optional<std::string> settings;
};

} // namespace tavlo
