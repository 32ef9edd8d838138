// What the pages that show sample clips share: a summary of a sample clip, and the executor that
// runs background work at once, so a static rendering never waits on the pool and nothing resumes
// after its tree is gone.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloSupport/Timestamp.h"

#include "Platform/Concurrency/Executor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {
class ClipPreviewCache;
}

namespace tavlo::gallery {

// Runs each job at once, on the thread that schedules it.
class InlineExecutor final : public Executor {
public:
    void execute(Job job) override { job(); }
};

// Work of the pages' previews made on the asking thread.
Executor& inlineWork();

// A cache of the page's own holding the analyses of the summaries, made on the asking thread, whose
// file icons keep their placeholder, the same on every machine.
std::shared_ptr<ClipPreviewCache> analysedCache(std::vector<ClipSummary> summaries);

// The sample numbered `number` (its id's last digits; each is 7 minutes older than the one before,
// seen from `now`), without an application, a title or a thumbnail, its size that of its text.
ClipSummary gallerySummary(int number, ContentKind kind, std::string text, std::optional<Facet> facet, Sensitivity sensitivity,
                           Timestamp now);

} // namespace tavlo::gallery
