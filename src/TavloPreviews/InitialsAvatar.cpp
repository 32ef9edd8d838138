/*
 * Cuts the text into words with piecesOf, first at "@" and then at the word separators, takes up
 * to two letters from them and draws these over a filled circle. body passes the environment's
 * locale to the static initials, which keeps no state. The pieces are views into the caller's
 * text, so that text has to outlive them.
 */
#include "TavloPreviews/InitialsAvatar.h"

#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloTypeColor.h"

#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/LocaleCaseMapper.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"

#include <vector>

namespace tavlo {
namespace {

// The pieces of `text` between any of `separators`, empty ones dropped.
std::vector<std::string_view> piecesOf(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        // In "a..b" the second dot is found at index 0, so the gap adds nothing; the last piece
        // has no separator after it and empties the text, which ends the loop.
        const std::size_t end = text.find_first_of(separators);
        if (end != 0)
            pieces.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return pieces;
}

} // namespace

std::string InitialsAvatar::initials(std::string_view text, const Locale& locale)
{
    const std::vector<std::string_view> parts = piecesOf(text, "@");
    const LocaleCaseMapper mapper(locale.identifier());
    std::string letters;
    // Counted apart from the string's size, because one letter may take several bytes.
    // "3d.bob_kay@host" skips "3d" and gives "BK".
    int taken = 0;
    // Empty text or a lone "@" has no parts, so the text itself is searched and ends in the "@"
    // fallback.
    for (std::string_view word : piecesOf(parts.empty() ? text : parts.front(), ".-_+ ")) {
        const std::string_view first = characterPrefix(word, 1);
        if (!isLetterCharacter(first))
            continue;
        letters += mapper.uppercased(first);
        if (++taken == 2)
            break;
    }
    return letters.empty() ? "@" : letters;
}

ui::View InitialsAvatar::body(ui::Context& context) const
{
    const TavloTypeColor& rose = TavloTypeColor::rose();
    return ui::ZStack({
                          ui::Circle().fill(rose.fill),
                          ui::View(ui::Text(initials(text, context.environment(ui::env::locale))))
                              .modifier(tavloFont(TavloFont::bodyEmphasis))
                              .foregroundStyle(rose.ink),
                      })
        .frame(ui::FixedFrame{.width = size, .height = size})
        .accessibilityHidden();
}

} // namespace tavlo
