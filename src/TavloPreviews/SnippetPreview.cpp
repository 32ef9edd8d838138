/*
 * Draws one snippet in whichever of three styles it is given. Each style starts the same way: the
 * body is cut and parsed into pieces once, and those pieces feed both the accessibility label and
 * whatever is drawn from the body, so the two agree on the number of fields. Card and detail
 * return from inside the switch, while the row leaves it and is built below. Card and row take
 * their sizes from the environment.
 */
#include "TavloPreviews/SnippetPreview.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloLayout.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/FadingEdge.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/PreviewsStrings.h"
#include "TavloPreviews/TemplateText.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <limits>

namespace tavlo::previews {

namespace {

constexpr double rowLeadingPadding = 14;
constexpr double rowSpacing = 10;
constexpr double rowLineSpacing = 1;

} // namespace

std::vector<TemplatePiece> SnippetPreview::pieces() const
{
    // The cut comes before the parse, so a long body costs the parser no more than its first 4096
    // characters, and a placeholder that crosses the limit reaches it incomplete.
    return TemplatePiece::parse(std::string(characterPrefix(snippet.body, bodyCharacterLimit)));
}

std::string SnippetPreview::summaryText(const std::vector<TemplatePiece>& pieces, bool includesTitle, const Locale& locale) const
{
    // Counts pieces rather than distinct names, so a placeholder that is parsed twice adds two.
    const auto fields = std::count_if(pieces.begin(), pieces.end(), [](const TemplatePiece& piece) { return !piece.isLiteral(); });
    std::vector<std::string> parts;
    if (includesTitle)
        parts.push_back(snippet.title);
    if (snippet.abbreviation)
        parts.push_back(*snippet.abbreviation);
    // The field count is added even when it is zero, so there is at least one part. With the title
    // "Reply", the abbreviation "re" and two fields, the result is "Reply · re · " followed by the
    // localised text for 2.
    parts.push_back(PreviewsStrings::snippetFields(fields, locale));
    std::string summary;
    for (std::size_t index = 0; index < parts.size(); ++index)
        summary += (index == 0 ? "" : " \u00b7 ") + parts[index];
    return summary;
}

ui::View SnippetPreview::body(ui::Context& context) const
{
    const std::vector<TemplatePiece> bodyPieces = pieces();
    const Locale locale = context.environment(ui::env::locale);
    const std::string label = summaryText(bodyPieces, true, locale);
    const ClipCardDensity density = context.environment(env::clipPreviewDensity);
    const TavloTextScale scale = context.environment(tavlo::env::tavloTextScale);

    switch (style) {
    case PreviewStyle::card: {
        const CardMetrics metrics(density, scale, context.environment(env::clipPreviewCardSize));
        const TavloLayout::Card& preset = metrics.preset();
        // The width left after both insets is held at zero: a card 20 wide with insets of 12 would
        // otherwise ask for -4. The text frame takes the card's full height before the fade is
        // applied, so the fade lies at the card's bottom edge and not under the last line of a
        // short body.
        return ui::View(TemplateText{bodyPieces, false, preset.textLines})
            .frame(ui::FixedFrame{.width = std::max(metrics.size.width - 2 * preset.textInset, 0.0),
                                  .height = metrics.size.height,
                                  .alignment = ui::Alignment::topLeading})
            .modifier(FadingEdge{ui::Edge::bottom, fadeLength, true})
            .modifier(cardFrame(metrics, ui::Alignment::topLeading))
            .frame(ui::FixedFrame{.width = metrics.size.width, .height = metrics.size.height})
            .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
            .accessibilityLabel(label);
    }
    case PreviewStyle::detail: {
        const ui::View text = ui::View(TemplateText{bodyPieces, true, TemplateText::unlimitedLines})
                                  .frame(ui::FrameLimits{.maxWidth = detailMaxWidth, .alignment = ui::Alignment::leading});
        // The detail well of the details is not yet in this module; until it is, the body scrolls
        // in a plain scroll view, or lies whole and clipped when previews render statically.
        const ui::View shown = context.environment(env::clipPreviewRendersStatically) ? text.clipped() : ui::ScrollView(text);
        return shown.accessibilityElement(ui::AccessibilityChildBehavior::contain).accessibilityLabel(label);
    }
    case PreviewStyle::row:
        break;
    }
    std::vector<ui::View> lines{
        ui::Text(snippet.title)
            .modifier(tavloFont(TavloFont::bodyEmphasis))
            .foregroundStyle(TavloColor::textPrimary().resolve(context))
            .lineLimit(1),
    };
    if (density != ClipCardDensity::compact) {
        // The title is left out since the line above already shows it; the accessibility label
        // keeps it.
        lines.push_back(ui::Text(summaryText(bodyPieces, false, locale))
                            .modifier(tavloFont(TavloFont::meta))
                            .foregroundStyle(TavloColor::textSecondary().resolve(context))
                            .lineLimit(1));
    }
    // Serves as both minimum and maximum below, so the row has one height whether it holds one
    // line or two.
    const double height =
        scaledMetric(scale, density == ClipCardDensity::compact ? TavloLayout::Row::heightCompact : TavloLayout::Row::height);
    return ui::HStack({.spacing = rowSpacing},
                      {
                          TavloTypeBadge{TavloSymbol::Kind::snippet, TavloTypeBadge::Size::regular, std::nullopt},
                          ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = rowLineSpacing}, std::move(lines)),
                          ui::Spacer(0),
                      })
        .padding(ui::EdgeInsets{.leading = rowLeadingPadding})
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(),
                               .minHeight = height,
                               .maxHeight = height,
                               .alignment = ui::Alignment::leading})
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(label);
}

} // namespace tavlo::previews
