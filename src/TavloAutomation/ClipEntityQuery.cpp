/*
 * Answers the pickers' three lookups along one path: authorize, fetch summaries, then turn them
 * into entities with entitiesOf. Authorization is awaited first, so a refusal thrown there ends
 * the call before a clip is read.
 */
#include "TavloAutomation/ClipEntityQuery.h"

#include "TavloAutomation/ShortcutAccess.h"

namespace tavlo {

Task<void> ClipEntityQuery::authorize(std::string verb, std::optional<std::int64_t> count) const
{
    co_await authorizeShortcut(actions_.host(), std::move(verb), count, true);
}

// A static coroutine whose parameters are taken by value: they live in its frame and stay valid
// across each suspension, whatever the caller does with its own. HistoryIntents uses it as well.
Task<std::vector<ClipEntity>> ClipEntityQuery::entitiesOf(AutomationActions actions, std::vector<ClipSummary> summaries,
                                                          bool includeSensitive)
{
    std::vector<ClipEntity> entities;
    entities.reserve(summaries.size());
    for (const ClipSummary& summary : summaries) {
        std::optional<std::string> text;
        // The test comes before the read, so a withheld text is not even fetched. The clip still
        // gets its entity, with no text.
        if (includeSensitive || summary.sensitivity == Sensitivity::none) {
            std::optional<std::string> read = co_await actions.clipText(summary);
            text = std::move(read);
        }
        entities.push_back(ClipEntity::of(summary, std::move(text)));
    }
    co_return entities;
}

Task<std::vector<ClipEntity>> ClipEntityQuery::entitiesFor(std::vector<UUID> ids) const
{
    // The count reported is the number of identifiers asked for, which can exceed the number of
    // clips found.
    co_await authorize("resolveClips", static_cast<std::int64_t>(ids.size()));
    std::vector<ClipID> clips;
    clips.reserve(ids.size());
    for (const UUID& id : ids)
        clips.emplace_back(id);
    std::vector<ClipSummary> summaries = co_await actions_.host()->clips().summaries(std::move(clips));
    // Identifiers can name sensitive clips, unlike the two lookups below; passing false keeps
    // their text out.
    std::vector<ClipEntity> entities = co_await entitiesOf(actions_, std::move(summaries), false);
    co_return entities;
}

Task<std::vector<ClipEntity>> ClipEntityQuery::entitiesMatching(std::string text) const
{
    co_await authorize("findClips", std::nullopt);
    std::vector<ClipSummary> summaries = co_await actions_.searchClips(std::move(text), mostEntities, false);
    std::vector<ClipEntity> entities = co_await entitiesOf(actions_, std::move(summaries), false);
    co_return entities;
}

Task<std::vector<ClipEntity>> ClipEntityQuery::suggestedEntities() const
{
    co_await authorize("suggestClips", std::nullopt);
    std::vector<ClipSummary> summaries = co_await actions_.recentClips(mostEntities, AutomationActions::excludesSensitive);
    std::vector<ClipEntity> entities = co_await entitiesOf(actions_, std::move(summaries), false);
    co_return entities;
}

} // namespace tavlo
