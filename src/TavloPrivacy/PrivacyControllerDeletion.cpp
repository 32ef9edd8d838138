// Deleting history on the user's request (forgetting a recent span, wiping everything, erasing
// every unprotected clip) and the clean-up after any deletion.
//
// Protection is the clip store's: a clip with a title, locked, pinned or on a live pinboard
// survives forgetting and erasing (a tag alone does not protect it); wiping ignores protection.
// Failures pass to the caller unchanged, and deletions done before a failure stay done.
#include "TavloPrivacy/PrivacyController.h"

#include "TavloPrivacy/PrivacyError.h"

#include <unordered_set>

namespace tavlo {

Task<std::int64_t> PrivacyController::forget(Duration window)
{
    co_await serial_.schedule();
    if (window <= Duration::zero())
        co_return 0;
    const Timestamp now = services_.time->now();
    // A window reaching before the range of times forgets the whole history.
    const std::int64_t count = co_await services_.store->eraseHistory(now.advancedSaturating(-window));
    logger_.info("Forgot {} clips", count);
    if (count <= 0)
        co_return count;
    co_await record(PrivacyLedgerDetail::Forgot{window, count}, now);
    co_await cleanUpAfterDeletion();
    co_return count;
}

Task<std::int64_t> PrivacyController::wipeAll()
{
    co_await serial_.schedule();
    const Timestamp now = services_.time->now();
    std::int64_t count = 0;
    std::unordered_set<ClipID> previous;
    for (;;) {
        const std::vector<ClipSummary> newest = co_await services_.store->recentSummaries(wipeBatchSize);
        if (newest.empty())
            break;
        std::vector<ClipID> batch;
        batch.reserve(newest.size());
        for (const ClipSummary& summary : newest)
            batch.push_back(summary.id);
        std::unordered_set<ClipID> current(batch.begin(), batch.end());
        // The clips the last pass deleted are still live: the store will not delete them.
        if (current == previous)
            throw PrivacyError::wipeIncomplete(static_cast<std::int64_t>(batch.size()));
        co_await services_.store->delete_(std::move(batch));
        count += static_cast<std::int64_t>(current.size());
        previous = std::move(current);
    }
    logger_.notice("Wiped all {} clips", count);
    co_await record(PrivacyLedgerDetail::WipedAll{count}, now);
    co_await cleanUpAfterDeletion();
    co_return count;
}

Task<std::int64_t> PrivacyController::eraseUnprotected()
{
    co_await serial_.schedule();
    const Timestamp now = services_.time->now();
    const std::int64_t count = co_await services_.store->eraseHistory(Timestamp(0));
    logger_.notice("Erased {} unprotected clips", count);
    co_await record(PrivacyLedgerDetail::ErasedUnprotected{count}, now);
    if (count >= 1)
        co_await cleanUpAfterDeletion();
    co_return count;
}

Task<void> PrivacyController::cleanUpAfterDeletion()
{
    co_await services_.maintenance->collectGarbage();
    if (services_.thumbnails) {
        // Keeps the thumbnails live clips use and deletes every other one.
        co_await services_.thumbnails->pruneThumbnails(co_await services_.maintenance->thumbnailKeysInUse());
    }
    co_await services_.maintenance->vacuum(0);
}

} // namespace tavlo
