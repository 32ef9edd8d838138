/*
 * Draws the peek strip from the controller's peek model: a row of tiles, then a caption and key
 * hints for the highlighted clip. The strip's body reads the tiles, the highlighted index and the
 * plain-text flag, and hands each tile its clip, position and highlight as plain values. Tiles,
 * caption and announcement all get their wording from a clip descriptor built by one helper. The
 * size is computed apart from the layout but from the same constants, so the two must change
 * together. A change of the highlighted index also triggers the spoken announcement.
 */
#include "TavloPanelUI/PeekStripView.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/Announcer.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloAppCore/ShapeResolution.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloGlassSurface.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloDesign/TavloStroke.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tavlo {
namespace {

constexpr double tileCornerRadius = 14;
constexpr double tileInset = 8;
// With `tileInset` on both sides this fills the tile: 116 + 2 · 8 = 132.
constexpr double previewWidth = 116;
constexpr double previewHeight = 64;
constexpr double previewCornerRadius = 8;
constexpr double captionSpacing = 2;
constexpr double hintSpacing = 6;
// Used both as the gap in the strip's stack and as a term of `preferredSize`.
constexpr double tilesToCaption = 12;
constexpr double iconSize = 16;
constexpr double headerSpacing = 4;

ui::View line(std::string text, const TavloTextStyle& style, const TavloColorToken& color)
{
    // One line at most, so a long title cannot push the fixed heights of tile and caption apart.
    return ui::Text(std::move(text)).modifier(tavloFont(style)).foregroundStyle(color).lineLimit(1);
}

ui::View hint(std::string keycap, std::string text)
{
    return ui::HStack(ui::HStackLayout{.spacing = 4},
                      {TavloKeycap{.label = std::move(keycap), .style = TavloKeycap::Style::onSwatch(), .accessibilityLabel = std::nullopt},
                       line(std::move(text), TavloFont::meta, TavloColor::textSecondary())});
}

ClipDescriptor descriptorOf(const PanelController& controller, const ClipSummary& clip, bool withDetail)
{
    // Only the announcement asks for the stored detail; tiles and caption are described from the
    // summary alone. The preview cache is dereferenced here, so the controller must have one
    // before a strip is built.
    return ClipDescriptor(clip, withDetail ? controller.details.get(clip.id) : std::nullopt, *controller.previewCache);
}

void announceHighlight(const std::shared_ptr<PanelController>& controller, const Locale& locale)
{
    const std::optional<ClipSummary> clip = controller->app->peek->highlightedClip();
    // With nothing highlighted, nothing is spoken and `lastAnnouncement` keeps its earlier text.
    if (!clip)
        return;
    const std::string label = descriptorOf(*controller, *clip, true).accessibilityLabel(locale, controller->platform().time->now());
    // Recorded before the announcer is looked up, so the text can be read back even on a platform
    // without one.
    controller->lastAnnouncement.set(label);
    if (controller->platform().announcer)
        controller->platform().announcer->announce(label);
}

} // namespace

ui::Size PeekStripView::preferredSize(std::int64_t tiles)
{
    // Counts below 1 are raised to 1, so an empty strip gets the width of one tile, 160, and the
    // gap term cannot go negative.
    const auto count = static_cast<double>(std::max<std::int64_t>(tiles, 1));
    // Three tiles give 3 · 132 + 2 · 10 + 28 = 444 wide. The height is the same for every count:
    // 14 + 108 + 12 + 44 + 14 = 192.
    return {PeekTile::width * count + tileSpacing * (count - 1) + 2 * margin,
            margin + PeekTile::height + tilesToCaption + captionHeight + margin};
}

