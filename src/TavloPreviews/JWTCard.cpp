/*
 * Turns the decoded claims of a clip's analysis into a small framed card. claimRows reduces the
 * claims to label and value pairs, and body colours each pair as one line of code through the JSON
 * card's own text preview. The expiry appears twice, as a UTC date among the lines and relative to
 * the current time in the capsule below them.
 */
#include "TavloPreviews/JWTCard.h"

#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSyntaxColor.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/CodeBlock.h"
#include "TavloPreviews/CodeCard.h"
#include "TavloPreviews/ExpiryCapsule.h"
#include "TavloPreviews/JSONCard.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewNow.h"

#include "Platform/Text/ISO8601Writer.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {
std::string JWTCard::expiryDateText(Timestamp date)
{
    // Built once and reused by later calls; fixed to UTC so the day does not shift with the
    // device's time zone.
    static const ISO8601Writer utc("UTC");
    // Floor division: an expiry before 1970 still names its own day.
    const std::int64_t seconds = date.milliseconds / 1000 - (date.milliseconds % 1000 < 0 ? 1 : 0);
    // At -1 ms the quotient is 0 and the remainder -1, which gives second -1 and so 1969-12-31. If
    // the writer yields no text, the exp row stays with an empty value.
    return utc.text(seconds, ISO8601Writer::Fields::date).value_or("");
}

std::vector<std::pair<std::string, std::string>> JWTCard::claimRows(const JWTClaims& claims)
{
    std::vector<std::pair<std::string, std::string>> rows;
    if (claims.algorithm)
        rows.emplace_back("alg", *claims.algorithm);
    if (claims.subject)
        rows.emplace_back("sub", *claims.subject);
    if (claims.expiry)
        rows.emplace_back("exp", expiryDateText(*claims.expiry));
    return rows;
}

ui::View JWTCard::body(ui::Context& context) const
{
    const ClipAnalysis* analysis = descriptor.analysis();
    if (analysis == nullptr || !analysis->jwt)
        return CodeCard{descriptor, metrics};
    const JWTClaims& claims = *analysis->jwt;
    const TavloEnvironmentTraits traits(context);
    const TavloTextStyle& style = metrics.isCompact ? TavloFont::monoSmall : TavloFont::monoCard;

    std::vector<ui::View> lines;
    for (const auto& [label, value] : claimRows(claims)) {
        const SyntaxRun::Line runs{{label, TavloSyntaxColor::type},
                                   {": ", TavloSyntaxColor::punctuation},
                                   JSONCard::previewText(previews::JSONNode::string(value))};
        // claimRows gives each label at most once, so the label can serve as the line's identity
        // within the stack.
        lines.push_back(ui::Text(highlightedLine(runs, traits.appearance(), style, traits.textScale(), std::nullopt))
                            .modifier(tavloFont(style))
                            .lineLimit(1)
                            .id(ui::ViewID(label)));
    }
    // The direction is set on the claim lines alone, so the capsule added below keeps that of the
    // interface.
    std::vector<ui::View> rows{ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(lines))
                                   .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)};
    if (claims.expiry) {
        // Read once, so the expired flag and the relative text are judged against the same
        // instant. The comparison is strict: a token whose expiry equals now is not yet expired.
        const Timestamp now = previewNow(context);
        rows.push_back(ExpiryCapsule{claims.expiry->milliseconds < now.milliseconds,
                                     relativeNumericDateText(*claims.expiry, now, context.environment(ui::env::locale))});
    }
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(rows))
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace tavlo
