// A localised string as a module asks for it: a key, the built-in English default, the table and
// the module's bundle, the locale to show it in, and a comment for translators.
//
//     LocalizedStringResource resource("design.common.close", "Close", locale, bundle, "Label of ...");
//     std::string text = resource.resolve();
//
// Resolving takes the bundle's text for the key (the locale's own localisation, its language's,
// then English) and fills in the arguments, counts in the locale's digits and grouping ("10,000",
// "10.000"); a key found nowhere gives the default. A translation
// may reorder its arguments with positional specifiers ("%2$lld … %1$lld"), but must use each
// argument once with its kind ("%@" text, "%lld" count). One that does not, or that holds any other
// specifier, is not used: the default is, and the mismatch is logged once per process.
//
// A translation with plural variants gives the variant of the category that the text's first count
// falls in, by the plural rules of the localisation that holds it; a text without a count takes
// "other". The chosen variant may leave out that count ("one": "a minute"), and any text may leave
// out a count the default does not show either (LocalizationValue::addUnshownCount). Sequential
// specifiers still count from the first argument, so a text that leaves one out names the later
// ones by position ("a minute, %2$@").
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/Text/LocalizationValue.h"

#include <string>
#include <string_view>

namespace tavlo {

class ResourceBundle;

struct LocalizedStringResource {
    std::string key;
    LocalizationValue defaultValue;
    std::string table = "Localizable";
    Locale locale;
    const ResourceBundle* bundle;
    std::string comment;

    LocalizedStringResource(std::string_view key, LocalizationValue defaultValue, Locale locale, const ResourceBundle& bundle,
                            std::string_view comment)
        : key(key), defaultValue(std::move(defaultValue)), locale(std::move(locale)), bundle(&bundle), comment(comment)
    {
    }

    std::string resolve() const;
};

} // namespace tavlo
