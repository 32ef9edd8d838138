// Retention: the sweep that deletes what a policy no longer keeps, and the counts that tell the
// user beforehand how many clips a sweep or an erase would take.
#include "TavloStorage/MaintenanceRepository.h"

#include "Platform/Database/Connection.h"
#include "Platform/Concurrency/Cancellation.h"
#include "TavloStorage/BackgroundBudget.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/LogBound.h"
#include "TavloStorage/TavloDatabase.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace tavlo {

namespace {

// A count(*) that answers no row counts as 0.
template <typename... Arguments> std::int64_t countOf(Connection& connection, std::string_view sql, const Arguments&... arguments)
{
    return firstInt64(connection, sql, arguments...).value_or(0);
}

std::int64_t liveClipCount(Connection& connection)
{
    return countOf(connection, "SELECT count(*) FROM clip WHERE deleted_at IS NULL");
}

} // namespace

std::int64_t MaintenanceRepository::cutoff(Timestamp now, Duration age)
{
    // Ages come from settings and imports without bounds: the time saturates instead of wrapping.
    return now.advancedSaturating(-age).milliseconds;
}

MaintenanceRepository::Condition MaintenanceRepository::retentionCondition(Timestamp now, const RetentionPolicy& policy)
{
    StatementArguments arguments{now.milliseconds};
    std::vector<std::string> clauses;

    if (policy.sensitiveMaxAge) {
        // Concealed clips are governed by their own expiry, not by this age.
        clauses.emplace_back("(c.sensitivity IN (?, ?) AND c.last_used_at <= ?)");
        arguments.emplace_back(rawValue(Sensitivity::sensitive));
        arguments.emplace_back(rawValue(Sensitivity::oneTimeCode));
        arguments.emplace_back(cutoff(now, *policy.sensitiveMaxAge));
    }

    // In the byte order of the kinds' texts, so the same policy always gives the same SQL.
    std::vector<std::pair<std::string_view, Duration>> perKind;
    for (const auto& [kind, age] : policy.perKindMaxAge)
        perKind.emplace_back(rawValue(kind), age);
    std::sort(perKind.begin(), perKind.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [kind, age] : perKind) {
        clauses.emplace_back("(c.kind = ? AND c.last_used_at <= ?)");
        arguments.emplace_back(std::string(kind));
        arguments.emplace_back(cutoff(now, age));
    }

    if (policy.maxAge) {
        // A kind with an age of its own is governed by that age alone, shorter or longer.
        std::string clause = "(";
        if (!perKind.empty()) {
            clause += "c.kind NOT IN (" + ClipRows::placeholders(perKind.size()) + ") AND ";
            for (const auto& [kind, age] : perKind)
                arguments.emplace_back(std::string(kind));
        }
        clause += "c.last_used_at <= ?)";
        arguments.emplace_back(cutoff(now, *policy.maxAge));
        clauses.push_back(std::move(clause));
    }

    std::string disjunction;
    for (const std::string& clause : clauses)
        disjunction += (disjunction.empty() ? "" : " OR ") + clause;
    if (disjunction.empty())
        disjunction = "0";

    std::string sql = "(c.expires_at IS NOT NULL AND c.expires_at <= ?)\nOR (NOT "
        + ClipRepository::protectedClipCondition(policy.keepPinned, policy.keepTagged) + " AND (" + disjunction + "))";
    // The sweep of each start starts from indexes, so it reads the few rows that may go rather
    // than the whole library: the expired clips, and either the clips last used before the latest
    // cutoff of any age (every age clause asks for at most that) or, without an age for every
    // clip or kind, the sensitive clips.
    StatementArguments bounded{now.milliseconds};
    std::string candidates;
    if (policy.maxAge || !perKind.empty()) {
        std::optional<Duration> shortest = policy.maxAge;
        for (const auto& [kind, age] : perKind)
            shortest = shortest ? std::min(*shortest, age) : age;
        if (policy.sensitiveMaxAge)
            shortest = std::min(*shortest, *policy.sensitiveMaxAge);
        candidates = "SELECT id FROM clip WHERE deleted_at IS NULL AND last_used_at <= ?";
        bounded.emplace_back(cutoff(now, *shortest));
    } else {
        candidates = ClipRows::sensitiveRowIDs;
    }
    bounded.insert(bounded.end(), std::make_move_iterator(arguments.begin()), std::make_move_iterator(arguments.end()));
    return Condition{
        "c.id IN (SELECT id FROM clip WHERE deleted_at IS NULL AND expires_at IS NOT NULL AND expires_at <= ?\n  UNION " + candidates
            + ")\nAND (" + sql + ")",
        std::move(bounded),
    };
}

std::int64_t MaintenanceRepository::batchLimit(Connection& connection, std::int64_t maxCount)
{
    const std::int64_t excess = liveClipCount(connection) - std::max<std::int64_t>(maxCount, 0);
    return std::clamp<std::int64_t>(excess, 0, batchSize);
}

