/*
 * Splits the clip's first line into short strings and lays them out as separate texts in a flow
 * layout, so wrapping happens between groups. `groups` needs no view context and decides the split
 * from the line and the facet kind; `body` supplies both and adds style and line limit. Text is
 * handled by grapheme cluster throughout, so a split never falls inside a visible character.
 */
#include "TavloPreviews/IdentifierCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/FlowLayout.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr std::size_t identifierUuidLength = 36;
constexpr std::size_t identifierUuidDashes = 4;
constexpr std::size_t identifierRunLength = 8;
constexpr std::size_t identifierShortLine = 32;

// The returned views point into `line`, whose storage must outlive them.
std::vector<std::string_view> identifierCharactersOf(std::string_view line)
{
    std::vector<std::string_view> characters;
    CharacterIterator iterator(line);
    while (auto character = iterator.next())
        characters.push_back(*character);
    return characters;
}

std::vector<std::string> identifierRunsOfEight(const std::vector<std::string_view>& characters)
{
    std::vector<std::string> runs;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        // A new run opens at indices 0, 8, 16 and so on, so 20 characters give runs of 8, 8 and 4,
        // and no characters give no runs.
        if (index % identifierRunLength == 0)
            runs.emplace_back();
        runs.back() += characters[index];
    }
    return runs;
}

bool identifierIsHexDigit(std::string_view character)
{
    // The size test keeps clusters of several bytes away from `isxdigit`, and the cast keeps its
    // argument non-negative, as that function requires.
    return character.size() == 1 && std::isxdigit(static_cast<unsigned char>(character[0])) != 0;
}

} // namespace

std::vector<std::string> IdentifierCard::groups(std::string_view line, std::optional<FacetKind> facetKind)
{
    const std::vector<std::string_view> characters = identifierCharactersOf(line);
    const auto dashes = static_cast<std::size_t>(std::count(characters.begin(), characters.end(), "-"));
    if (characters.size() == identifierUuidLength && dashes == identifierUuidDashes) {
        std::vector<std::string> pieces{""};
        for (std::string_view character : characters) {
            if (character == "-")
                pieces.emplace_back();
            else
                pieces.back() += character;
        }
        // Leading, trailing or adjacent dashes leave empty pieces, which would otherwise become
        // empty texts with spacing around them.
        std::erase(pieces, "");
        return pieces;
    }
    // Tested before the length rule, so a digest of 12 characters is still split, into 8 and 4.
    if (facetKind == FacetKind::hash)
        return identifierRunsOfEight(characters);
    // An empty line ends here as one empty group, unless the facet is a hash, which returns no
    // groups.
    if (characters.size() < identifierShortLine)
        return {std::string(line)};
    // Catches digests without a hash facet: 32 hexadecimal digits give four runs.
    if (std::all_of(characters.begin(), characters.end(), identifierIsHexDigit))
        return identifierRunsOfEight(characters);
    return {std::string(line)};
}

ui::View IdentifierCard::body(ui::Context& context) const
{
    const auto& facet = descriptor.summary().primaryFacet;
    const TavloTextStyle& style = metrics.isCompact ? TavloFont::monoSmall : TavloFont::monoCard;
    std::vector<ui::View> texts;
    for (std::string& group : groups(descriptor.facts().firstLine(), facet ? std::optional(facet->kind) : std::nullopt))
        texts.push_back(ui::Text(std::move(group)).modifier(tavloFont(style)).foregroundStyle(TavloColor::textPrimary().resolve(context)));
    // The fixed direction keeps the groups in reading order under a right-to-left interface, where
    // the flow would otherwise be mirrored.
    return ui::LayoutView(FlowLayout(groupSpacing, 0, metrics.preset().codeLines), std::move(texts))
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
        .modifier(cardFrame(metrics, ui::Alignment::leading));
}

} // namespace tavlo
