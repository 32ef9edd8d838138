/*
 * Builds the queue display's capsule from the queue model at each evaluation. `body` registers the
 * values the rows depend on, makes the follower that plays the sounds once, works out the texts of
 * the two paste keys and then picks one row: a notice comes before any phase, collecting has its
 * own row, and the other phases except none share the delivering row. Changes to the queue are
 * asked for in button and menu actions, which reach it through `onQueue`. The chosen row is last
 * wrapped in the glass capsule, which holds its width within bounds.
 */
#include "TavloPanelUI/Queue/QueueHUDView.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Animation/AsymmetricTransition.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Text/NumericText.h"
#include "Platform/UI/Animation/ScaleTransition.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloCapsuleButtonStyle.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDot.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloGlassSurface.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloSlotRow.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloSettings/Preferences.h"
#include "TavloPanelUI/Strings/PanelQueueAndBannerStrings.h"
#include "TavloPanelUI/Strings/PanelToolStrings.h"
#include "TavloPanelUI/Queue/QueueHUDMotion.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double rowSpacing = 8;
// Shared by the icon buttons and the Done capsule, so the controls at the end of a row keep one
// size.
constexpr double smallButton = 24;
constexpr double badgeEntryScale = 0.6;
// The next entry's card comes in from 12 points before its place and leaves towards 16 points past
// it, so the cards seem to move along the row in the order of the queue.
constexpr ui::Point cardInsertion{-12, 0};
constexpr ui::Point cardRemoval{16, 0};
// The new card waits this long, so the old one has begun to leave before it arrives.
constexpr double cardArrivalDelay = 0.04;

using Weak = std::weak_ptr<QueueModel>;

// Wraps an operation on the queue as a button or menu action. The action holds the queue weakly: a
// view that outlives the queue doesn't keep it alive, and a press after the queue is gone does
// nothing. While the operation runs, the locked pointer keeps the queue in being. The operation
// may be a lambda or a function taking `QueueModel&`.
template <typename Operation> std::function<void()> onQueue(const Weak& weak, Operation operation)
{
    return [weak, operation] {
        if (const std::shared_ptr<QueueModel> alive = weak.lock())
            operation(*alive);
    };
}

// One line only: the capsule has a fixed height, so a long label or translation must not wrap.
ui::View styled(ui::View text, const TavloTextStyle& style, const TavloColorToken& colour)
{
    return text.modifier(tavloFont(style)).foregroundStyle(colour).lineLimit(1);
}

// A counted text whose changed digits roll when `value` changes; read aloud whole, as one text.
template <typename Value> ui::View rollingText(std::string text, Value value, const TavloTextStyle& style, bool reduceMotion)
{
    // The animation is tied to `value` and not to the text, so a text that changes for another
    // reason, such as the language, doesn't roll its digits. The text is copied into the number
    // view first and moved into the label last; moving it earlier would leave one of them without
    // its words.
    return styled(ui::View(ui::NumericText{text}).animation(TavloMotion::digitRoll().animation(reduceMotion), value), style,
                  TavloColor::textPrimary())
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(std::move(text));
}

ui::View row(std::vector<ui::View> children)
{
    return ui::HStack(ui::HStackLayout{.spacing = rowSpacing}, std::move(children));
}

// The shortcut is added to the tooltip alone. It carries its own leading space, so name and
// shortcut are joined without one, and a screen reader hears just the name.
ui::View iconButton(std::function<void()> action, std::string_view symbol, const std::string& name, std::string_view shortcut,
                    std::string_view tag)
{
    return ui::Button(std::move(action), ui::Symbol(std::string(symbol), 12, ui::Font::Weight::medium))
        .buttonStyle(std::make_shared<TavloIconButtonStyle>(smallButton))
        .help(name + std::string(shortcut))
        .accessibilityLabel(name)
        .testTag(std::string(tag));
}

ui::View endQueueButton(const Weak& queue, const Locale& locale)
{
    return iconButton(onQueue(queue, [](QueueModel& model) { model.stop(); }), TavloSymbol::close, PanelUIStrings::hudEndQueue(locale),
                      QueueHUDView::endShortcut, "hud.end");
}

