// The answer of the clip store's ingest for one captured clip: stored as a new clip, or an equal
// clip already existed (same content hash, or for text-like kinds the same text hash) and was lifted
// to the top with its copy count raised. Either way it carries the summary of the clip concerned,
// the existing clip's for `lifted`, equal to the one the matching change notice announced. It stays
// in memory and has no equality.
#pragma once

#include "TavloDomain/ClipSummary.h"

#include <utility>

namespace tavlo {

struct IngestResult {
    enum class Case {
        inserted,
        lifted,
    };

    static IngestResult inserted(ClipSummary summary) { return IngestResult{Case::inserted, std::move(summary)}; }
    static IngestResult lifted(ClipSummary summary) { return IngestResult{Case::lifted, std::move(summary)}; }

    Case resultCase;
    ClipSummary summary;
};

} // namespace tavlo
