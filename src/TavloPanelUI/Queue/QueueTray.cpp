/*
 * Lays out the queue as a column: a header that opens the queue menu, a scrolling row of MiniCards
 * and, where the density allows, a progress row. QueueTray::body reads the remaining entries once
 * and derives the cards, their numbers, the progress and the tray's width from that list. Each
 * MiniCard then finds its own clip in the panel's results and sends its actions straight to the
 * queue model. Neither view stores what an action changed; the tray observes the queue state and
 * the results, and new cards come from its next run.
 */
#include "TavloPanelUI/Queue/QueueTray.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/HorizontalScrollView.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloDesign/TavloSlotRow.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Drag/ClipQueueDropTarget.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelQueueAndBannerStrings.h"
#include "TavloPanelUI/Queue/QueueMenuItems.h"
#include "TavloPanelUI/Queue/QueueStrip.h"
#include "TavloPanelUI/Shelf/ShelfLane.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

constexpr double miniCardWidth = 56;
// Taken off on both sides: a card 56 wide leaves 48 for its content.
constexpr double miniCardInset = 4;
constexpr double trayPadding = 8;
// Shared by the rows of the tray, the cards in the scrolling row and the two parts of the progress
// row.
constexpr double trayRowSpacing = 6;

} // namespace

// Turns the 1-based position into the 0-based index that moveEntries takes.
void MiniCard::moveEarlier(QueueModel& queue, std::int64_t position)
{
    // Position 1 would give the target -1, so the first entry stops here.
    if (position < 2)
        return;
    // Position 3 is index 2 and goes to offset 1, in front of the entry shown as 2.
    queue.moveEntries({position - 1}, position - 2);
}

void MiniCard::moveLater(QueueModel& queue, std::int64_t position)
{
    // The target is an offset in the list as it stands before the move, so passing one successor
    // takes two steps from the entry's own index: position 2 is index 1 and goes to offset 3,
    // behind the entry shown as 3. There is no check for the last position here; that is left to
    // the queue.
    queue.moveEntries({position - 1}, position + 1);
}

ui::View MiniCard::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const std::vector<ClipSummary>& results = controller->app->panel->results.get();
    // An entry without a clip gets end(), the same answer as a clip that is not listed, so one
    // test below picks the label for both. The iterator is used in this body alone; none of the
    // closures below captures it.
    const auto found =
        entry.clip ? std::ranges::find_if(results, [&](const ClipSummary& clip) { return clip.id == *entry.clip; }) : results.end();
    // At the default height of 88 this is 48 by 80, and at the compact height of 56 it is 48 by
    // 48. The preview gets this size through its environment, so it must match the frame the
    // content is put in below.
    const ui::Size inner{miniCardWidth - 2 * miniCardInset, height - 2 * miniCardInset};
    const ui::View content = found != results.end()
        ? ui::View(ClipPreview{.summary = *found, .detail = std::nullopt, .style = PreviewStyle::card})
              .environment(previews::env::clipPreviewCardSize, inner)
        : ui::Text(entry.label)
              .modifier(tavloFont(TavloFont::meta))
              .foregroundStyle(TavloColor::textPrimary())
              .padding(4)
              .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(),
                                     .maxHeight = std::numeric_limits<double>::infinity(),
                                     .alignment = ui::Alignment::topLeading});
    // The order matters: the content is fixed to the inner size and clipped to rounded corners
    // first, then the padding brings it back to the full card, 48 + 2 * 4 = 56 wide.
    ui::View card = content.frame(ui::FixedFrame{inner.width, inner.height})
                        .clipShape(ui::RoundedRectangle(6))
                        .padding(miniCardInset)
                        .frame(ui::FixedFrame{miniCardWidth, height})
                        .modifier(tavloCardSurface(10, false));
    // The negative padding sets the ring one point outside the card's edge, with a larger corner
    // radius than the card's 10 to go round it.
    if (isNext)
        card = card.overlay(ui::RoundedRectangle(12).strokeBorder(TavloColor::signal(), 2).padding(-1));
    // The closures below outlive this call, so they capture copies of the queue pointer, the id
    // and the position instead of the card itself. Paste and remove name the entry by id and so
    // still mean the same entry after the order changes; the moves use the position this card was
    // built with.
    const std::shared_ptr<QueueModel> queue = controller->app->queue;
    const UUID id = entry.id;
    const std::int64_t at = position;
    // Moving is offered as accessibility actions alone, while pasting and removing are also in the
    // context menu. The children are ignored for accessibility, so the label and actions are set
    // on the whole stack.
    return ui::ZStack(ui::Alignment::topLeading, {card, ui::View(TavloSignalBadge{position, 16}).offset(-4, -4)})
        .contextMenu([queue, id, locale] {
            return std::vector<ui::MenuItem>{
                {.title = PanelUIStrings::queuePasteNow(locale), .action = [queue, id] { queue->pasteEntry(id); }},
                {.title = PanelUIStrings::queueRemove(locale), .isDestructive = true, .action = [queue, id] { queue->removeEntry(id); }}};
        })
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(PanelUIStrings::queueItem(position, entry.label, locale))
        .accessibilityAction(PanelUIStrings::queuePasteNow(locale), [queue, id] { queue->pasteEntry(id); })
        .accessibilityAction(PanelUIStrings::queueMoveEarlier(locale), [queue, at] { moveEarlier(*queue, at); })
        .accessibilityAction(PanelUIStrings::queueMoveLater(locale), [queue, at] { moveLater(*queue, at); })
        .accessibilityAction(PanelUIStrings::queueRemove(locale), [queue, id] { queue->removeEntry(id); })
        .id(entry.id.uuidString())
        .testTag("shelf.queue.card");
}

