// The chips of the query field: each filter or sort word of the parsed query that something
// follows becomes a chip, and the typed text is what the field shows of the query once the chips'
// words are taken out. `joinedQuery` rebuilds the query text from the chips and an edited typed
// text, chips first, so that an edit in the field never loses a chip.
//
// Labels are in the context's locale: kinds by their names in an "or" list ("Code, Image, or
// Link"), facets by their raw names, applications, pinboards and tags by the names the lookups give
// (the identifier, "New Pinboard" or a bare "#" when a lookup gives none), date ranges as "Today",
// "Yesterday", "Last 3 Days", "Since 12 Mar" or two dates with an en dash. Dates are counted in the
// context's time zone from its `now`; nothing here reads the clock. A chip's identity is its token
// index.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/TagID.h"
#include "TavloSearch/QueryToken.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct QueryChip {
    // What labels need beyond the tokens. An empty lookup names nothing.
    struct Context {
        Locale locale;
        Timestamp now;
        // The zone day arithmetic counts in; empty is the user's current zone.
        std::string timeZone;
        std::function<std::optional<std::string>(const std::string& bundleID)> appName;
        std::function<std::optional<std::string>(const PinboardID&)> pinboardName;
        std::function<std::optional<std::string>(const TagID&)> tagName;
    };

    // The exact text of the query the token covers ("type:image").
    std::string source;
    // The key shown before the label ("Type:"); none for date and tag chips.
    std::optional<std::string> keyPart;
    std::string label;
    // The kind when the chip stands for exactly one; it gives the chip its type badge.
    std::optional<ContentKind> kind;
    std::int64_t tokenIndex = 0;

    bool operator==(const QueryChip&) const = default;

    struct Chips {
        std::vector<QueryChip> chips;
        // The query text without the chips' words.
        std::string typedText;
        bool operator==(const Chips&) const = default;
    };

    // A token that reaches the very end of the text stays text: it becomes a chip once anything,
    // normally a space, follows it.
    static Chips chips(const std::string& queryText, const std::vector<QueryToken>& tokens, const Context& context);
    // The chips' `typedText` alone, which needs no names and no clock.
    static std::string typedText(const std::string& queryText, const std::vector<QueryToken>& tokens);
    // The typed text alone without chips; otherwise the sources and the typed text joined by single
    // spaces, ending in a space when the typed text is empty.
    static std::string joinedQuery(const std::vector<std::string>& sources, const std::string& typedText);
    // "Type: Image"; the label alone without a key part.
    std::string displayText() const;
    // The label of a date range, both ends in milliseconds since 1970.
    static std::string dateRangeLabel(Timestamp lowerBound, Timestamp upperBound, const Context& context);
};

} // namespace tavlo