ui::View PeekTile::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const ClipDescriptor descriptor = descriptorOf(*controller, clip, false);
    // The spacer takes the free width, which keeps the number and type badge at the leading edge
    // and the app icon at the trailing one.
    const ui::View header =
        ui::HStack(ui::HStackLayout{.spacing = headerSpacing},
                   {line(std::to_string(position), TavloFont::counter, TavloColor::textSecondary()),
                    TavloTypeBadge{.kind = descriptor.symbol(), .size = TavloTypeBadge::Size::small, .clipColor = descriptor.color()},
                    ui::Spacer(0), AppIconView{.app = clip.sourceApp, .size = iconSize, .remoteDevice = std::nullopt}})
            .padding(ui::EdgeInsets{.top = tileInset, .leading = tileInset, .trailing = tileInset});
    // The card size in the environment matches the fixed frame, so the preview is told the same
    // 116 by 64 that it is then clipped to. The outer frame widens to the whole tile, because the
    // column around it aligns to the leading edge.
    const ui::View preview = ui::View(ClipPreview{.summary = clip, .detail = std::nullopt, .style = PreviewStyle::card})
                                 .environment(previews::env::clipPreviewCardSize, ui::Size{previewWidth, previewHeight})
                                 .frame(ui::FixedFrame{.width = previewWidth, .height = previewHeight})
                                 .clipShape(ui::RoundedRectangle(previewCornerRadius))
                                 .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()});
    const ui::View title = line(descriptor.title(locale), TavloFont::meta, TavloColor::textPrimary())
                               .padding(ui::EdgeInsets{.leading = tileInset, .bottom = tileInset, .trailing = tileInset});
    // The stack has no spacing of its own; the two spacers share whatever height header, preview
    // and title leave of the 108 points. For screen readers the tile is a single element: its
    // children are ignored and the descriptor's label speaks for them.
    ui::View tile = ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                               {header, ui::Spacer(0), preview, ui::Spacer(0), title})
                        .frame(ui::FixedFrame{.width = width, .height = height})
                        .testTag("peek.tile." + std::to_string(position))
                        .modifier(tavloCardSurface(tileCornerRadius, false))
                        .modifier(tavloSelectionRing(isHighlighted ? TavloSelectionState::selected : TavloSelectionState::none,
                                                     tileCornerRadius, TavloStroke::selectionRingPeek()))
                        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
                        .accessibilityLabel(descriptor.accessibilityLabel(locale, controller->platform().time->now()));
    // The ring shows the highlight only to the eye; this trait tells it to a screen reader.
    return isHighlighted ? tile.accessibilityAddTraits(ui::AccessibilityTraits::selected) : tile;
}

ui::View PeekStripView::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    PeekModel& peek = *controller->app->peek;
    // Observing these three values ties the view to them, so a change in the model redraws the
    // strip.
    context.observe(peek.tiles);
    context.observe(peek.highlighted);
    context.observe(peek.pastesPlainText);
    const std::vector<ClipSummary> tiles = peek.tiles.get();
    const std::int64_t highlighted = peek.highlighted.get();

    std::vector<ui::View> tileViews;
    // The highlight is a zero-based index while the position shown is one-based: index 0 is the
    // tile numbered 1, tagged "peek.tile.1". An index outside the row highlights no tile.
    for (std::size_t index = 0; index < tiles.size(); ++index)
        tileViews.push_back(
            PeekTile{controller, tiles[index], static_cast<std::int64_t>(index + 1), static_cast<std::int64_t>(index) == highlighted});

    std::string title;
    std::string subtitle;
    // Without a highlighted clip both texts stay empty.
    if (const std::optional<ClipSummary> clip = peek.highlightedClip()) {
        const ClipDescriptor descriptor = descriptorOf(*controller, *clip, false);
        title = descriptor.title(locale);
        subtitle = descriptor.subtitle(locale, controller->platform().time->now());
    }
    // The plain-text flag wins over the shape resolved for the tile; with neither, the caption
    // names the original shape.
    PasteShape shape = PasteShape::original;
    if (peek.pastesPlainText.get())
        shape = PasteShape::plainText;
    else if (const std::optional<ShapeResolution> resolution = peek.tileShape())
        shape = resolution->shape;

    const ui::View hints =
        ui::HStack(ui::HStackLayout{.spacing = hintSpacing},
                   {line(PanelUIStrings::peekShape(shapeName(shape, locale), locale), TavloFont::meta, TavloColor::textSecondary()),
                    hint("Tab", PanelUIStrings::peekShapeHint(locale)), hint("Alt", PanelUIStrings::peekPlainHint(locale)),
                    hint("Esc", PanelUIStrings::peekCancelHint(locale))});
    // The fixed height keeps the strip at its computed size even when title and subtitle are
    // empty.
    const ui::View caption = ui::VStack(ui::VStackLayout{.spacing = captionSpacing},
                                        {line(title, TavloFont::bodyEmphasis, TavloColor::textPrimary()),
                                         line(subtitle, TavloFont::meta, TavloColor::textSecondary()), hints})
                                 .frame(ui::FixedFrame{.height = captionHeight})
                                 .testTag("peek.caption");
    const ui::View content = ui::VStack(ui::VStackLayout{.spacing = tilesToCaption},
                                        {ui::HStack(ui::HStackLayout{.spacing = tileSpacing}, std::move(tileViews)), caption})
                                 .padding(margin);
    // The change handler holds the controller weakly, so a handler kept by the view system does
    // not prolong the controller's life.
    std::weak_ptr<PanelController> weak = controller;
    return ui::View(TavloGlassSurface{.outline = TavloGlassSurface::Outline::roundedRectangle(cornerRadius),
                                      .glass = TavloGlassSurface::GlassSource::hostedByWindow,
                                      .isKeepOpen = false,
                                      .drawsSolidShadow = true,
                                      .content = content})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(PanelUIStrings::peekLabel(locale))
        .onChange(highlighted, [weak, locale](const std::int64_t&, const std::int64_t&) {
            // The old and new index are ignored; the announcement asks the model for the
            // highlighted clip again, so it speaks the one current when the handler runs.
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                announceHighlight(alive, locale);
        });
}

} // namespace tavlo