ui::View QueueTray::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    const std::shared_ptr<QueueModel> queue = controller->app->queue;
    context.observe(queue->state);
    context.observe(controller->app->panel->results);
    const std::vector<QueueEntry> remaining = queue->remainingEntries();
    const auto total = static_cast<std::int64_t>(queue->state.get().entries.size());
    // One radius for both the fill and the border below, so that their corners coincide.
    const double radius = card(density).radius;

    std::vector<ui::View> rows;
    // The title comes from a temporary QueueStrip, which keeps the wording of the two views the
    // same. The menu closure copies the locale because it can run after this body has returned.
    rows.push_back(
        ui::MenuButton([queue, locale] { return QueueMenuItems{queue}.items(locale); },
                       ui::HStack(ui::HStackLayout{.spacing = 4},
                                  {ui::Symbol(std::string(TavloSymbol::queue), 12).foregroundStyle(TavloColor::glyphPrimary()),
                                   ui::Text(QueueStrip{controller}.statusText(locale))
                                       .modifier(tavloFont(TavloFont::meta))
                                       .foregroundStyle(TavloColor::textPrimary())
                                       .lineLimit(1),
                                   ui::Symbol("chevron.down", 8, ui::Font::Weight::semibold).foregroundStyle(TavloColor::glyphSecondary())})
                           .frame(ui::FixedFrame{.height = 18}))
            .buttonStyle(ui::plainButtonStyle())
            .testTag("shelf.queue.menu"));
    std::vector<ui::View> cards;
    // Unlike the strip, the tray makes a card for every remaining entry and lets the row scroll.
    // Index 0 becomes position 1 and is the one marked as next.
    for (std::size_t index = 0; index < remaining.size(); ++index)
        cards.push_back(MiniCard{controller, remaining[index], static_cast<std::int64_t>(index + 1), index == 0, miniCardHeight(density)});
    // The padding of 4 at the top and leading edge makes room for the number badges, which are
    // shifted 4 points out of their cards and would otherwise reach past the row's content.
    rows.push_back(ui::HorizontalScrollView(
        ui::HStack(ui::HStackLayout{.spacing = trayRowSpacing}, std::move(cards)).padding(ui::EdgeInsets{.top = 4, .leading = 4})));
    if (showsProgress(density)) {
        // Entries that are no longer remaining count as delivered: 8 entries with 5 remaining give
        // 3.
        const std::int64_t delivered = total - static_cast<std::int64_t>(remaining.size());
        rows.push_back(ui::HStack(ui::HStackLayout{.spacing = trayRowSpacing},
                                  {ui::View(TavloSlotRow(total, delivered,
                                                         std::holds_alternative<QueuePhase::Delivering>(queue->phase().value), false)),
                                   ui::Text(PanelUIStrings::hudProgress(delivered + 1, total, locale))
                                       .modifier(tavloFont(TavloFont::meta))
                                       .foregroundStyle(TavloColor::textSecondary())})
                           .testTag("shelf.queue.progress"));
    }
    // The width follows the number of remaining entries, so the tray can change size as the queue
    // does.
    const double width = ShelfLane::queueTrayWidth(static_cast<std::int64_t>(remaining.size()));
    // The padding comes before the fixed width and height and is therefore part of them. The
    // height is the shelf card's for this density, scaled with the text size.
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = trayRowSpacing}, std::move(rows))
        .padding(trayPadding)
        .frame(ui::FixedFrame{.width = width})
        .frame(ui::FixedFrame{.height = scaledMetric(scale, card(density).size.height)})
        .background(ui::RoundedRectangle(radius).fill(TavloColor::queueTrayFill()))
        .modifier(tavloBorder(TavloColor::lineCard(), radius))
        .modifier(ClipQueueDropTarget{controller})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(PanelUIStrings::queueTrayLabel(locale))
        .testTag("shelf.queue");
}

} // namespace tavlo
