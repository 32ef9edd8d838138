// How one activity-ledger entry is shown: the category it counts under (the application core's
// one mapping), its short label, its symbol and the sentence that says what happened, naming the
// application for the kinds that concern one and quoting the detail of network requests and
// automation. A missing text falls back to its key, so a sentence of a variant still shows the
// substituted name after the key's words.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloAppCore/LedgerCategory.h"
#include "TavloDomain/LedgerEntry.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::settingsui {

struct LedgerPresentation {
    static std::string labelKey(LedgerEntry::Kind kind);
    static std::string_view symbolName(LedgerEntry::Kind kind);
    // The kinds whose sentence names the application.
    static bool namesApplication(LedgerEntry::Kind kind);
    // None stands for all categories.
    static std::string categoryLabelKey(std::optional<LedgerCategory> category);
    static std::optional<std::string_view> categorySymbol(std::optional<LedgerCategory> category);
    static std::string_view categoryName(LedgerCategory category);

    // `appName` is the shown name of the entry's application (none without one).
    static std::string sentence(const LedgerEntry& entry, const std::optional<std::string>& appName, const Locale& locale);
};

} // namespace tavlo::settingsui
