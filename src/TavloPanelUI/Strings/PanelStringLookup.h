// How the panel's accessors resolve their texts: a key, its table and the English default become a
// localised-string resource of the panel's bundle, "TavloKit_TavloPanelUI.bundle", in the caller's
// locale; a key the tables lack for that locale gives the default with its arguments.
//
// Texts of the default table without arguments are kept in PanelStringCache; every other text is
// resolved again on every call, which reads the tables parsed in memory and never a file. The
// bundle is located once per process, on first need. Safe to use from any thread.
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/Text/LocalizationValue.h"
#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class ResourceBundle;

namespace PanelStringLookup {

using Argument = LocalizationValue::Argument;

const ResourceBundle& bundle();

// A text without arguments: through the cache when its table is the default one, else anew.
std::string text(const PanelString& string, const Locale& locale);
// A text with arguments, in the order of its format.
std::string formatted(const PanelString& string, std::vector<Argument> arguments, const Locale& locale);
// A text that chooses its English form by `count`, its first argument: the singular for exactly 1;
// `more` follow it. A translation with plural variants chooses by the plural rules of its own
// language (ICU's, through the resource lookup). A singular form that does not show the count ("This clip is locked.") still
// hands it to translations. Counts are written with the locale's grouping ("10,000").
std::string counted(const PanelString& string, std::int64_t count, std::vector<Argument> more, const Locale& locale);
// A text whose count goes in after the lookup, as printf puts it, with no locale: written without
// grouping ("1234") and choosing no plural form. A translation that does not hold "%lld" exactly
// once is not used.
std::string countedAfterLookup(const PanelString& string, std::int64_t count, const Locale& locale);
// The step every accessor ends in: the resource of the key in the table, resolved.
std::string resolve(std::string_view key, std::string_view table, LocalizationValue defaultValue, const Locale& locale,
                    std::string_view comment);

// How many resources have been resolved since the process started; tests count the cache's misses
// by it.
std::uint64_t resolutionCount();

} // namespace PanelStringLookup
} // namespace tavlo
