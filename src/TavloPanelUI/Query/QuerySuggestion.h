// One completion the suggestion strip offers for the key:value word being typed: the chip's text,
// the word that replaces the typed one ("type:image"), and the content kind of a kind completion.
#pragma once

#include "TavloDomain/ContentKind.h"

#include <optional>
#include <string>

namespace tavlo {

struct QuerySuggestion {
    std::string label;
    std::string completion;
    std::optional<ContentKind> kind;

    bool operator==(const QuerySuggestion&) const = default;
};

// The query word of an application: "app:" and the last piece of its bundle identifier
// ("com.example.Notes" gives "app:Notes"), or the whole identifier when it has no such piece.
std::string appQueryWord(const std::string& bundleID);

} // namespace tavlo
