// The rules of snippet keywords (a snippet's `abbreviation`): what the user typed made the keyword
// to store, and whether it is acceptable: present, free of white space, at most 32 characters,
// and not another snippet's.
//
// The user types a keyword after the keyword prefix (the "Keyword prefix" setting, ";" unless
// changed: ";sig" in the panel's search finds the snippet "sig"). Stored keywords never hold the
// prefix, so changing it keeps every keyword; an empty prefix means keywords are typed bare.
//
// Keywords are unique up to folding (case, accents and character width: "Sig", "sig" and "ｓｉｇ"
// are one keyword, and so are "café" and "cafe"). The snippet store only folds case, so the
// snippet model validates here before it saves; the store's own check stays the backstop for two
// saves at the same moment.
#pragma once

#include "TavloDomain/Snippet.h"
#include "TavloDomain/SnippetID.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tavlo::SnippetKeyword {

// The keyword prefix of a new installation.
inline constexpr std::string_view defaultPrefix = ";";
// Characters (grapheme clusters), not bytes.
inline constexpr std::size_t maximumLength = 32;

struct Validation {
    // Acceptable; the keyword to store.
    struct Valid {
        std::string keyword;
        bool operator==(const Valid&) const = default;
    };
    // Another snippet already has it.
    struct Taken {
        SnippetID by;
        bool operator==(const Taken&) const = default;
    };
    // Nothing is left once normalized.
    struct Empty {
        bool operator==(const Empty&) const = default;
    };
    // White space inside (a space, a no-break space, a tab, a line break).
    struct ContainsWhitespace {
        bool operator==(const ContainsWhitespace&) const = default;
    };
    // More than 32 characters.
    struct TooLong {
        bool operator==(const TooLong&) const = default;
    };

    std::variant<Valid, Taken, Empty, ContainsWhitespace, TooLong> value;

    bool operator==(const Validation&) const = default;
};

// The text without white space at its ends and then without the prefix at its start, however
// often it is typed (";;sig" is "sig"); none when nothing is left. White space after the prefix
// stays (and makes the keyword invalid).
std::optional<std::string> normalize(std::string_view text, std::string_view prefix);

// Whether the typed text starts with the prefix (never, for an empty prefix).
bool startsWithPrefix(std::string_view text, std::string_view prefix);

// The first of empty, containsWhitespace, tooLong and taken that applies, else valid with the
// normalized keyword. The keyword is taken when another snippet than `owner` has it (with no
// owner, any snippet that has it counts).
Validation validate(std::string_view keyword, std::string_view prefix, const std::optional<SnippetID>& owner,
                    std::span<const Snippet> snippets);

// The snippet that has the keyword: the first whose keyword equals it exactly, else the first
// whose keyword equals it once both are folded; none when it normalizes to nothing.
const Snippet* snippet(std::string_view keyword, std::string_view prefix, std::span<const Snippet> snippets);

} // namespace tavlo::SnippetKeyword
