// An amount of one calendar unit relative to now, as a locale says it: "3 days ago", "in 2 hr.",
// and in the named presentation the words a language has for some amounts ("yesterday",
// "last month", "now"). Never capitalised: callers place the text inside sentences.
#pragma once

#include "Platform/Text/Calendar.h"
#include "Platform/Text/Locale.h"

#include <cstdint>
#include <string>

namespace tavlo {

enum class RelativeDatePresentation { named, numeric };
enum class RelativeDateWidth { abbreviated, wide };

// `amount` is negative for the past; a negative zero is no time ago ("0 seconds ago"), a zero no
// time ahead ("in 0 seconds").
std::string relativeAmountText(double amount, Calendar::Unit unit, RelativeDatePresentation presentation, RelativeDateWidth width,
                               const Locale& locale);

} // namespace tavlo
