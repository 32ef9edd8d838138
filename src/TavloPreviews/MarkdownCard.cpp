/*
 * Draws the analysis's Markdown rendering with the text card's own measurements, so the two cards
 * cut and fade alike, and hands a clip without one to TextCard.
 */
#include "TavloPreviews/MarkdownCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/FadingEdge.h"
#include "TavloPreviews/ParagraphDirection.h"
#include "TavloPreviews/TextCard.h"

#include "Platform/UI/Text/StyledText.h"

namespace tavlo {

ui::View MarkdownCard::body(ui::Context& context) const
{
    const ClipAnalysis* analysis = descriptor.analysis();
    // The pointer is tested first because the second test reads through it.
    if (analysis == nullptr || !analysis->markdown)
        return TextCard{descriptor, metrics};
    const TavloTextStyle& style = TextCard::runningStyle(metrics);
    // The order of modifiers counts: the fixed frame gives the fade the whole body height to work
    // on, even under short text, and the card frame goes round both.
    return ui::Text(*analysis->markdown)
        .modifier(tavloFont(style))
        .foregroundStyle(TavloColor::textPrimary().resolve(context))
        .lineLimit(metrics.preset().textLines)
        .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(descriptor.facts().display)})
        .frame(
            ui::FixedFrame{.width = TextCard::innerWidth(metrics), .height = metrics.size.height, .alignment = ui::Alignment::topLeading})
        .modifier(FadingEdge{ui::Edge::bottom, TextCard::bottomFade, TextCard::overflows(descriptor.facts(), metrics, style)})
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace tavlo
