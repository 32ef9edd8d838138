// The clip area's derived values: the layout in effect and the memoised item list.
//
// The memo is read on every evaluation of the clip area's views, so a hit must cost one key
// comparison: the results are compared in place with the clips the items hold and the snippets in
// place too, without the copy a read of the panel model's lists makes, and the calendar is kept
// until the locale changes. Results
// that grew by a page add a page to the items, sharing those listed before, rather than listing
// all again (a day for every clip, from the calendar) or copying them; results the panel model
// only appended to since the items were listed need no comparing at all. The system's time zone is read once, with the first calendar.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

PanelLayout PanelController::layout() const
{
    return app->panel->layoutInEffect.get();
}

const Calendar& PanelController::calendar(const Locale& locale)
{
    const std::string identifier = locale.identifier();
    if (!calendar_ || calendarLocale_ != identifier) {
        const std::string zone = calendar_ ? calendar_->timeZoneIdentifier() : currentTimeZoneIdentifier();
        calendar_ = std::make_unique<Calendar>(zone, identifier);
        calendarLocale_ = identifier;
    }
    return *calendar_;
}

namespace {

// The list shared with the views; the last of them to let it go leaves its freeing to the pool,
// since a list holds a summary for every listed clip.
std::shared_ptr<const ClipAreaItemList> sharedItems(ClipAreaItemList items)
{
    return std::shared_ptr<const ClipAreaItemList>(new ClipAreaItemList(std::move(items)), [](ClipAreaItemList* list) {
        destroyOnSharedPool(std::move(*list));
        delete list;
    });
}

enum class Listed { same, grown, changed };

// How `results` stand to the `listed` results the items hold: the same, the same followed by more,
// or other.
Listed compareListed(const ClipAreaItemList& items, std::size_t listed, const std::vector<ClipSummary>& results)
{
    if (results.size() < listed)
        return Listed::changed;
    for (const ClipAreaItem& item : items) {
        const auto* clip = std::get_if<ClipAreaItem::Clip>(&item.item);
        if (clip != nullptr && !(clip->summary == results[static_cast<std::size_t>(clip->index)]))
            return Listed::changed;
    }
    return results.size() == listed ? Listed::same : Listed::grown;
}

} // namespace

bool PanelController::memoMatches(const ClipAreaItemsKey& scalars) const
{
    if (!clipAreaItemsCache_)
        return false;
    const ClipAreaItemsKey& stored = clipAreaItemsCache_->key;
    if (stored.showsDays != scalars.showsDays || stored.day != scalars.day || stored.locale != scalars.locale
        || stored.bestMatch != scalars.bestMatch || stored.pinnedSection != scalars.pinnedSection)
        return false;
    return app->panel->snippetResults.read([&](const std::vector<Snippet>& snippets) { return snippets == stored.snippets; });
}

std::shared_ptr<const ClipAreaItemList> PanelController::clipAreaItems(std::int64_t now, const Locale& locale)
{
    const Calendar& dayCalendar = calendar(locale);
    const PanelModel& panel = *app->panel;
    ClipAreaItemsKey key;
    key.bestMatch = panel.bestMatch.get();
    key.showsDays = showsDays();
    key.locale = calendarLocale_;
    key.day = dayCalendar.startOfDay(now).value_or(now);
    if (const auto range = panel.pinnedSectionRange.get())
        key.pinnedSection =
            ClipAreaItem::IndexRange{static_cast<std::int64_t>(range->lowerBound), static_cast<std::int64_t>(range->upperBound)};
    if (memoMatches(key)) {
        const ClipAreaItemsMemo& memo = *clipAreaItemsCache_;
        const bool onlyGrew = panel.resultsOnlyGrewSince(memo.resultsRevision);
        const Listed listed = panel.results.read([&](const std::vector<ClipSummary>& results) {
            if (onlyGrew)
                return results.size() == memo.progress.listed ? Listed::same : Listed::grown;
            return compareListed(*memo.items, memo.progress.listed, results);
        });
        if (listed == Listed::same)
            return memo.items;
        // Whether the first result is hoisted as the best match was settled by a first result.
        if (listed == Listed::grown && memo.progress.listed > 0) {
            std::vector<ClipAreaItem> page;
            ClipAreaItem::Progress progress = memo.progress;
            panel.results.read([&](const std::vector<ClipSummary>& results) {
                ClipAreaItem::extend(page, progress, results, key.showsDays, now, dayCalendar, locale, key.pinnedSection);
            });
            key.snippets = memo.key.snippets;
            ClipAreaItemList items = memo.items->appending(std::move(page));
            clipAreaItemsCache_ = ClipAreaItemsMemo{std::move(key), sharedItems(std::move(items)), progress, panel.results.revision()};
            return clipAreaItemsCache_->items;
        }
    }
    key.snippets = panel.snippetResults.get();
    ClipAreaItem::Progress progress;
    std::shared_ptr<const ClipAreaItemList> items = sharedItems(panel.results.read([&](const std::vector<ClipSummary>& results) {
        return ClipAreaItem::build(results, key.snippets, key.bestMatch, key.showsDays, now, dayCalendar, locale, key.pinnedSection,
                                   &progress);
    }));
    clipAreaItemsCache_ = ClipAreaItemsMemo{std::move(key), items, progress, panel.results.revision()};
    return items;
}

} // namespace tavlo
