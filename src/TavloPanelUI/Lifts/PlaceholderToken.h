// One placeholder of a snippet body as the snippet editor sees it: a kind and an optional argument,
// written "{kind}" or "{kind:argument}". These rules decide only what the editor shows as a pill;
// the template language that renders the body reads it with rules of its own, and text the editor
// does not recognise stays in the body exactly as typed.
//
// Reading the inside of a brace pair: a "{" anywhere means no placeholder; the text splits at its
// first ":"; the name, trimmed of spaces and tabs (not of line breaks), must be one of the nine
// names in their own case, or "dateTime" for datetime; a colon with nothing after it means no
// placeholder; the argument is everything after the first colon, untouched.
//
// Splitting a body walks its characters (grapheme clusters): a "{" with a "}" somewhere after it
// whose inside reads as a placeholder becomes one; otherwise the "{" is literal and the walk goes
// on right after it, so a second "{" inside can still open a placeholder. Writing the pieces back
// gives the body again, save that "{dateTime}" and "{ date }" come back as "{datetime}", "{date}".
//
// Nothing is escaped in the text form, so a token whose argument holds "}" or "{" does not read
// back as itself; `readsBackAsItself` says so, and whoever makes tokens from typed text asks it.
#pragma once

#include "Platform/Text/Locale.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo {

struct PlaceholderToken {
    // In the order of the list of all kinds; each kind's text name is its case name.
    enum class Kind { date, time, datetime, clipboard, clip, cursor, input, choice, snippet };

    struct InputParts {
        std::string name;
        std::optional<std::string> defaultValue;
        bool operator==(const InputParts&) const = default;
    };

    // A run of literal text (never empty) or a placeholder.
    using Piece = std::variant<std::string, PlaceholderToken>;

    Kind kind = Kind::date;
    std::optional<std::string> argument; // absent differs from empty

    static std::string_view name(Kind kind);
    // The design's symbol name of the kind ("calendar", "clock", ..., "text.insert").
    static std::string_view symbolName(Kind kind);
    static std::optional<PlaceholderToken> parse(std::string_view inner);
    static std::vector<Piece> pieces(std::string_view body);
    // The number of pieces that are placeholders, without building them.
    static std::size_t placeholderCount(std::string_view body);
    // Text pieces unchanged, placeholders by their text form.
    static std::string text(const std::vector<Piece>& pieces);

    std::string templateText() const;
    // Whether the text form reads back as exactly this one token.
    bool readsBackAsItself() const;
    std::string label(const Locale& locale) const;
    InputParts inputParts() const;
    std::vector<std::string> choiceOptions() const;
    // The argument read as a whole decimal number within 64 bits ("+3", "-1"); none otherwise.
    std::optional<std::int64_t> argumentNumber() const;
    // The position of a clip placeholder: `argumentNumber`, else 1.
    std::int64_t clipNumber() const { return argumentNumber().value_or(1); }

    bool operator==(const PlaceholderToken&) const = default;
};

} // namespace tavlo