// Draws the newest entries as overlapping badges, the newest last. Each badge has an opaque-style
// card fill and border of its own to set it off from the one it overlaps, and is hidden from
// accessibility, since the clip count beside the deck already tells how many there are.
ui::View entryDeck(const std::vector<QueueEntry>& entries, bool reduceMotion)
{
    const std::size_t kept = std::min(entries.size(), QueueHUDView::deckLimit);
    // Keyed by entry, so a collected entry comes in and the oldest of three goes out, rather than
    // every place changing its badge.
    std::vector<ui::KeyedView> badges;
    for (std::size_t index = 0; index < kept; ++index) {
        // Counts from the end of the list: with 5 entries and 3 kept, indexes 0, 1 and 2 give
        // entries 2, 3 and 4. With fewer entries than the limit, `kept` is the size and the count
        // starts at entry 0.
        const QueueEntry& entry = entries[entries.size() - kept + index];
        const ui::View badge = ui::View(TavloTypeBadge{.kind = TavloSymbol::Kind::plainText, .size = TavloTypeBadge::Size::small})
                                   .frame(ui::FixedFrame{.width = QueueHUDView::badgeSide, .height = QueueHUDView::badgeSide})
                                   .background(ui::RoundedRectangle(5).fill(TavloColor::surfaceCard()))
                                   .modifier(tavloBorder(TavloColor::lineCard(), 5))
                                   .accessibilityHidden()
                                   .testTag("hud.deck.badge");
        badges.push_back({ui::ViewID(entry.id.uuidString()),
                          reduceMotion ? badge : ui::scaleTransition(badge, badgeEntryScale, ui::UnitPoint::center())});
    }
    // Each badge overlaps the one before it, 12 points further along.
    const double width = QueueHUDView::badgeSide + QueueHUDView::deckStep * static_cast<double>(kept == 0 ? 0 : kept - 1);
    // The spacing is negative, 12 − 20 = −8, which makes the overlap. Three badges are 20 + 12 × 2
    // = 44 wide, one is 20. An empty deck also keeps the width of one badge; the check for zero is
    // needed because `kept - 1` is unsigned and would wrap to a huge number. The explicit width
    // follows the entry count at once, while the badges themselves are still coming in or going
    // out.
    return ui::HStack(ui::HStackLayout{.spacing = QueueHUDView::deckStep - QueueHUDView::badgeSide}, {ui::ForEach(std::move(badges))})
        .frame(ui::FixedFrame{.width = width, .alignment = ui::Alignment::leading})
        .animation(TavloMotion::arrive().animation(reduceMotion), entries.size())
        .testTag("hud.deck");
}

// How the queue's pastes are asked for: the paste key of the window in front, which a key grab of
// ours takes (Ctrl+V, Shift+Insert in a terminal); none on a Wayland session, where keys pressed in
// Wayland windows never reach a grab: there the compositor's binding of "tavlo queue next" that
// Settings and onboarding give.
ui::View howToPaste(const std::optional<std::string>& pasteKeycap, const Locale& locale)
{
    using namespace PanelUIStrings;
    // No keycap means that `body` found a Wayland session, so the text names the compositor's
    // binding instead of a key.
    if (!pasteKeycap)
        return styled(ui::Text(hudCompositorKey(locale)), TavloFont::meta, TavloColor::textSecondary()).testTag("hud.compositorKey");
    return ui::HStack(ui::HStackLayout{.spacing = 4},
                      {ui::View(TavloKeycap{.label = *pasteKeycap, .style = TavloKeycap::Style::onSwatch()}).testTag("hud.pasteKey"),
                       styled(ui::Text(hudInOrder(locale)), TavloFont::meta, TavloColor::textSecondary())});
}

// The row while entries are being collected. `count` comes from the phase and feeds the slot row
// and the clip text, while the deck reads the entries themselves, because it needs their ids. The
// spacer pushes Done and End Queue to the trailing side when the capsule is wider than its
// content.
ui::View collectingRow(const std::shared_ptr<QueueModel>& queue, std::int64_t count, const std::optional<std::string>& pasteKeycap,
                       const Locale& locale, bool reduceMotion)
{
    using namespace PanelUIStrings;
    const Weak weak = queue;
    return row({ui::View(TavloDot::signal(8)),
                styled(ui::Text(hudCollecting(locale)), TavloFont::controlEmphasis, TavloColor::textPrimary()),
                entryDeck(queue->state.get().entries, reduceMotion), ui::View(TavloSlotRow(count, 0, false, false)),
                rollingText(hudClips(count, locale), count, TavloFont::meta, reduceMotion).testTag("hud.count"),
                howToPaste(pasteKeycap, locale), ui::Spacer(8),
                ui::Button(hudDone(locale), onQueue(weak, &QueueHUDView::finishCollecting))
                    .buttonStyle(std::make_shared<TavloCapsuleButtonStyle>(smallButton))
                    .testTag("hud.done"),
                endQueueButton(weak, locale)});
}

