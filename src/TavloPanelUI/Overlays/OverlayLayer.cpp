/*
 * Decides what stands over the panel's list and builds the rows of the actions and membership
 * overlays. `OverlayLayer::body` looks at the open overlay first, and only without one at the
 * snippet editor and then the Lift, both shown here on the shelf alone. The two row components ask
 * the controller for their items at each evaluation, so filter, highlight and selection live in
 * the controller and the models, not in the views. A click goes back to the controller through a
 * weak reference.
 */
#include "TavloPanelUI/Overlays/OverlayLayer.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloPanelUI/PanelLiftLayer.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Snippets/SnippetEditorLift.h"
#include "TavloPanelUI/Organization/MembershipRow.h"
#include "TavloPanelUI/Overlays/OverlayList.h"
#include "TavloPanelUI/Overlays/OverlaySection.h"
#include "TavloPanelUI/Overlays/PanelActionItem.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Overlays/OverlayKeys.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/PanelSheetSurfaceModifier.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Overlays/ShortcutSheetView.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {
namespace {

constexpr double markSize = 12;
constexpr double dotDiameter = 8;
// The room beside an open Lift, so the list's edges stay in view around it.
constexpr double liftSideInset = 12;

// The details task restarts whenever the ordered selection changes.
std::string selectionKey(const std::vector<ClipID>& selection)
{
    // Gives `selection:A:B` for clips A and B and `selection:B:A` once their order is swapped; an
    // empty selection gives the bare word.
    std::string key = "selection";
    for (const ClipID& clip : selection)
        key += ":" + clip.uuid().uuidString();
    return key;
}

Task<void> loadDetailsOfSelection(std::weak_ptr<PanelController> weak)
{
    std::shared_ptr<PanelController> alive = weak.lock();
    if (!alive)
        co_return;
    Task<void> loading = alive->loadSelectionDetails();
    // The strong reference is dropped before the wait, so this coroutine does not itself keep the
    // controller alive while the details load.
    alive.reset();
    co_await std::move(loading);
}

// The order of the tests matters: creating rows come first, and membership goes before the kind of
// target, so a tag that is already set shows the checkmark and not the tag symbol. Whatever is
// left is drawn as a pinboard's dot, graphite when the row has no colour.
ui::View membershipMark(const MembershipRow& row)
{
    const auto glyph = [](std::string name, ui::Font::Weight weight) {
        return ui::Symbol(std::move(name), markSize, weight).foregroundStyle(TavloColor::glyphPrimary());
    };
    if (std::holds_alternative<MembershipRow::CreateBoard>(row.target) || std::holds_alternative<MembershipRow::CreateTag>(row.target))
        return glyph("plus", ui::Font::Weight::regular);
    if (row.isMember)
        return glyph("checkmark", ui::Font::Weight::semibold);
    if (std::holds_alternative<TagID>(row.target))
        return glyph("tag", ui::Font::Weight::regular);
    if (std::holds_alternative<MembershipRow::Pinned>(row.target))
        return glyph("pin", ui::Font::Weight::regular);
    return ui::View(
        TavloPinboardDot{.color = row.color.value_or(TavloPinboardColor::graphite), .name = row.title, .diameter = dotDiameter});
}

ui::View actionRow(const PanelActionItem& item, bool isHighlighted, const std::weak_ptr<PanelController>& weak)
{
    const ui::View leading = item.symbol ? ui::Symbol(*item.symbol, markSize).foregroundStyle(TavloColor::glyphSecondary()) : ui::View();
    // The closure keeps its own copy of the item, so a click runs the row as it was drawn, even if
    // the list has been rebuilt since.
    return overlayRow({item.title, item.shortcut, isHighlighted, item.isDestructive, leading}, [weak, item] {
        if (const std::shared_ptr<PanelController> alive = weak.lock())
            alive->run(item);
    });
}

ui::View membershipRow(const MembershipRow& row, std::size_t index, bool isHighlighted, const std::weak_ptr<PanelController>& weak,
                       const PanelKeycaps& keycaps)
{
    // Rows count from 0 and keys from 1: index 0 shows the chord with digit 1, index 8 the one
    // with 9, and index 9 gives 10, past `numberedRows`, so it shows none.
    const auto number = static_cast<int>(index) + 1;
    const std::optional<std::string> shortcut = number <= OverlayKeys::numberedRows
        ? std::optional(keycaps.chord(PanelKeyPress::Key::digitKey(number), OverlayKeys::rowModifiers))
        : std::nullopt;
    const ui::View view = overlayRow({row.title, shortcut, isHighlighted, false, membershipMark(row)}, [weak, row] {
        if (const std::shared_ptr<PanelController> alive = weak.lock())
            alive->runMembershipRow(row, false);
    });
    // Membership is told as checked: selected is the highlight in a list.
    const bool isChoice =
        !std::holds_alternative<MembershipRow::CreateBoard>(row.target) && !std::holds_alternative<MembershipRow::CreateTag>(row.target);
    // A member is both checkable and checked; a board, tag or Pinned row without membership is
    // only checkable; creating rows have no state to tell and get neither.
    if (row.isMember)
        return view.accessibilityAddTraits(ui::AccessibilityTraits::checkable | ui::AccessibilityTraits::checked);
    return isChoice ? view.accessibilityAddTraits(ui::AccessibilityTraits::checkable) : view;
}

} // namespace

