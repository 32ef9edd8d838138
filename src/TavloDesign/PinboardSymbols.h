// The symbols a pinboard may carry: the fixed set its icon menus offer, and the rule that tells an
// emoji stored in place of a symbol name, which is drawn as text in its own colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// The sixteen symbol names of the icon menus, in menu order.
const std::vector<std::string>& pinboardIconSymbols();

// Whether a stored symbol name is shown as an emoji: its first scalar has emoji presentation, or
// is an emoji at U+238D or above (so digits, #, * and the © ® signs are not).
bool pinboardSymbolIsEmoji(std::string_view symbolName);

} // namespace tavlo