// The card of the entry that comes next. Without one the card stays, with an empty label, so the
// row keeps its shape. Its width is held between 90 and 180 points, so neither a very short nor a
// very long label upsets the rest of the row.
ui::View upcomingCard(const std::optional<QueueEntry>& upcoming, std::int64_t done, bool reduceMotion)
{
    const ui::View card =
        ui::HStack(ui::HStackLayout{.spacing = 6},
                   {ui::View(TavloTypeBadge{.kind = TavloSymbol::Kind::plainText, .size = TavloTypeBadge::Size::small}),
                    styled(ui::Text(upcoming ? upcoming->label : std::string()), TavloFont::control, TavloColor::textPrimary())})
            .padding(ui::EdgeInsets{.leading = 6, .trailing = 6})
            .frame(ui::FrameLimits{.minWidth = 90, .maxWidth = 180, .minHeight = 28, .maxHeight = 28, .alignment = ui::Alignment::leading})
            .modifier(tavloCardSurface(8, false))
            .testTag("hud.next");
    // A new next entry is a new card: the old one leaves to the trailing side as the new one
    // arrives from the leading side a moment later. The stack keeps the card's place in the row, so
    // the change of identity happens inside the animations.
    const ui::View moving = reduceMotion
        ? card
        : ui::asymmetricTransition(card, cardInsertion, cardRemoval, TavloMotion::arrive().animation().delay(cardArrivalDelay));
    // The entry's id is the card's identity: a new id makes the stack swap cards, whereas the same
    // id only updates the one there. With no next entry there is no id to give. Two values drive
    // the animations: a change of the next entry uses the arrive motion, a change of the number
    // done the travel motion. With reduced motion the card has no transition at all.
    return ui::ZStack({upcoming ? moving.id(upcoming->id.uuidString()) : moving})
        .animation(TavloMotion::arrive().animation(reduceMotion), upcoming)
        .animation(TavloMotion::travel().animation(reduceMotion), done);
}

// The one source of these names, used by both the pop-up's title and its items, so the two can't
// differ.
std::string afterPasteName(QueueState::AfterPasteAction action, const Locale& locale)
{
    switch (action) {
    case QueueState::AfterPasteAction::tab:
        return PanelUIStrings::queueAfterTab(locale);
    case QueueState::AfterPasteAction::returnKey:
        return PanelUIStrings::queueAfterReturn(locale);
    // The plain case leaves the switch for the return below it, which also covers a value outside
    // the enumeration.
    case QueueState::AfterPasteAction::none:
        break;
    }
    return PanelUIStrings::queueAfterNothing(locale);
}

// The row for a queue being pasted. `done` counts entries already behind, so the entry at hand is
// number `done + 1`: with 2 of 5 done the text says 3 of 5, while the slot row gets the plain 2.
ui::View deliveringRow(const std::shared_ptr<QueueModel>& queue, std::int64_t done, std::int64_t total, std::string_view copiedPasteKey,
                       const Locale& locale, bool reduceMotion)
{
    using namespace PanelUIStrings;
    const Weak weak = queue;
    // In step mode a single text replaces the "Next" label, the card and the progress; the slot
    // row and the controls after it are common to both modes.
    const bool stepMode = queue->isStepMode.get();
    std::vector<ui::View> children;
    if (stepMode) {
        children.push_back(
            styled(ui::Text(hudStep(done + 1, total, copiedPasteKey, locale)), TavloFont::control, TavloColor::textPrimary()));
    } else {
        // The label, the progress text and the pop-up keep their own size, so when room is short
        // it is the card, with its range of widths, that gives way.
        children.push_back(styled(ui::Text(hudNext(locale)), TavloFont::meta, TavloColor::textSecondary()).fixedSize());
        children.push_back(upcomingCard(queue->upcomingEntry(), done, reduceMotion));
        children.push_back(
            rollingText(hudProgress(done + 1, total, locale), done, TavloFont::control, reduceMotion).fixedSize().testTag("hud.progress"));
    }
    children.push_back(ui::View(TavloSlotRow(total, done, true, false)));
    children.push_back(iconButton(onQueue(weak, [](QueueModel& model) { model.back(); }), TavloSymbol::queueBack, queueBack(locale),
                                  QueueHUDView::backShortcut, "hud.back"));
    children.push_back(iconButton(onQueue(weak, [](QueueModel& model) { model.skip(); }), TavloSymbol::queueSkip, queueSkip(locale),
                                  QueueHUDView::skipShortcut, "hud.skip"));
    // The items come from a function that holds its own copies of the queue pointer and the
    // locale, since the references passed to this row end with the evaluation. In step mode the
    // pop-up is disabled and its tooltip gives the reason; otherwise the tooltip is empty.
    children.push_back(ui::MenuButton([queue, locale] { return QueueHUDView::afterPasteItems(queue, locale); },
                                      styled(ui::Text(hudAfterPaste(afterPasteName(queue->afterPaste(), locale), locale)),
                                             TavloFont::control, TavloColor::textPrimary()))
                           .buttonStyle(ui::plainButtonStyle())
                           .disabled(stepMode)
                           .help(stepMode ? hudNeedsAccessibility(locale) : std::string())
                           .fixedSize()
                           .testTag("hud.afterPaste"));
    children.push_back(endQueueButton(weak, locale));
    return row(std::move(children));
}

