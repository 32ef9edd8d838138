/*
 * Draws a clip's text as a card in one of three presentations, which body chooses from the
 * descriptor's facts: short text centred, line-oriented text in a mono style, and the rest as
 * running text. The last two cut the text with lines before it reaches ui::Text, and take their
 * width from innerWidth. Running text also asks overflows whether to fade its bottom edge, passing
 * the style it draws with so that the estimate fits the font.
 */
#include "TavloPreviews/TextCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/FadingEdge.h"
#include "TavloPreviews/ParagraphDirection.h"
#include "TavloPreviews/TextFacts.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavlo {

namespace {

constexpr std::int64_t leastColumnLines = 3;

ui::View shortTextPresentation(const ClipDescriptor& descriptor, const CardMetrics& metrics, ui::Context& context)
{
    const TavloTextStyle& style = metrics.density == ClipCardDensity::gallery ? TavloFont::shortTextGallery : TavloFont::shortText;
    const std::string& display = descriptor.facts().display;
    return ui::Text(display)
        .modifier(tavloFont(style))
        .foregroundStyle(TavloColor::textPrimary().resolve(context))
        .multilineTextAlignment(ui::TextAlignment::center)
        .lineLimit(metrics.isCompact ? 2 : 3)
        .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(display)})
        .modifier(cardFrame(metrics, ui::Alignment::center));
}

// The layout direction is fixed here and not derived from the text, and the trailing fade is
// switched on without an overflow test.
ui::View columnsPresentation(const ClipDescriptor& descriptor, const CardMetrics& metrics, ui::Context& context)
{
    const TavloLayout::Card& preset = metrics.preset();
    return ui::Text(TextCard::lines(descriptor.facts().display, static_cast<std::size_t>(preset.codeLines), TextCard::longestLine))
        .modifier(tavloFont(metrics.isCompact ? TavloFont::monoSmall : TavloFont::monoCard))
        .foregroundStyle(TavloColor::textPrimary().resolve(context))
        .fixedSize(true, false)
        .frame(ui::FixedFrame{.width = TextCard::innerWidth(metrics), .alignment = ui::Alignment::leading})
        .modifier(FadingEdge{ui::Edge::trailing, TextCard::trailingFade, true})
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

ui::View runningTextPresentation(const ClipDescriptor& descriptor, const CardMetrics& metrics, ui::Context& context)
{
    const TavloLayout::Card& preset = metrics.preset();
    const TavloTextStyle& style = TextCard::runningStyle(metrics);
    const std::string shown =
        TextCard::lines(descriptor.facts().display, static_cast<std::size_t>(preset.textLines), TextCard::longestLine);
    // The direction is taken from the cut text, so lines beyond the limit cannot influence it.
    const auto direction = ParagraphDirection::layoutDirection(shown);
    return ui::Text(shown)
        .modifier(tavloFont(style))
        .foregroundStyle(TavloColor::textPrimary().resolve(context))
        .lineLimit(preset.textLines)
        .multilineTextAlignment(ui::TextAlignment::leading)
        .modifier(ParagraphDirection{direction})
        .frame(
            ui::FixedFrame{.width = TextCard::innerWidth(metrics), .height = metrics.size.height, .alignment = ui::Alignment::topLeading})
        .modifier(FadingEdge{ui::Edge::bottom, TextCard::bottomFade, TextCard::overflows(descriptor.facts(), metrics, style)})
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace

// The separator goes before each line but the first, so empty lines survive and none is added at
// the end: three lines with a limit of 2 give the first two joined by one line feed. A limit of 0
// gives an empty string.
std::string TextCard::lines(std::string_view text, std::size_t limit, std::size_t length)
{
    std::string joined;
    std::size_t count = 0;
    for (std::string_view line : linesOf(text)) {
        if (count == limit)
            break;
        if (count++ > 0)
            joined += '\n';
        joined += characterPrefix(line, length);
    }
    return joined;
}

bool TextCard::overflows(const TextFacts& facts, const CardMetrics& metrics, const TavloTextStyle& style)
{
    const auto lineLimit = static_cast<std::int64_t>(metrics.preset().textLines);
    if (lineLimit < facts.lineCount)
        return true;
    // Takes half the font size as the width of a character: at width 200 and size 13 that is 200 /
    // 6.5, or 30 per line, so with 5 lines a display of 151 bytes overflows. At width 0 any
    // non-empty display does.
    const auto perLine = static_cast<std::int64_t>(std::floor(innerWidth(metrics) / (style.size / 2)));
    return perLine * lineLimit < static_cast<std::int64_t>(facts.display.size());
}

const TavloTextStyle& TextCard::runningStyle(const CardMetrics& metrics)
{
    return metrics.isCompact ? TavloFont::compactBody : TavloFont::cardBody;
}

double TextCard::innerWidth(const CardMetrics& metrics)
{
    const double width = metrics.size.width - 2 * metrics.preset().textInset;
    // NaN is tested separately because std::max(NaN, 0.0) returns NaN, which overflows could not
    // convert to an integer. Insets wider than the card, such as 20 - 2 * 12, give 0.
    return std::isnan(width) ? 0 : std::max(width, 0.0);
}

ui::View TextCard::body(ui::Context& context) const
{
    const TextFacts& facts = descriptor.facts();
    if (facts.isShort)
        return shortTextPresentation(descriptor, metrics, context);
    // The stored line count is tested first, so text of fewer lines is not split just to be
    // examined.
    if (facts.lineCount >= leastColumnLines) {
        const std::vector<std::string_view> split = linesOf(facts.display);
        if (TextFacts::isLineOriented(split))
            return columnsPresentation(descriptor, metrics, context);
    }
    return runningTextPresentation(descriptor, metrics, context);
}

} // namespace tavlo
