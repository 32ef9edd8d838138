// Use recording: a paste or a copy of a stored clip counts, joins its history and lifts the clip
// to the top of the recency order. A use that leaves the clip in its place keeps its recency number
// (and so its full-text row) and is published as an update, which moves no list.
#include "TavloStorage/ClipRepository.h"

#include "Platform/Database/Connection.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

namespace tavlo {

Task<ClipSummary> ClipRepository::recordUse(ClipID clip, UseEvent use)
{
    const Timestamp now = time_.now();
    co_return co_await db_->writer().write([&](Connection& connection) {
        const std::optional<ClipRows::Live> row = ClipRows::live(connection, clip);
        if (!row)
            throw StorageError::clipNotFound(clip);
        const auto* pasted = std::get_if<UseEvent::Pasted>(&use.use);
        const std::optional<AppIdentity>& target = pasted ? pasted->target : std::get<UseEvent::Copied>(use.use).target;
        const std::optional<std::int64_t> appRowID = upsertApp(connection, target, now);
        if (pasted)
            connection.execute("UPDATE clip SET paste_count = paste_count + 1, modified_at = ? WHERE id = ?", now.milliseconds, row->rowID);
        else
            connection.execute("UPDATE clip SET copy_count = copy_count + 1, modified_at = ? WHERE id = ?", now.milliseconds, row->rowID);
        addEvent(connection, row->rowID, pasted ? ClipEvent::Kind::pasted : ClipEvent::Kind::copied, now, appRowID, std::nullopt,
                 std::nullopt, pasted ? std::optional(pasted->shape) : std::nullopt);
        if (!use.liftsToTop) {
            connection.execute("UPDATE clip SET last_used_at = ? WHERE id = ?", now.milliseconds, row->rowID);
            ClipSummary summary = ClipRows::summary(connection, row->rowID);
            db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Updated{summary}});
            return summary;
        }
        liftToTop(connection, *row, now);
        ClipSummary summary = ClipRows::summary(connection, row->rowID);
        db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Lifted{summary}});
        return summary;
    });
}

} // namespace tavlo
