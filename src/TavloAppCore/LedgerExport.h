// The privacy ledger as a comma-separated file: UTF-8 without a byte-order mark, every line ended
// by one line feed, the header "time,kind,app,clip,detail" and then one record per entry, oldest
// first (entries of one time keep the order given). Times are written in ISO 8601 in UTC to the
// second ("2026-03-05T14:07:09Z"), kinds by their raw texts, clips by their upper-case UUIDs;
// absent values are empty fields.
//
// The file is meant for spreadsheets, and the application field comes from a window's class,
// which any program chooses: a field that starts with "=", "+", "-", "@", a tab or a carriage
// return gets a leading apostrophe, so a spreadsheet shows it as text instead of running it. A
// field holding a comma, a double quote or a line break (U+000A to U+000D, U+0085, U+2028, U+2029)
// is quoted, its quotes doubled; the test looks at code points, so a comma followed by a combining
// mark cannot slip through as one character.
#pragma once

#include "TavloDomain/LedgerEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::LedgerExport {

std::string csv(const std::vector<LedgerEntry>& entries);
std::string escapeField(std::string_view field);

} // namespace tavlo::LedgerExport