// The row of a notice, which takes the place of the whole queue row, End Queue included. Only the
// notice of an early end carries a control, its Undo button.
ui::View noticeRow(const std::shared_ptr<QueueModel>& queue, const QueueNotice& notice, std::string_view copiedPasteKey,
                   const Locale& locale)
{
    using namespace PanelUIStrings;
    const auto icon = [](std::string_view name, const TavloColorToken& colour) {
        return ui::Symbol(std::string(name), 14).foregroundStyle(colour);
    };
    const auto text = [](std::string message, const TavloTextStyle& style) {
        return styled(ui::Text(std::move(message)), style, TavloColor::textPrimary());
    };
    // The branches return rows built in different ways, so the lambda names `ui::View` as its
    // result. The last `else` takes every case not named above it: a new kind of notice would
    // compile without a branch and show the merge text, so it needs one of its own.
    return std::visit(
        [&](const auto& value) -> ui::View {
            using Case = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, QueueNotice::Finished>) {
                return row({icon(TavloSymbol::success, TavloColor::statusCapturingInk()),
                            text(hudAllPasted(value.count, locale), TavloFont::controlEmphasis)});
            } else if constexpr (std::is_same_v<Case, QueueNotice::Ended>) {
                return row({text(hudEnded(value.notPasted, locale), TavloFont::control),
                            ui::Button(hudUndo(locale), onQueue(queue, [](QueueModel& model) { model.undoEnd(); }))
                                .buttonStyle(ui::borderedButtonStyle())
                                .controlSize(ui::ControlSize::small)
                                .testTag("hud.undo")});
            } else if constexpr (std::is_same_v<Case, QueueNotice::StepLoaded>) {
                // `position` goes into the text as it stands, without the added 1 that the
                // delivering row needs for its count of finished entries.
                return row({text(hudStep(value.position, value.total, copiedPasteKey, locale), TavloFont::control)});
            } else if constexpr (std::is_same_v<Case, QueueNotice::PausedForSecureInput>) {
                return row({icon("lock.fill", TavloColor::glyphSecondary()), text(hudSecureInput(locale), TavloFont::control)});
            } else if constexpr (std::is_same_v<Case, QueueNotice::PasteFailed>) {
                return row({icon(TavloSymbol::warning, TavloColor::statusProblemInk()), text(hudPasteFailed(locale), TavloFont::control)});
            } else {
                return row({icon(TavloSymbol::merge, TavloColor::statusCapturingInk()),
                            text(toolsMergeConfirmed(locale), TavloFont::controlEmphasis)});
            }
        },
        notice.value);
}

} // namespace

// The phase is read at the press and not taken from the row, which may have been drawn for an
// earlier one. Ready and delivering both fall to the last branch and end the queue.
void QueueHUDView::finishCollecting(QueueModel& queue)
{
    const QueuePhase phase = queue.phase();
    if (std::holds_alternative<QueuePhase::Collecting>(phase.value))
        queue.finishCollecting();
    else if (std::holds_alternative<QueuePhase::None>(phase.value))
        queue.start();
    else
        queue.stop();
}

