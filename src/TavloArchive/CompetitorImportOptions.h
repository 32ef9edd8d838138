// The options of an import from another clipboard manager.
#pragma once

#include "TavloArchive/ConflictPolicy.h"
#include "TavloDomain/ContentClassifying.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloSupport/Digest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

struct CompetitorImportOptions {
    ConflictPolicy conflict;
    // The clips keep the source's copy dates instead of the time of the import.
    bool keepOriginalDates;
    // The name of a new pinboard that collects the imported clips.
    std::optional<std::string> pinboardName;
    // When set, every clip is classified anew by it.
    std::shared_ptr<ContentClassifying> classifier;
    // When set, the content hashes (callable from any thread); otherwise the source's own.
    std::function<Digest(const PasteboardSnapshot&)> contentHash;
};

} // namespace tavlo
