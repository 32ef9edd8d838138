// The clip area's derived values: the layout in effect and the memoised item list.
//
// The memo is read on every evaluation of the clip area's views, so a hit must cost one key
// comparison: the results and snippets are compared in place, without the copy a read of the
// panel model's lists makes, and the calendar is kept until the locale changes. The system's time
// zone is read once, with the first calendar.
#include "TavloPanelUI/PanelController.h"

#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

PanelLayout PanelController::layout() const
{
    if (const std::optional<PanelLayout> chosen = sessionLayout.get())
        return *chosen;
    if (const std::optional<PanelLayout> chosen = app->panel->sessionLayout.get())
        return *chosen;
    return app->preferences->panelLayout.get();
}

const Calendar& PanelController::calendar()
{
    const std::string identifier = locale.get().identifier();
    if (!calendar_ || calendarLocale_ != identifier) {
        const std::string zone = calendar_ ? calendar_->timeZoneIdentifier() : currentTimeZoneIdentifier();
        calendar_ = std::make_unique<Calendar>(zone, identifier);
        calendarLocale_ = identifier;
    }
    return *calendar_;
}

bool PanelController::memoMatches(const ClipAreaItemsKey& scalars) const
{
    if (!clipAreaItemsCache_)
        return false;
    const ClipAreaItemsKey& stored = clipAreaItemsCache_->key;
    if (stored.showsDays != scalars.showsDays || stored.day != scalars.day || stored.locale != scalars.locale ||
        stored.bestMatch != scalars.bestMatch || stored.pinnedSection != scalars.pinnedSection)
        return false;
    const PanelModel& panel = *app->panel;
    return panel.results.read([&](const std::vector<ClipSummary>& results) { return results == stored.results; }) &&
           panel.snippetResults.read([&](const std::vector<Snippet>& snippets) { return snippets == stored.snippets; });
}

std::shared_ptr<const std::vector<ClipAreaItem>> PanelController::clipAreaItems(std::int64_t now)
{
    const Calendar& dayCalendar = calendar();
    const PanelModel& panel = *app->panel;
    ClipAreaItemsKey key;
    key.bestMatch = panel.bestMatch.get();
    key.showsDays = showsDays();
    key.locale = calendarLocale_;
    key.day = dayCalendar.startOfDay(now).value_or(now);
    if (const auto range = panel.pinnedSectionRange.get())
        key.pinnedSection = ClipAreaItem::IndexRange{static_cast<std::int64_t>(range->lowerBound),
                                                     static_cast<std::int64_t>(range->upperBound)};
    if (memoMatches(key))
        return clipAreaItemsCache_->items;
    key.results = panel.results.get();
    key.snippets = panel.snippetResults.get();
    auto items = std::make_shared<const std::vector<ClipAreaItem>>(ClipAreaItem::build(
        key.results, key.snippets, key.bestMatch, key.showsDays, now, dayCalendar, locale.get(), key.pinnedSection));
    clipAreaItemsCache_ = ClipAreaItemsMemo{std::move(key), items};
    return items;
}

} // namespace tavlo
