/*
 * Picks the one card that stands for a clip and frames it. Control runs from `body`, which reads
 * the environment and settles masking, to `card`, which prefers a thumbnail, and on to
 * `cardOfKind`, which maps the remaining kinds to card types. A sensitive clip that may be shown
 * first passes through `revealed`, so the same two functions serve it as an ordinary clip. Masking
 * is decided in `body` alone, so a direct call to `card` does not apply that check.
 */
#include "TavloPreviews/ClipCardBody.h"

#include "TavloDesign/TavloEnvironment.h"
#include "TavloPreviews/AddressCard.h"
#include "TavloPreviews/CSVCard.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/CodeCard.h"
#include "TavloPreviews/ColorCard.h"
#include "TavloPreviews/DateCard.h"
#include "TavloPreviews/EmailCard.h"
#include "TavloPreviews/EmojiCard.h"
#include "TavloPreviews/FileCard.h"
#include "TavloPreviews/FileThumbnailCard.h"
#include "TavloPreviews/IdentifierCard.h"
#include "TavloPreviews/ImageCard.h"
#include "TavloPreviews/JSONCard.h"
#include "TavloPreviews/JWTCard.h"
#include "TavloPreviews/LinkCard.h"
#include "TavloPreviews/MarkdownCard.h"
#include "TavloPreviews/MaskedCard.h"
#include "TavloPreviews/OneTimeCodeCard.h"
#include "TavloPreviews/PathCard.h"
#include "TavloPreviews/PhoneCard.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/RevealedBorder.h"
#include "TavloPreviews/TextCard.h"

#include "Platform/UI/Context.h"

namespace tavlo {

namespace {

// The name is a literal written beside each card's construction, so renaming a card type means
// changing its string as well.
template <typename Card> ui::View cardTagged(Card card, const char* name)
{
    return ui::View(std::move(card)).testTag(name);
}

} // namespace

// The thumbnail is tried first because the clip's kind is still file or PDF at this point, and the
// switch would send it to the plain file card.
ui::View ClipCardBody::card(const ClipDescriptor& descriptor, const CardMetrics& metrics)
{
    if (const std::optional<TavloSymbol::Kind> thumbnail = descriptor.thumbnailKind())
        return cardTagged(FileThumbnailCard{descriptor, *thumbnail, metrics}, "FileThumbnailCard");
    return cardOfKind(descriptor.symbol(), descriptor, metrics);
}

// Several kinds can share a card, which receives the descriptor and not the kind that was matched.
// A kind without a case falls through to the text card, so a newly added kind draws as text until
// it gets a case here.
ui::View ClipCardBody::cardOfKind(TavloSymbol::Kind kind, const ClipDescriptor& descriptor, const CardMetrics& metrics)
{
    using Kind = TavloSymbol::Kind;
    switch (kind) {
    case Kind::markdown:
        return cardTagged(MarkdownCard{descriptor, metrics}, "MarkdownCard");
    case Kind::code:
    case Kind::shellCommand:
    case Kind::yaml:
    case Kind::xml:
        return cardTagged(CodeCard{descriptor, metrics}, "CodeCard");
    case Kind::json:
        return cardTagged(JSONCard{descriptor, metrics}, "JSONCard");
    case Kind::csv:
    case Kind::tsv:
        return cardTagged(CSVCard{descriptor, metrics}, "CSVCard");
    case Kind::identifier:
        return cardTagged(IdentifierCard{descriptor, metrics}, "IdentifierCard");
    // `body` chooses the masked card from the descriptor's sensitivity, before any kind is looked
    // at; this case serves a kind that arrives here directly.
    case Kind::sensitive:
        return cardTagged(MaskedCard{descriptor, metrics}, "MaskedCard");
    case Kind::oneTimeCode:
        return cardTagged(OneTimeCodeCard{descriptor, metrics}, "OneTimeCodeCard");
    case Kind::date:
    case Kind::time:
        return cardTagged(DateCard{descriptor, metrics}, "DateCard");
    case Kind::link:
        return cardTagged(LinkCard{descriptor, metrics}, "LinkCard");
    case Kind::phone:
        return cardTagged(PhoneCard{descriptor, metrics}, "PhoneCard");
    case Kind::email:
        return cardTagged(EmailCard{descriptor, metrics}, "EmailCard");
    case Kind::address:
        return cardTagged(AddressCard{descriptor, metrics}, "AddressCard");
    case Kind::jwt:
        return cardTagged(JWTCard{descriptor, metrics}, "JWTCard");
    case Kind::color:
        return cardTagged(ColorCard{descriptor, metrics}, "ColorCard");
    case Kind::image:
    case Kind::screenshot:
    case Kind::video:
        return cardTagged(ImageCard{descriptor, metrics}, "ImageCard");
    case Kind::emoji:
        return cardTagged(EmojiCard{descriptor, metrics}, "EmojiCard");
    case Kind::audio:
    case Kind::file:
    case Kind::files:
    case Kind::missingFile:
    // Coming through `card`, a PDF clip gets here only when `thumbnailKind` returned none, for
    // example because its summary has no thumbnail key.
    case Kind::pdf:
        return cardTagged(FileCard{descriptor, metrics}, "FileCard");
    case Kind::filePath:
    case Kind::folder:
        return cardTagged(PathCard{descriptor, metrics}, "PathCard");
    default:
        break;
    }
    return cardTagged(TextCard{descriptor, metrics}, "TextCard");
}

ClipDescriptor ClipCardBody::revealed(const ClipDescriptor& descriptor)
{
    // The summary copy must be changed before the new descriptor is built: the constructor
    // computes the kind and the text facts once, and for a summary still marked sensitive the
    // facts would be those of empty text.
    ClipSummary summary = descriptor.summary();
    summary.sensitivity = Sensitivity::none;
    summary.primaryFacet.reset();
    // The typed empty optional selects the constructor that takes an analysis by value, which
    // stores a null pointer. The old descriptor's analysis is therefore not carried over.
    return ClipDescriptor(std::move(summary), descriptor.detail(), std::optional<ClipAnalysis>());
}

ui::View ClipCardBody::body(ui::Context& context) const
{
    const CardMetrics metrics(context.environment(previews::env::clipPreviewDensity), context.environment(env::tavloTextScale),
                              context.environment(previews::env::clipPreviewCardSize));
    ui::View content;
    // Three outcomes: not sensitive gives the ordinary card, sensitive without the host's
    // permission gives the masked card, and sensitive with it gives the revealed card under its
    // border.
    if (!descriptor.isSensitive())
        content = card(descriptor, metrics);
    else if (!context.environment(previews::env::clipPreviewRevealsSensitive))
        content = cardTagged(MaskedCard{descriptor, metrics}, "MaskedCard");
    else
        content = card(revealed(descriptor), metrics).modifier(RevealedBorder{metrics.preset().mediaRadius});
    // Framing comes last and outside the branches, so the masked, ordinary and revealed forms take
    // up the same space and switching between them does not move the layout.
    return content.frame(ui::FixedFrame{.width = metrics.size.width, .height = metrics.size.height});
}

} // namespace tavlo