ui::View OverlayLayer::body(ui::Context& context) const
{
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.overlay);
    context.observe(panel.lift);
    const std::optional<PanelOverlay> overlay = panel.overlay.get();
    if (!overlay) {
        // Watched only on this path, since an open overlay takes precedence over the editor;
        // closing the overlay evaluates `body` again, through the observation above, and leads
        // here.
        context.observe(controller->organization->snippetEditor);
        // The snippet editor stands where a Lift would, in the same sheet surface; in the palette
        // the preview pane hosts both.
        if (controller->organization->snippetEditor.get() && isShelf) {
            // Tested before the Lift, so the editor wins when both are set.
            return ui::View(SnippetEditorLayer{{controller->app, sharedLifts(controller), controller->organization}, isShelf})
                .modifier(panelSheetSurface(isShelf ? OverlayList::shelfCornerRadius : OverlayList::paletteCornerRadius))
                .padding(ui::EdgeInsets{.leading = liftSideInset, .trailing = liftSideInset});
        }
        const std::optional<PanelLift> lift = panel.lift.get();
        if (!lift || !isShelf)
            return ui::View();
        // The Lift has no surface of its own: the host gives it the sheet surface.
        return ui::View(panelLiftLayer(controller, *lift, isShelf))
            .modifier(panelSheetSurface(OverlayList::shelfCornerRadius))
            .padding(ui::EdgeInsets{.leading = liftSideInset, .trailing = liftSideInset});
    }
    switch (overlay->overlayCase) {
    case PanelOverlay::Case::actions:
        // The rows are a component of their own with their own observations; this layer does not
        // observe the highlight or the filter itself.
        return ui::View(OverlayList{controller, isShelf, actionsWidth, ui::View(ActionsOverlayRows{controller})})
            .modifier(OverlaySection{controller});
    case PanelOverlay::Case::addToPinboard:
    case PanelOverlay::Case::tags: {
        // The task's key is taken from the ordered selection, so the selection and its order are
        // observed here: a change to either evaluates this layer again and gives the task a new
        // key.
        context.observe(panel.selectionOrder);
        context.observe(panel.selection);
        const std::weak_ptr<PanelController> weak = controller;
        return ui::View(OverlayList{controller, isShelf, membershipWidth, ui::View(MembershipOverlayRows{controller})})
            .modifier(OverlaySection{controller})
            .task(selectionKey(panel.orderedSelection()), [weak] { return loadDetailsOfSelection(weak); });
    }
    case PanelOverlay::Case::shortcutSheet:
        return ui::View(ShortcutSheetView{controller, isShelf}).modifier(OverlaySection{controller});
    // The tray has an overlay case but nothing to draw in this layer.
    case PanelOverlay::Case::filterTray:
        return ui::View();
    }
    // Reached only by a value outside the cases above, each of which returns.
    return ui::View();
}

ui::View ActionsOverlayRows::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    AppModel& app = *controller->app;
    context.observe(controller->overlayFilter);
    context.observe(controller->overlayHighlight);
    context.observe(app.panel->overlay);
    context.observe(app.panel->selection);
    context.observe(app.panel->results);
    context.observe(app.preferences->recentActions);
    context.observe(app.profiles->chains);
    context.observe(app.profiles->catalog);
    // Called for the observation alone; the keycaps it returns are not needed, as the items bring
    // their shortcut texts with them.
    PanelKeycaps::observing(context, app);
    // Shared by the two closures below, so the list stays alive as long as either of them does and
    // both index the same unchanging items.
    const auto items = std::make_shared<const std::vector<PanelActionItem>>(controller->actionOverlayItems(locale));
    if (items->empty())
        return overlayNote(ui::Text(PanelUIStrings::actionsNone(locale))
                               .modifier(tavloFont(TavloFont::body))
                               .foregroundStyle(TavloColor::textSecondary())
                               .padding(10)
                               .testTag("overlay.none"));
    // Signed, so a negative value matches no row; the row index is cast to the same type for the
    // comparison.
    const std::int64_t highlight = controller->overlayHighlight.get();
    const std::weak_ptr<PanelController> weak = controller;
    return overlayRowList(
        context,
        {.count = items->size(),
         .idOf = [items](std::size_t index) { return (*items)[index].id; },
         .rowAt = [items, highlight,
                   weak](std::size_t index) { return actionRow((*items)[index], highlight == static_cast<std::int64_t>(index), weak); },
         .highlight = highlight});
}

ui::View MembershipOverlayRows::body(ui::Context& context) const
{
    AppModel& app = *controller->app;
    context.observe(controller->overlayFilter);
    context.observe(controller->overlayHighlight);
    context.observe(controller->details);
    const Locale& locale = context.environment(ui::env::locale);
    context.observe(app.panel->overlay);
    context.observe(app.panel->selection);
    context.observe(app.panel->results);
    context.observe(app.organization->pinboards);
    context.observe(app.organization->tags);
    // An empty result gets no note here, unlike the actions: a count of 0 goes to the list as it
    // is.
    const auto rows = std::make_shared<const std::vector<MembershipRow>>(controller->membershipRows(locale));
    const std::int64_t highlight = controller->overlayHighlight.get();
    const std::weak_ptr<PanelController> weak = controller;
    // Copied into the row closure, which makes the chords of the first nine rows from it.
    const PanelKeycaps keycaps = PanelKeycaps::observing(context, app);
    return overlayRowList(context,
                          {.count = rows->size(),
                           .idOf = [rows](std::size_t index) { return (*rows)[index].id; },
                           .rowAt =
                               [rows, highlight, weak, keycaps](std::size_t index) {
                                   return membershipRow((*rows)[index], index, highlight == static_cast<std::int64_t>(index), weak,
                                                        keycaps);
                               },
                           .highlight = highlight});
}

} // namespace tavlo
