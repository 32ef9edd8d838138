/*
 * Shows a clip's display text in a framed card, either as running text or as code. Both entry
 * points share one builder and differ only in the font and in which line count of the preset they
 * use.
 */
#include "TavloPreviews/CardFallbacks.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/Text.h"

namespace tavlo {
namespace {

// The frame comes last, so the line limit applies to the text and the card frame then places and
// clips the finished block at its top leading corner.
ui::View textIn(const ClipDescriptor& descriptor, const CardMetrics& metrics, const TavloTextStyle& style, int lines)
{
    return ui::View(ui::Text(descriptor.facts().display))
        .modifier(tavloFont(style))
        .foregroundStyle(TavloColor::textPrimary())
        .lineLimit(lines)
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace

ui::View textCardFallback(const ClipDescriptor& descriptor, const CardMetrics& metrics)
{
    return textIn(descriptor, metrics, metrics.isCompact ? TavloFont::compactBody : TavloFont::cardBody, metrics.preset().textLines);
}

ui::View codeCardFallback(const ClipDescriptor& descriptor, const CardMetrics& metrics)
{
    return textIn(descriptor, metrics, metrics.isCompact ? TavloFont::monoSmall : TavloFont::monoCard, metrics.preset().codeLines);
}

} // namespace tavlo
