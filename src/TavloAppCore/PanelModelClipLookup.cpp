// Lookups the panel's clip actions share: a transform chain's steps, the merged content of several
// clips, a clip's summary and stored content, and a masked clip's text behind the application lock.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PayloadText.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/Transforming.h"

#include <algorithm>

namespace tavlo {

// Resolves ids to the data that clip actions work on, preferring what the model already holds over
// a read from the store. The lookups fail in two ways: steps, merging and summaries throw, so
// their callers must handle it, while stored content and revealed text answer with nothing.
Task<std::vector<TransformID>> PanelModel::chainSteps(TransformChainID chain)
{
    const std::shared_ptr<ProfileStore> profiles = services_.profiles;
    // Read anew every time: the chain may have been deleted since the menu was built.
    const std::vector<TransformChain> chains = co_await profiles->transformChains();
    const auto found = std::ranges::find(chains, chain, &TransformChain::id);
    if (found == chains.end())
        throw OpenError::nothingToOpen();
    co_return found->steps;
}

// Reads the clips one after another in the order given, which is also the order handed to the
// merge. A single failed read throws and ends the whole merge.
Task<PasteboardPayload> PanelModel::mergedPayload(std::vector<ClipID> clips, MergeOptions options)
{
    const PanelServices services = services_;
    std::vector<PasteboardPayload> payloads;
    for (const ClipID& clip : clips) {
        PasteboardPayload payload = co_await services.clips->snapshot(clip);
        payloads.push_back(std::move(payload));
    }
    co_return services.transforms->merge(payloads, options);
}

// Asks the shown rows first, then the warm list, then the offered code, and the store last. A clip
// found in memory therefore resolves even without a store.
Task<ClipSummary> PanelModel::resolveSummary(ClipID clip)
{
    const auto self = shared_from_this();
    if (std::optional<ClipSummary> shown = shownSummary(clip))
        co_return *shown;
    if (const auto warmClip = std::ranges::find(warm_, clip, &ClipSummary::id); warmClip != warm_.end())
        co_return *warmClip;
    if (std::optional<ClipSummary> code = oneTimeCode.get(); code && code->id == clip)
        co_return *code;
    if (!services_.clips)
        throw OpenError::nothingToOpen();
    std::vector<ClipID> wanted{clip};
    const std::vector<ClipSummary> stored = co_await services_.clips->summaries(std::move(wanted));
    // An empty answer means the store does not know the id, for instance after a deletion.
    if (stored.empty())
        throw OpenError::nothingToOpen();
    co_return stored.front();
}

Task<std::optional<std::string>> PanelModel::revealedText(ClipID clip, std::string reason)
{
    const auto self = shared_from_this();
    if (const std::shared_ptr<AppLockModel> lock = appLock.lock()) {
        // The unlock comes before the read, so a refusal ends here with no content loaded.
        const bool allowed = co_await lock->ensureUnlocked(std::move(reason));
        if (!allowed)
            co_return std::nullopt;
    }
    const std::optional<PasteboardPayload> content = co_await storedContent(clip);
    if (!content)
        co_return std::nullopt;
    co_return plainTextPayload(content->items);
}

// Turns a missing store and a failed read alike into no value, so callers such as renderShape and
// shareablePayload can await it without a try block of their own.
Task<std::optional<PasteboardPayload>> PanelModel::storedContent(ClipID clip)
{
    const std::shared_ptr<ClipStore> store = services_.clips;
    if (!store)
        co_return std::nullopt;
    try {
        PasteboardPayload content = co_await store->snapshot(clip);
        co_return content;
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reading a clip's stored content failed; the clip counts as unreadable");
        co_return std::nullopt;
    }
}

} // namespace tavlo
