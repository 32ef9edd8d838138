/*
 * Reads clips for the history actions: authorize, check the range, fetch summaries, convert them
 * to entities. Two separate decisions concern sensitive clips: the caller's switch decides whether
 * they are listed, and SensitiveTextAccess whether their text is shown. The private entitiesOf
 * joins the two, and errors leave through AutomationError::of.
 */
#include "TavloAutomation/HistoryIntents.h"

#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ClipEntityQuery.h"
#include "TavloAutomation/ShortcutAccess.h"

namespace tavlo {

Task<ClipEntity> HistoryIntents::getClipByIndex(std::int64_t index, bool includeSensitive) const
{
    try {
        co_await authorizeShortcut(actions_.host(), "getClipByIndex", 1, true);
        // The bound also limits the fetch below, which loads as many clips as the index says.
        if (index < 1 || index > highestIndex)
            throw AutomationError::invalidArgument();
        // Index 3 fetches three clips and takes recent[2]; if just two come back, the answer is
        // notFound. The filter is part of the fetch, so left-out clips do not use up positions.
        std::vector<ClipSummary> recent = co_await actions_.recentClips(index, AutomationActions::sensitivityFilter(includeSensitive));
        if (static_cast<std::int64_t>(recent.size()) < index)
            throw AutomationError::notFound();
        std::vector<ClipSummary> wanted{std::move(recent[static_cast<std::size_t>(index - 1)])};
        std::vector<ClipEntity> entities = co_await entitiesOf(std::move(wanted), includeSensitive);
        // One summary went in and one entity comes out for each, so front() exists.
        co_return std::move(entities.front());
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<std::vector<ClipEntity>> HistoryIntents::getRecentClips(std::int64_t count, bool includeSensitive) const
{
    try {
        // The count is reported as the caller gave it, before the range check.
        co_await authorizeShortcut(actions_.host(), "getClips", count, true);
        if (count < 1 || count > mostClips)
            throw AutomationError::invalidArgument();
        std::vector<ClipSummary> recent = co_await actions_.recentClips(count, AutomationActions::sensitivityFilter(includeSensitive));
        std::vector<ClipEntity> entities = co_await entitiesOf(std::move(recent), includeSensitive);
        co_return entities;
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<std::vector<ClipEntity>> HistoryIntents::searchClips(std::string query, std::int64_t count, bool includeSensitive) const
{
    try {
        co_await authorizeShortcut(actions_.host(), "searchClips", count, true);
        // No range check here: the count goes to the search unchanged, and its refusal is passed
        // on.
        std::vector<ClipSummary> found = co_await actions_.searchClips(std::move(query), count, includeSensitive);
        std::vector<ClipEntity> entities = co_await entitiesOf(std::move(found), includeSensitive);
        co_return entities;
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<std::vector<ClipEntity>> HistoryIntents::entitiesOf(std::vector<ClipSummary> clips, bool includeSensitive) const
{
    // Stays false unless sensitive clips were asked for, so the user's permission is not sought
    // without need. A refusal does not fail the action; the clips come back without their text.
    bool showsSensitiveText = false;
    if (includeSensitive)
        showsSensitiveText = co_await sensitiveText_.allows(clips);
    // The list is moved away here, so the permission check above has to come first.
    std::vector<ClipEntity> entities = co_await ClipEntityQuery::entitiesOf(actions_, std::move(clips), showsSensitiveText);
    co_return entities;
}

} // namespace tavlo
