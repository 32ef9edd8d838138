/*
 * Draws the clips behind a merged one as a heading and one row each. `body` asks `rowText` for
 * every row's line, and `rowText` uses `lines` to find the first piece of text worth showing.
 * Clips that need revealing skip that step, so their text never enters the row.
 */
#include "TavloPanelUI/Lifts/MergedPartsList.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TruncationMode.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Lifts/LiftDateText.h"
#include "TavloPanelUI/Clips/MaskedClip.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

constexpr std::string_view joiner = " · ";

// Compares a whole character with each break, so CR LF arriving as a single character needs its
// own entry beside the separate CR and LF.
bool isLineBreak(std::string_view character)
{
    static constexpr std::string_view breaks[] = {"\n", "\v", "\f", "\r", "\r\n", "\u0085", "\u2028", "\u2029"};
    for (std::string_view each : breaks)
        if (character == each)
            return true;
    return false;
}

} // namespace

// Collects characters into a piece and closes it at each break. "a", CR LF, LF, "b" gives "a" and
// "b", since the second break finds the piece empty. A line of spaces is not empty and is kept.
std::vector<std::string> MergedPartsList::lines(std::string_view text)
{
    std::vector<std::string> pieces;
    std::string piece;
    CharacterIterator iterator(text);
    while (const std::optional<std::string_view> character = iterator.next()) {
        if (!isLineBreak(*character)) {
            piece += *character;
            continue;
        }
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        // A moved-from string has an unspecified value, so it is cleared before the next piece is
        // gathered.
        piece.clear();
    }
    // The last piece has no break after it when the text doesn't end in one.
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return pieces;
}

std::string MergedPartsList::rowText(const ClipSummary& part, const Locale& locale)
{
    std::vector<std::string> items;
    // This test guards title and preview alike. A title that is set wins over the preview even
    // when it yields no piece; the row then starts with the application or the date.
    if (!needsReveal(part)) {
        const std::vector<std::string> pieces = lines(part.title ? *part.title : part.previewText);
        if (!pieces.empty())
            items.push_back(pieces.front());
    }
    if (part.sourceApp)
        items.push_back(part.sourceApp->displayName);
    // Added unconditionally, so a row has its date even when text and application are both
    // missing.
    items.push_back(liftDateText(part.createdAt, locale));
    std::string text;
    // The joiner goes before an item only once there is text, so a missing item leaves no stray
    // dot: "Budget · Mail · date" without its application reads "Budget · date".
    for (const std::string& item : items)
        text += (text.empty() ? "" : std::string(joiner)) + item;
    return text;
}

ui::View MergedPartsList::body(ui::Context& context) const
{
    if (parts.empty())
        return ui::View();
    const Locale& locale = context.environment(ui::env::locale);
    std::vector<ui::View> rows{TavloSectionHeader{PanelUIStrings::toolsInfoMergedFrom(locale)}};
    // Each row combines icon and text into one list item, while the enclosing stack keeps its
    // children separate, so a screen reader meets a labelled list of whole rows.
    for (const ClipSummary& part : parts)
        rows.push_back(ui::HStack(ui::HStackLayout{.spacing = 8},
                                  {AppIconView{.app = part.sourceApp, .size = 12, .remoteDevice = std::nullopt},
                                   ui::Text(rowText(part, locale))
                                       .modifier(tavloFont(TavloFont::meta))
                                       .foregroundStyle(TavloColor::textSecondary())
                                       .lineLimit(1)
                                       .truncationMode(ui::TruncationMode::tail)})
                           .accessibilityElement(ui::AccessibilityChildBehavior::combine)
                           .accessibilityAddTraits(ui::AccessibilityTraits::listItem)
                           .id(ui::ViewID(part.id.uuid().uuidString()))
                           .testTag("mergedParts.row"));
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 6}, std::move(rows))
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityAddTraits(ui::AccessibilityTraits::list)
        .accessibilityLabel(PanelUIStrings::toolsInfoMergedFrom(locale))
        .testTag("mergedParts");
}

} // namespace tavlo
