// A snippet body laid out as lines of words and pills, the way the user wrote it: each line of
// the body is a flow layout of its tokens (no gap between items, 2 points between wrapped rows),
// the lines stacked at the leading edge 4 points apart in the detail (`isFull`) or 2 in a card, of
// which only the first `lineLimit` are laid out.
//
// Tokens (`tokenLines`): a placeholder is a pill in the line where the text before it ended; a
// literal is cut into lines at every line break (a character whose first code point is U+000A to
// U+000D, U+0085, U+2028 or U+2029; a CR LF pair once), keeping empty lines, and each line into
// words that end after a space (U+0020 only, kept at the word's end; a tab does not split). So
// "Hi␣␣there" is "Hi␣", "␣" and "there", and spaces need no gap of their own. There is always at
// least one line.
#pragma once

#include "TavloPreviews/TemplatePiece.h"

#include "Platform/UI/View.h"

#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

struct TemplateText {
    // A word (its trailing space included) or a pill.
    struct Token {
        std::variant<std::string, TemplatePiece::Placeholder> value;

        static Token word(std::string text) { return {std::move(text)}; }
        static Token pill(TemplatePiece::Placeholder placeholder) { return {std::move(placeholder)}; }

        bool operator==(const Token&) const = default;
    };
    using Line = std::vector<Token>;

    static constexpr int unlimitedLines = std::numeric_limits<int>::max();

    std::vector<TemplatePiece> pieces;
    bool isFull = false;
    int lineLimit = unlimitedLines;

    static std::vector<Line> tokenLines(const std::vector<TemplatePiece>& pieces);

    ui::View body(ui::Context& context) const;

    bool operator==(const TemplateText&) const = default;
};

} // namespace tavlo
