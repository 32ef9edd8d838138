// The short texts the panel shows in many places: scope titles, content-kind names, merge and
// split separator names, the relative time of a copy, countdowns and the status line. Views that
// show one of these call these functions, never the catalogue, so every place says it alike.
//
// Pure apart from the catalogue lookup; callable on any thread. Times are measured from the `now`
// the caller passes, never from the clock, so a view and its test agree on what "now" is.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloDomain/MergeOptions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tavlo {

class PanelScope;
class SplitRule;
struct PanelStatus;
struct Pinboard;
struct Timestamp;
enum class ContentKind;
enum class PasteShape;

// "History", "Pinned", "Snippets", or the pinboard's name ("New Pinboard" when none is passed).
std::string scopeTitle(const PanelScope& scope, const Pinboard* pinboard, const Locale& locale);
// "Text", "Rich Text", "Path" for a file path.
std::string kindName(ContentKind kind, const Locale& locale);
// "Original", "Plain Text", ...
std::string shapeName(PasteShape shape, const Locale& locale);
// "now" under 45 seconds before `now` (the future included); else the locale's short numeric
// relative time ("5 min. ago", "2 days ago").
std::string relativeTimeLabel(Timestamp date, Timestamp now, const Locale& locale);
// A custom separator's own text; "New Line", "Comma", ... for the fixed ones.
std::string separatorName(const MergeOptions::Separator& separator, const Locale& locale);
// The name of a split rule's separator: lines "New Line", CSV columns "Comma", the texts ",", a tab
// and two line feeds by those names; any other text as it is.
std::string separatorLabel(const SplitRule& rule, const Locale& locale);
// "m:ss" under an hour, "h:mm:ss" from an hour; a negative count is 0.
std::string durationLabel(std::int64_t seconds);
std::string statusText(const PanelStatus& status, std::span<const Pinboard> pinboards, const Locale& locale);

} // namespace tavlo
