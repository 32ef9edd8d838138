// Keeping the history within the retention settings, and the expiry that an application's profile
// gives its clips.
//
// A retention pass expires what the current policy no longer keeps, records how many clips went,
// cleans up after the deletion when there was one, and prunes the ledger. Passes run when the
// controller starts (in the background), from the timer every hour, when a new clip takes the
// library over its maximum count, and when a caller asks; each waits for the one asked for before
// it, so they never overlap. The clip-change
// observer drives the per-application expiry and the running clip count behind the over-limit
// trigger; the count is only a trigger, the store's expiry decides which clips go.
#include "TavloPrivacy/PrivacyController.h"

#include "Platform/Log/ErrorTypeName.h"

#include <algorithm>

namespace tavlo {

Task<void> PrivacyController::runRetention()
{
    co_await serial_.schedule();
    ++retentionRunsInFlight_;
    auto failure = std::make_shared<std::exception_ptr>();
    const JoinableTask pass = JoinableTask::start(serial_, retentionPass(shared_from_this(), retentionRun_, failure));
    retentionRun_ = pass;
    co_await pass.join();
    if (*failure)
        std::rethrow_exception(*failure);
}

Task<void> PrivacyController::retentionPass(std::shared_ptr<PrivacyController> self, std::optional<JoinableTask> previous,
                                            std::shared_ptr<std::exception_ptr> failure)
{
    if (previous)
        co_await previous->join();
    try {
        co_await self->retentionSweep();
    } catch (...) {
        *failure = std::current_exception();
    }
    --self->retentionRunsInFlight_;
}

Task<void> PrivacyController::runRetentionNow(bool resettingCount)
{
    if (resettingCount)
        liveClipCount_.reset();
    try {
        co_await runRetention();
    } catch (...) {
        logger_.error("Retention failed: {}", publicValue(currentErrorTypeName()));
    }
}

Task<void> PrivacyController::retentionInBackground(std::shared_ptr<PrivacyController> self, bool resettingCount)
{
    co_await self->runRetentionNow(resettingCount);
}

Task<void> PrivacyController::retentionSweep()
{
    const Timestamp now = services_.time->now();
    const RetentionPolicy policy = co_await services_.retention();
    const std::vector<ClipID> expired = co_await services_.maintenance->expire(now, policy);
    if (!expired.empty()) {
        const auto count = static_cast<std::int64_t>(expired.size());
        const std::optional<ClipID> only = count == 1 ? std::optional(expired.front()) : std::nullopt;
        co_await record(PrivacyLedgerDetail::Expired{count}, now, std::nullopt, only);
        // Only after a deletion: the pass every launch makes would otherwise give back every free
        // page the full-text merges left, seconds of the writer at a million clips, while capture
        // waits for it. The hourly maintenance gives those back in small steps.
        co_await cleanUpAfterDeletion();
    }
    const std::optional<Duration> keep = co_await services_.ledgerRetention();
    if (keep)
        co_await services_.ledger->prune(now.advancedSaturating(-*keep));
}

Task<void> PrivacyController::handleClipChange(ClipChange notice)
{
    co_await serial_.schedule();
    if (auto* inserted = std::get_if<ClipChange::Inserted>(&notice.change)) {
        co_await applyPerAppExpiry(std::move(inserted->summary));
        co_await noteInsertedClip();
    } else if (auto* lifted = std::get_if<ClipChange::Lifted>(&notice.change)) {
        co_await applyPerAppExpiry(std::move(lifted->summary));
    } else if (const auto* deleted = std::get_if<ClipChange::Deleted>(&notice.change)) {
        const auto count = static_cast<std::int64_t>(deleted->clips.size());
        if (liveClipCount_)
            *liveClipCount_ = std::max<std::int64_t>(0, *liveClipCount_ - count);
    } else if (std::holds_alternative<ClipChange::Reset>(notice.change)) {
        liveClipCount_.reset();
    }
}

Task<void> PrivacyController::applyPerAppExpiry(ClipSummary summary)
{
    if (!summary.sourceApp)
        co_return;
    std::optional<AppProfile> profile;
    try {
        profile = co_await services_.profiles->profile(summary.sourceApp->bundleID);
    } catch (...) {
        logger_.error("Per-app expiry failed: {}", publicValue(currentErrorTypeName()));
        co_return;
    }
    if (!profile || !profile->expiresAfter || *profile->expiresAfter <= Duration::zero())
        co_return;
    // An expiry at or before what the profile allows stays: a clip copied again keeps the expiry
    // of its first capture, and a later one is brought forward.
    const Timestamp candidate = summary.lastUsedAt.advancedSaturating(*profile->expiresAfter);
    if (summary.expiresAt && candidate >= *summary.expiresAt)
        co_return;
    ClipMutation expiry{ClipMutation::SetExpiry{candidate}};
    try {
        co_await services_.store->apply(std::move(expiry), summary.id);
    } catch (...) {
        logger_.error("Per-app expiry failed: {}", publicValue(currentErrorTypeName()));
    }
}

Task<void> PrivacyController::noteInsertedClip()
{
    const RetentionPolicy policy = co_await services_.retention();
    if (!policy.maxCount) {
        liveClipCount_.reset(); // without a limit no count is kept
        co_return;
    }
    if (liveClipCount_) {
        ++*liveClipCount_;
    } else {
        try {
            const StoreStatistics statistics = co_await services_.maintenance->statistics();
            liveClipCount_ = statistics.clipCount; // already counts the new clip
        } catch (...) {
            logger_.error("Reading the clip count failed: {}", publicValue(currentErrorTypeName()));
            co_return;
        }
    }
    // A pass running or waiting will expire the surplus; one more would only repeat it.
    if (*policy.maxCount < *liveClipCount_ && retentionRunsInFlight_ == 0)
        spawnDetached(serial_, retentionInBackground(shared_from_this(), false));
}

} // namespace tavlo
