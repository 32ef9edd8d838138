// Texts as entries of the paste queue: each text that is not blank becomes one entry without a
// clip, carrying the whole text as plain text and a one-line label.
//
// Characters are user-perceived characters; a character separates words when its first code point
// is white space or a line break. A text is never split: one text, at most one entry.
#pragma once

#include "TavloDomain/QueueEntry.h"
#include "TavloSupport/TimeSource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::QueueFragment {

inline constexpr std::string_view textType = "public.utf8-plain-text";
// The longest label, in characters.
inline constexpr std::size_t labelLimit = 200;

// One entry per text that is not blank, in order; the clock is read once per entry.
std::vector<QueueEntry> entries(const std::vector<std::string>& texts, const TimeSource& time);
// None when the text is blank (every character a separator; the empty text too).
std::optional<QueueEntry> entry(const std::string& text, const TimeSource& time);
// The words of the text joined by one space; beyond the limit, its first 199 characters without
// spaces or tabs at their ends, and "…".
std::string label(std::string_view text);

} // namespace tavlo::QueueFragment