std::vector<ClipID> MaintenanceRepository::deleteBatch(Connection& connection, std::int64_t limit, const Condition& condition,
                                                       Timestamp now) const
{
    if (limit < 1)
        return {};
    const std::vector<ClipRows::Live> rows = ClipRows::liveRows(connection, condition.sql, condition.arguments, limit);
    if (rows.empty())
        return {};
    ClipRepository::deleteClips(connection, rows, now, &blobs_);
    db_->traceScrubber().recordPending();
    std::vector<ClipID> ids = ClipRows::ids(rows);
    db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Deleted{ids}});
    return ids;
}

Task<void> MaintenanceRepository::deleteInBatches(Timestamp now, Condition condition, std::optional<std::int64_t> maxCount,
                                                  std::vector<ClipID>* deleted) const
{
    assert(deleted != nullptr);
    // A library about to close takes no further batch: what is left expires at the next pass.
    const auto closing = [this] { return db_->traceScrubber().isClosing(); };
    for (;;) {
        // Thousands of clips after a long absence: the batches wait for a log that readers hold,
        // and for the background budget, looking at least every second whether the library closes.
        if (BackgroundBudget* budget = db_->backgroundBudget()) {
            for (Duration wait = budget->waitBeforeStep(); wait > Duration::zero() && !closing(); wait = budget->waitBeforeStep()) {
                if (!co_await db_->pacingClock().sleep(std::min(wait, Duration::seconds(1))))
                    throw CancellationError();
            }
        }
        if (closing())
            co_return;
        co_await LogBound::waitBeforeStep(db_->writerWhileOpen(), db_->pacingClock());
        const std::vector<ClipID> batch = co_await db_->writer().write([&](Connection& connection) {
            const BackgroundBudget::Charge charge(db_->backgroundBudget());
            // Read inside the batch's transaction, so writes between batches are accounted for.
            const std::int64_t limit = maxCount ? batchLimit(connection, *maxCount) : batchSize;
            return deleteBatch(connection, limit, condition, now);
        });
        deleted->insert(deleted->end(), batch.begin(), batch.end());
        if (static_cast<std::int64_t>(batch.size()) < batchSize)
            co_return;
    }
}

Task<std::vector<ClipID>> MaintenanceRepository::expire(Timestamp now, RetentionPolicy policy)
{
    std::vector<ClipID> deleted;
    std::exception_ptr failure;
    try {
        co_await deleteInBatches(now, retentionCondition(now, policy), std::nullopt, &deleted);
        if (policy.maxCount) {
            Condition unprotected{"NOT " + ClipRepository::protectedClipCondition(policy.keepPinned, policy.keepTagged), {}};
            co_await deleteInBatches(now, std::move(unprotected), policy.maxCount, &deleted);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // One scrub for the whole pass, once its batches are done: the scrub merges the whole
    // full-text index, and one asked for after every batch ran between the batches, each
    // rewriting the index of a million clips again.
    if (!deleted.empty())
        db_->traceScrubber().schedule();
    if (failure)
        std::rethrow_exception(failure);
    if (!deleted.empty())
        logger_.info("Retention expired {} clips", static_cast<std::int64_t>(deleted.size()));
    co_return deleted;
}

Task<std::int64_t> MaintenanceRepository::countExpirable(Timestamp now, RetentionPolicy policy)
{
    co_return co_await db_->writer().read([&](Connection& connection) {
        const Condition condition = retentionCondition(now, policy);
        const std::int64_t expired =
            countOf(connection, "SELECT count(*) FROM clip c WHERE c.deleted_at IS NULL AND (" + condition.sql + ")", condition.arguments);
        if (!policy.maxCount)
            return expired;
        const std::int64_t live = liveClipCount(connection);
        const std::int64_t rest = countOf(connection,
                                          "SELECT count(*) FROM clip c WHERE c.deleted_at IS NULL\n  AND NOT "
                                              + ClipRepository::protectedClipCondition(policy.keepPinned, policy.keepTagged)
                                              + "\n  AND NOT (" + condition.sql + ")",
                                          condition.arguments);
        const std::int64_t overCount = std::max<std::int64_t>(live - expired - std::max<std::int64_t>(*policy.maxCount, 0), 0);
        return expired + std::min(overCount, rest);
    });
}

Task<std::int64_t> MaintenanceRepository::countErasable(Timestamp since)
{
    co_return co_await db_->writer().read([since](Connection& connection) {
        static const std::string sql =
            "SELECT count(*) FROM clip c WHERE c.deleted_at IS NULL\n  AND (" + ClipRepository::erasableClipCondition() + ")";
        return countOf(connection, sql, since.milliseconds);
    });
}

} // namespace tavlo
