// What the clip area draws, in order: the label over the best match, the matching snippets, the
// clips, day dividers between clips of different days and a divider over the pinned section.
// Both layouts, the shelf's floating day labels and the day-stepping keys read the same list, so
// a clip sits under the same divider whichever layout shows it.
#pragma once

#include "TavloAppCore/BestMatch.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Snippet.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

class Calendar;
class Locale;

struct ClipAreaItem {
    // A day divider, or the pinned section's ("pinned-section").
    struct Day {
        std::string title;
        std::string id;
        bool operator==(const Day&) const = default;
    };
    struct BestMatchLabel {
        bool operator==(const BestMatchLabel&) const = default;
    };
    struct Clip {
        ClipSummary summary;
        // The clip's place in the panel's results, not in this list.
        std::int64_t index = 0;
        bool operator==(const Clip&) const = default;
    };
    struct SnippetMatch {
        Snippet snippet;
        bool operator==(const SnippetMatch&) const = default;
    };

    // The half-open range of result indexes the pinned section holds.
    struct IndexRange {
        std::int64_t lower = 0;
        std::int64_t upper = 0;
        bool operator==(const IndexRange&) const = default;
    };

    std::variant<Day, BestMatchLabel, Clip, SnippetMatch> item;

    bool operator==(const ClipAreaItem&) const = default;

    // The views' stable identity: "day-" and the divider's id, "best", the clip's UUID, or
    // "snippet-" and the snippet's UUID; a divider's never equals a clip's or a snippet's.
    std::string id() const;

    // Where a build stopped in the results: how many it listed, and the day the last of them opened
    // or continued (none after the pinned section, or without days).
    struct Progress {
        std::size_t listed = 0;
        std::optional<std::int64_t> day;
    };

    // `now` is milliseconds since 1970; days are formed in `calendar` and titled in `locale`.
    static std::vector<ClipAreaItem> build(std::span<const ClipSummary> results, std::span<const Snippet> snippets,
                                           const std::optional<BestMatch>& bestMatch, bool showsDays, std::int64_t now,
                                           const Calendar& calendar, const Locale& locale, std::optional<IndexRange> pinnedSection,
                                           Progress* progress = nullptr);
    // Lists the results from `progress` on after `items`, as `build` would have listed them had they
    // been there when it ran with the same other inputs: a page of results more goes on from where
    // the list stopped.
    static void extend(std::vector<ClipAreaItem>& items, Progress& progress, std::span<const ClipSummary> results, bool showsDays,
                       std::int64_t now, const Calendar& calendar, const Locale& locale, std::optional<IndexRange> pinnedSection);

    // "Today" (or any later day), "Yesterday", the weekday up to six days back, then month and year.
    static std::string dayTitle(std::int64_t dayStart, std::int64_t now, const Calendar& calendar, const Locale& locale);
};

} // namespace tavlo
