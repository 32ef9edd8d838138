/*
 * Lays a clip out as a list row of fixed height: a type badge, a text block and a spacer that
 * takes the remaining width. The descriptor supplies the words, symbol and colours, while the
 * context supplies the locale, the current time, the density and the text scale. The density
 * decides both the arrangement of the text and the height, so the two have to be changed together.
 */
#include "TavloPreviews/ClipRow.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloLayout.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/PreviewNow.h"
#include "TavloPreviews/SourceBadge.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {

namespace {

constexpr double rowCompactTextSpacing = 6;
constexpr double rowLineSpacing = 1;
constexpr double rowMetaSpacing = 4;
constexpr double rowSourceBadgeSize = 12;
// Lower than the priority of the title, which sets none, so in a narrow row the facts are
// shortened before the title is.
constexpr double rowMetaPriority = -1;

// JSON, tables, tokens and Markdown are not counted here, so their titles keep the proportional
// body styles.
bool rowIsCodeKind(TavloSymbol::Kind kind)
{
    using Kind = TavloSymbol::Kind;
    return kind == Kind::code || kind == Kind::shellCommand || kind == Kind::yaml || kind == Kind::xml;
}

} // namespace

// Being static, it gives the height without a row at hand. Every density other than compact gets
// the two-line height.
double ClipRow::height(ClipCardDensity density, TavloTextScale scale)
{
    return scaledMetric(scale, density == ClipCardDensity::compact ? TavloLayout::Row::heightCompact : TavloLayout::Row::height);
}

const TavloTextStyle& ClipRow::titleStyle(const ClipDescriptor& descriptor)
{
    // The order of the checks matters. A code clip with a title from the user is still monospaced,
    // not emphasised; a sensitive code clip skips this branch, so its style does not show that it
    // holds code.
    if (!descriptor.isSensitive() && rowIsCodeKind(descriptor.symbol()))
        return TavloFont::mono;
    return descriptor.hasCustomTitle() ? TavloFont::bodyEmphasis : TavloFont::body;
}

ui::View ClipRow::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    const Timestamp now = previewNow(context);
    const ClipCardDensity density = context.environment(previews::env::clipPreviewDensity);
    const bool missing = descriptor.isMissingFile();
    // Built once and placed in whichever arrangement the density selects, so both share its style,
    // truncation and test tag.
    const ui::View title = ui::Text(descriptor.title(locale))
                               .modifier(tavloFont(titleStyle(descriptor)))
                               .foregroundStyle((missing ? TavloColor::textSecondary() : TavloColor::textPrimary()).resolve(context))
                               .lineLimit(1)
                               .truncationMode(descriptor.titleTruncation())
                               .testTag("title");
    ui::View text;
    if (density == ClipCardDensity::compact) {
        // Source label and age joined by a middle dot: a label "Notes" and an age "2 min" would
        // read "Notes · 2 min". The compact line has no source badge, so the label alone names the
        // source.
        const std::string meta =
            descriptor.sourceLabel(locale) + " \u00b7 " + relativeNamedDateText(descriptor.summary().createdAt, now, locale);
        text = ui::HStack({.spacing = rowCompactTextSpacing},
                          {
                              title,
                              ui::Text(meta)
                                  .modifier(tavloFont(TavloFont::meta))
                                  .foregroundStyle(TavloColor::textSecondary().resolve(context))
                                  .lineLimit(1)
                                  .layoutPriority(rowMetaPriority)
                                  .testTag("meta"),
                          });
    } else {
        const ui::View metaLine =
            ui::Text(descriptor.subtitle(locale, now))
                .modifier(tavloFont(TavloFont::meta))
                .foregroundStyle((missing ? TavloColor::statusProblemInk() : TavloColor::textSecondary()).resolve(context))
                .lineLimit(1)
                .testTag("meta");
        // The badge stands beside the facts only, so the title above it starts at the leading edge
        // of the text block.
        text = ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = rowLineSpacing},
                          {title, ui::HStack({.spacing = rowMetaSpacing}, {SourceBadge{descriptor, rowSourceBadgeSize}, metaLine})});
    }
    const double rowHeight = height(density, context.environment(env::tavloTextScale));
    // The infinite maximum width lets the row fill what its list offers. Equal minimum and maximum
    // heights fix its height whatever the text needs, so rows of one density and scale line up.
    // The leading padding is applied before the frame and so lies inside the row's width.
    return ui::HStack({.spacing = spacing},
                      {
                          TavloTypeBadge{descriptor.symbol(), TavloTypeBadge::Size::regular, descriptor.color()},
                          text,
                          ui::Spacer(0),
                      })
        .padding(ui::EdgeInsets{.leading = leadingPadding})
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(),
                               .minHeight = rowHeight,
                               .maxHeight = rowHeight,
                               .alignment = ui::Alignment::leading});
}

} // namespace tavlo
