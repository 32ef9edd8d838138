// Texts of the search field, the filter tray it opens, the status cluster (capture state words and
// its buttons) and the pause menu with its durations and conditions, and the voice-control name of
// a visible clip.
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_PANEL_QUERY_AND_STATUS_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(queryPlaceholder, "panel.query.placeholder", "Search clips", "Placeholder of the search field.") \
    TEXT(queryLabel, "panel.query.label", "Search", "Screen-reader label of the search field.") \
    TEXT(queryFilters, "panel.query.filters", "Filters", "Tooltip of the magnifying glass that opens the filter tray.") \
    TEXT(queryClear, "panel.query.clear", "Clear Search", "Tooltip of the search field's clear button.") \
    TEXT(trayType, "panel.tray.type", "Type", "Filter tray row label: content types.") \
    TEXT(trayApp, "panel.tray.app", "App", "Filter tray row label: source apps.") \
    TEXT(trayWhen, "panel.tray.when", "When", "Filter tray row label: dates.") \
    TEXT(trayWhere, "panel.tray.where", "Where", "Filter tray row label: Pinned and the pinboards.") \
    TEXT(trayTags, "panel.tray.tags", "Tags", "Filter tray row label: tags.") \
    TEXT(trayLastSeven, "panel.tray.lastSeven", "Last 7 Days", "Date chip of the filter tray.") \
    TEXT(trayLastThirty, "panel.tray.lastThirty", "Last 30 Days", "Date chip of the filter tray.") \
    TEXT(trayNoApps, "panel.tray.noApps", "Counts appear as clips arrive", "App row of the filter tray while no counts are loaded.") \
    TEXT(trayLabel, "panel.tray.label", "Filter tray", "Screen-reader label of the filter tray.") \
    TEXT(statusPaused, "panel.status.paused", "Paused", "Capture state word while capture is paused.") \
    TEXT(statusNoAccess, "panel.status.noAccess", "No access", "Capture state word while the system keeps Tavlo from reading the clipboard.") \
    TEXT(statusLocked, "panel.status.locked", "Locked", "Capture state word while the app lock is on.") \
    TEXT(statusPause, "panel.status.pause", "Pause Capture", "Tooltip of the pause button, and menu item.") \
    TEXT(statusResume, "panel.status.resume", "Resume Capture", "The pause button while capture is paused, and the fix button of a banner.") \
    TEXT(statusQueue, "panel.status.queue", "Queue", "Queue button of the status cluster.") \
    COUNTED(statusQueueCount, "panel.status.queueCount", "Queue, %lld clip", "Queue, %lld clips", "Screen-reader label of the Queue button. The argument is the number of clips in the queue.") \
    TEXT(statusKeepOpen, "panel.status.keepOpen", "Keep Open", "Tooltip of the Keep Open button, and menu item.") \
    TEXT(statusMore, "panel.status.more", "More", "Tooltip of the More button.") \
    TEXT(statusCluster, "panel.status.cluster", "Status", "Screen-reader label of the status cluster.") \
    COUNTED(pauseMinutes, "panel.pause.minutes", "Pause for %lld Minute", "Pause for %lld Minutes", "Pause menu item. The argument is the number of minutes.") \
    TEXT(pauseHour, "panel.pause.hour", "Pause for 1 Hour", "Pause menu item.") \
    TEXT(pauseTomorrow, "panel.pause.tomorrow", "Until Tomorrow", "Pause menu item.") \
    OWN(pauseUntilQuits, "panel.pause.untilQuits", "Until %@ Quits", "Pause menu item: until the app in front quits. The argument is that app's name.") \
    TEXT(pauseUntilResume, "panel.pause.untilResume", "Until I Resume", "Pause menu item.") \
    TEXT(pauseIgnoreNext, "panel.pause.ignoreNext", "Ignore Next Copy Only", "Pause menu item that skips one copy.") \
    OWN(clipVoiceControlName, "panel.clip.voiceControlName", "Clip %lld", "Name by which voice control reaches the clip at a visible position. The argument is that position.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

// Declares the accessors for the texts of the search field, filter tray, status cluster and pause
// menu from the list above. The list is expanded here with a declaring macro for its TEXT rows and
// a skipping one for the other kinds, so those rows get no accessor from it. Rows marked OWN or
// COUNTED therefore need a declaration written by hand below and a definition in the .cpp, under
// the name the row carries. The list has no CASE row, yet its macro takes four parameters, so the
// fourth is passed as well.
TAVLO_PANEL_QUERY_AND_STATUS_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
// "Queue, 1 clip", "Queue, 0 clips".
std::string statusQueueCount(std::int64_t count, const Locale& locale);
// "Pause for 1 Minute", "Pause for 15 Minutes".
std::string pauseMinutes(std::int64_t count, const Locale& locale);
// "Until Notes Quits" for the name "Notes". The name lands in the middle of the sentence, which is
// why the row holds the whole sentence with a placeholder and a translation can put the name
// elsewhere. The name is used as given and nothing here replaces an empty one: the English text
// would then have a gap between "Until" and "Quits".
std::string pauseUntilQuits(std::string_view appName, const Locale& locale);
// "Clip 3": the position as given.
std::string clipVoiceControlName(std::int64_t position, const Locale& locale);

} // namespace PanelUIStrings

namespace PanelStringTables {
// All rows of the list above, TEXT, OWN and COUNTED alike, as opposed to the accessors, which each
// give one text. The span is only a view and does not own the rows, so a caller must not free
// them. The name has to stay the same as the last argument of TAVLO_PANEL_FAMILY in the .cpp.
std::span<const PanelString> queryAndStatus();
} // namespace PanelStringTables
} // namespace tavlo