std::vector<ui::MenuItem> QueueHUDView::afterPasteItems(const std::shared_ptr<QueueModel>& queue, const Locale& locale)
{
    const Weak weak = queue;
    std::vector<ui::MenuItem> items;
    // The menu shows the choices in the order of this list. Each action keeps its own copy of
    // `action`, because the loop variable is gone by the time an item is chosen.
    for (const auto action :
         {QueueState::AfterPasteAction::none, QueueState::AfterPasteAction::tab, QueueState::AfterPasteAction::returnKey})
        items.push_back(ui::MenuItem{.title = afterPasteName(action, locale),
                                     .action = onQueue(weak, [action](QueueModel& model) { model.setAfterPaste(action); })});
    return items;
}

ui::View QueueHUDView::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    const std::shared_ptr<QueueModel>& queue = app->queue;
    // The row helpers read the queue through plain `get()` calls and methods, which don't take the
    // context. What they depend on is therefore registered here; a new value used in a row must be
    // added, or the display would not follow its changes.
    context.observe(queue->state);
    context.observe(queue->notice);
    context.observe(queue->isStepMode);
    context.observe(app->preferences->queueAfterPaste);
    // Made once, on the first evaluation, and kept as long as the display.
    const auto motion = context.state(std::shared_ptr<QueueHUDMotion>());
    // Without this check every evaluation would make a new follower, which would take the current
    // count as its starting point and lose the one before. The first evaluation also fixes which
    // queue and sounds it follows.
    if (!motion.get())
        motion.set(std::make_shared<QueueHUDMotion>(queue, sounds));

    // Both key texts below depend on the window in front, so moving to a terminal must bring a new
    // evaluation.
    context.observe(app->panel->frontmostWindowClass);
    // The queue owns PRIMARY with each entry too, which a terminal's Shift+Insert reads.
    std::optional<std::string> pasteKeycap;
    // Missing permissions count as no Wayland session, so the keycap is shown then too.
    if (!app->permissions || !app->permissions->desktopBackend().isWaylandSession())
        pasteKeycap = KeyComboText::string(userPasteCombo(app->panel->frontmostWindowClass.get(), true));
    // A step only copies, to the clipboard alone: a terminal pastes it with Ctrl+Shift+V.
    const std::string copiedPasteKey = KeyComboText::string(userPasteCombo(app->panel->frontmostWindowClass.get(), false));
    ui::View content;
    // A notice wins over the phase, so one that appears while entries are still left hides the
    // queue row until it is cleared.
    if (const std::optional<QueueNotice> notice = queue->notice.get()) {
        content = noticeRow(queue, *notice, copiedPasteKey, locale);
    } else {
        // The phase is kept in a local because `get_if` below points into it; asking
        // `queue->phase()` inside that call would leave the pointer to a temporary.
        const QueuePhase phase = queue->phase();
        // The number done is derived, not stored: with 5 entries and 3 remaining it is 2. After
        // Back One raises the remaining count, it falls by the same amount.
        const auto total = static_cast<std::int64_t>(queue->state.get().entries.size());
        if (const auto* collecting = std::get_if<QueuePhase::Collecting>(&phase.value))
            content = collectingRow(queue, collecting->count, pasteKeycap, locale, reduceMotion);
        else if (!std::holds_alternative<QueuePhase::None>(phase.value))
            content = deliveringRow(queue, total - queue->remainingCount(), total, copiedPasteKey, locale, reduceMotion);
    }
    // Tied to the notice alone, so the rows fade into each other when a notice comes or goes,
    // while changes within the queue keep the motions of their own parts.
    content = content.animation(TavloMotion::crossfade().animation(reduceMotion), queue->notice.get());
    // The padding lies inside the frame, so the width limits of 300 and 560 include it. It is
    // narrower on the trailing side, 6 against 14, where the row usually ends in a round button
    // rather than text. Accessibility keeps the children as separate elements inside the labelled
    // display, so that its buttons can still be reached.
    return ui::View(TavloGlassSurface{
                        .outline = TavloGlassSurface::Outline::capsule(),
                        .glass = TavloGlassSurface::GlassSource::drawnInView,
                        .isKeepOpen = false,
                        .drawsSolidShadow = true,
                        .content = content.padding(ui::EdgeInsets{.leading = 14, .trailing = 6})
                                       .frame(ui::FrameLimits{
                                           .minWidth = minimumWidth, .maxWidth = maximumWidth, .minHeight = height, .maxHeight = height})
                                       .fixedSize()})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(PanelUIStrings::hudLabel(locale))
        .testTag("hud");
}

} // namespace tavlo
