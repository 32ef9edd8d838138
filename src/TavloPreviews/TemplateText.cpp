// Tokenising walks each literal's characters (grapheme clusters) once; a line break is a control,
// always a character of its own, so testing its first code point finds every break.
#include "TavloPreviews/TemplateText.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/FlowLayout.h"
#include "TavloPreviews/Pill.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr double rowSpacing = 2;
constexpr double fullLineSpacing = 4;
constexpr double cardLineSpacing = 2;

void appendLiteral(std::string_view literal, std::vector<TemplateText::Line>& lines)
{
    const std::vector<std::uint32_t> starts = characterStarts(literal);
    std::string word;
    const auto endWord = [&] {
        if (!word.empty())
            lines.back().push_back(TemplateText::Token::word(std::move(word)));
        word.clear();
    };
    for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
        const std::string_view character = literal.substr(starts[index], starts[index + 1] - starts[index]);
        if (isNewline(firstCodePoint(character))) {
            endWord();
            lines.emplace_back();
            continue;
        }
        word += character;
        if (character == " ")
            endWord();
    }
    endWord();
}

// The word as drawn: its trailing space a no-break space of the same width. Text measures a line
// without its trailing spaces, and the words' own spaces are the only gaps between them.
std::string shownWord(const std::string& word)
{
    if (!word.ends_with(' '))
        return word;
    return word.substr(0, word.size() - 1) + "\u00a0";
}

} // namespace

std::vector<TemplateText::Line> TemplateText::tokenLines(const std::vector<TemplatePiece>& pieces)
{
    std::vector<Line> lines(1);
    for (const TemplatePiece& piece : pieces) {
        if (piece.isLiteral())
            appendLiteral(piece.literalText(), lines);
        else
            lines.back().push_back(Token::pill(piece.placeholderValue()));
    }
    return lines;
}

ui::View TemplateText::body(ui::Context& context) const
{
    const std::vector<Line> lines = tokenLines(pieces);
    const ui::Color ink = TavloColor::textPrimary().resolve(context);
    const TavloTextStyle& style = isFull ? TavloFont::body : TavloFont::cardBody;
    const std::size_t shown = std::min(lines.size(), static_cast<std::size_t>(std::max(lineLimit, 0)));
    std::vector<ui::View> rows;
    for (std::size_t index = 0; index < shown; ++index) {
        std::vector<ui::View> items;
        for (const Token& token : lines[index]) {
            if (const auto* word = std::get_if<std::string>(&token.value))
                items.push_back(ui::Text(shownWord(*word)).modifier(tavloFont(style)).foregroundStyle(ink));
            else
                items.push_back(Pill{std::get<TemplatePiece::Placeholder>(token.value), isFull});
        }
        rows.push_back(ui::LayoutView(FlowLayout(0, rowSpacing), std::move(items)));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = isFull ? fullLineSpacing : cardLineSpacing},
                      std::move(rows));
}

} // namespace tavlo
