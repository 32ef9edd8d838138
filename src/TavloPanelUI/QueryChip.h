// The chips of the query field: each filter or sort word of the parsed query that something
// follows becomes a chip, and the typed text is what the field shows of the query once the chips'
// words are taken out. `joinedQuery` rebuilds the query text from the chips and an edited typed
// text, chips first, so that an edit in the field never loses a chip.
//
// A chip's label is its source text until the panel's root view brings the key parts, kind badges
// and localised labels; its identity is its token index either way.
#pragma once

#include "TavloDomain/ContentKind.h"
#include "TavloSearch/QueryToken.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct QueryChip {
    // The exact text of the query the token covers ("type:image").
    std::string source;
    std::optional<std::string> keyPart;
    std::string label;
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
    static Chips chips(const std::string& queryText, const std::vector<QueryToken>& tokens);
    // The typed text alone without chips; otherwise the sources and the typed text joined by single
    // spaces, ending in a space when the typed text is empty.
    static std::string joinedQuery(const std::vector<std::string>& sources, const std::string& typedText);
};

} // namespace tavlo
