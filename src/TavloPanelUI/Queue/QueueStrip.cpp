/*
 * Draws the queue as one row: a menu button titled by statusText, tiles for the first entries
 * still to paste, a count and a slot row. body reads its lists and counts from the queue on each
 * run and stores nothing; the queue state, step mode and panel results it observes are what bring
 * it up to date. A tile looks up its entry's clip in those results, and QueueMenuItems builds the
 * menu when the button asks for it. statusText needs no context, so the tray can use it for its
 * own header.
 */
#include "TavloPanelUI/Queue/QueueStrip.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloDesign/TavloSlotRow.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Drag/ClipQueueDropTarget.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelQueueAndBannerStrings.h"
#include "TavloPanelUI/Queue/QueueMenuItems.h"
#include "TavloPreviews/ClipDescriptor.h"

#include <algorithm>

namespace tavlo {
namespace {

ui::View tile(const PanelController& controller, const QueueEntry& entry, std::size_t index, const Locale& locale)
{
    TavloTypeBadge badge{.kind = TavloSymbol::Kind::plainText, .size = TavloTypeBadge::Size::regular};
    if (entry.clip) {
        // A local copy, so the iterator found below stays valid while the descriptor is built from
        // it.
        const std::vector<ClipSummary> results = controller.app->panel->results.get();
        const auto found = std::ranges::find_if(results, [&](const ClipSummary& clip) { return clip.id == *entry.clip; });
        if (found != results.end()) {
            const ClipDescriptor descriptor(*found, std::nullopt, *controller.previewCache);
            badge.kind = descriptor.symbol();
            badge.clipColor = descriptor.color();
        }
    }
    // Indexes start at 0 and shown numbers at 1: index 0 gets badge 1, and the accessibility label
    // uses the same number.
    const auto position = static_cast<std::int64_t>(index + 1);
    // The children are ignored for accessibility, so the one label stands for badge and number
    // together. The id is the entry's own and not its index, so a tile keeps its identity when
    // earlier entries leave and its number drops.
    return ui::ZStack(ui::Alignment::topLeading,
                      {ui::View(badge)
                           .frame(ui::FixedFrame{.width = 28, .height = 28})
                           .background(ui::RoundedRectangle(7).fill(TavloColor::surfaceCard())),
                       ui::View(TavloSignalBadge{position, 14}).offset(-4, -4)})
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(PanelUIStrings::queueItem(position, entry.label, locale))
        .id(entry.id.uuidString())
        .testTag("queue.tile");
}

} // namespace

std::string QueueStrip::statusText(const Locale& locale) const
{
    const QueueModel& queue = *controller->app->queue;
    // Kept in a local because collecting below points into it while the count is read.
    const QueuePhase phase = queue.phase();
    if (const auto* collecting = std::get_if<QueuePhase::Collecting>(&phase.value))
        return PanelUIStrings::queueCollecting(collecting->count, locale);
    if (std::holds_alternative<QueuePhase::None>(phase.value))
        return PanelUIStrings::queueTrayLabel(locale);
    // Reached in the phases other than None and Collecting. Without an upcoming entry the title
    // gets an empty label, as an empty optional must not be read through.
    const std::optional<QueueEntry> upcoming = queue.upcomingEntry();
    return PanelUIStrings::queueNext(upcoming ? upcoming->label : std::string(), queue.remainingCount(), locale);
}

ui::View QueueStrip::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const std::shared_ptr<QueueModel> queue = controller->app->queue;
    context.observe(queue->state);
    context.observe(queue->isStepMode);
    context.observe(controller->app->panel->results);
    const std::vector<QueueEntry> remaining = queue->remainingEntries();
    const auto total = static_cast<std::int64_t>(queue->state.get().entries.size());
    const QueuePhase phase = queue->phase();

    std::vector<ui::View> items;
    // The closure holds its own queue pointer and a copy of the locale, because it can run after
    // body has returned and must not depend on the reference taken from the context.
    items.push_back(ui::MenuButton([queue, locale] { return QueueMenuItems{queue}.items(locale); },
                                   ui::HStack(ui::HStackLayout{.spacing = 4},
                                              {ui::Symbol(std::string(TavloSymbol::queue), 12).foregroundStyle(TavloColor::glyphPrimary()),
                                               ui::Text(statusText(locale))
                                                   .modifier(tavloFont(TavloFont::meta))
                                                   .foregroundStyle(TavloColor::textPrimary())
                                                   .lineLimit(1)}))
                        .buttonStyle(ui::plainButtonStyle())
                        .fixedSize()
                        .testTag("queue.menu"));
    // With 12 entries left this adds tiles 1 to 8, while the count after them still says 12; with
    // none left it adds no tile.
    for (std::size_t index = 0; index < std::min(remaining.size(), tileLimit); ++index)
        items.push_back(tile(*controller, remaining[index], index, locale));
    items.push_back(ui::Text(PanelUIStrings::queueLeft(static_cast<std::int64_t>(remaining.size()), locale))
                        .modifier(tavloFont(TavloFont::meta))
                        .foregroundStyle(TavloColor::textSecondary()));
    items.push_back(ui::Spacer(0));
    // Entries no longer remaining count as done: 8 entries with 5 remaining pass 8 and 3. Both
    // counts are made signed before the subtraction.
    items.push_back(ui::View(TavloSlotRow(total, total - static_cast<std::int64_t>(remaining.size()),
                                          std::holds_alternative<QueuePhase::Delivering>(phase.value), false)));

    return ui::HStack(ui::HStackLayout{.spacing = 8}, std::move(items))
        .padding(ui::EdgeInsets{.leading = 10, .trailing = 10})
        .frame(ui::FixedFrame{.height = height})
        .background(ui::RoundedRectangle(10).fill(TavloColor::queueTrayFill()))
        .modifier(tavloBorder(TavloColor::lineCard(), 10))
        .modifier(ClipQueueDropTarget{controller})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(PanelUIStrings::queueTrayLabel(locale))
        .testTag("queue.strip");
}

} // namespace tavlo
