/*
 * Joins one tab's view to the panel, organization and profile models. body observes the models and
 * the bar's shared drag state, derives a look from them, and then wraps the plain tab step by step
 * in its tooltip, refusal label, menu, keys, drag, drop, popover and accessibility. Input never
 * changes the look directly: it writes to a model or to the organization state, and the tab is
 * drawn again from there. Moves from the menu, the keyboard and the accessibility element share
 * one closure that ends in move.
 */
#include "TavloPanelUI/Scope/ScopeBarTab.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DropDelegate.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Controls/Popover.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Organization/PinboardEditor.h"
#include "TavloPanelUI/Organization/PinboardShortcutPopover.h"
#include "TavloPanelUI/Organization/PinboardTabDrag.h"
#include "TavloPanelUI/Scope/ScopeDragState.h"
#include "TavloPanelUI/Scope/ScopeDropHandler.h"
#include "TavloPanelUI/Scope/ScopeTabAccessibility.h"
#include "TavloPanelUI/Scope/ScopeTabMenu.h"

namespace tavlo {
namespace {

// Takes its arguments by value, so the running task owns the model and the ID; the caller returns
// before the save is done.
Task<void> saveSortOrder(std::shared_ptr<OrganizationModel> organization, PinboardID board, std::int64_t destination)
{
    co_await organization->setSortOrder(board, destination);
}

// An empty field equals no scope, so without a drag no tab is marked.
bool names(const std::optional<PanelScope>& field, const PanelScope& scope)
{
    return field == scope;
}

} // namespace

void ScopeBarTab::select() const
{
    controller->app->panel->setPanelScope(item.id());
}

void ScopeBarTab::move(const std::shared_ptr<PanelController>& controller, const Pinboard& board, std::int64_t offset,
                       ui::LayoutDirection direction)
{
    // The offset is meant as seen on screen, while sort order runs with the reading direction. In
    // a right-to-left bar the tab to the right comes earlier, so an offset of 1 is looked up as
    // -1.
    const bool mirrored = direction == ui::LayoutDirection::rightToLeft;
    const std::shared_ptr<OrganizationModel>& organization = controller->app->organization;
    // The current list, not the one the tab was drawn from, so a second quick move counts from the
    // order the model holds by then.
    const std::vector<Pinboard> pinboards = organization->pinboards.get();
    const std::optional<std::int64_t> destination = ScopeItem::moveDestination(board.id, mirrored ? -offset : offset, pinboards);
    // At the end of a group there is no destination and nothing is saved. The save is detached
    // because key presses and menu actions cannot wait for it.
    if (destination)
        spawnDetached(controller->platform().main, saveSortOrder(organization, board.id, *destination));
}

// Two separate fields can open this tab's popover, and either is enough. Boards are compared by
// ID, because the copy stored for editing may differ from the tab's own in its other fields. A
// request for a new pinboard holds no Pinboard, so it matches no tab and is left to the add
// button.
bool ScopeBarTab::isEditing() const
{
    if (!item.board)
        return false;
    const OrganizationUIState& state = *controller->organization;
    if (state.shortcutEditor.get() == item.board->id)
        return true;
    const std::optional<OrganizationUIState::PinboardEditing> editing = state.pinboardEditor.get();
    const Pinboard* edited = editing ? std::get_if<Pinboard>(&*editing) : nullptr;
    return edited != nullptr && edited->id == item.board->id;
}

// Reads the observables without subscribing to them. An observable added here must also be
// observed in body, or the tab keeps its old look when it changes.
ScopeTab::Appearance ScopeBarTab::appearance() const
{
    const PanelScope scope = item.id();
    return {.isActive = controller->app->panel->panelScope.get() == scope,
            .isDropTarget = names(drag->dropTarget.get(), scope),
            .isSpringLoading = names(drag->springLoading.get(), scope),
            .isRefusing = names(drag->refusing.get(), scope),
            .isEditing = isEditing(),
            .keyHint = keyHint,
            .count = clipCount};
}

// Needs a tab with a board, as the board is dereferenced unchecked. body keeps to this by calling
// it only while isEditing is true, which it never is for a built-in scope. When both fields name
// this board, the shortcut recorder wins.
ui::View ScopeBarTab::popoverContent() const
{
    const Pinboard& board = *item.board;
    if (controller->organization->shortcutEditor.get() == board.id) {
        const ProfilesModel::HotkeyBindings bindings = controller->app->profiles->hotkeyBindings.get();
        // Bindings are looked up by action, so a pinboard without a shortcut is not found and the
        // recorder is given none.
        const auto bound = bindings.find(HotkeyAction::openPinboard(board.id));
        return PinboardShortcutPopover{controller, board, bound != bindings.end() ? std::optional(bound->second) : std::nullopt};
    }
    // The editor gets the tab's own board, not the copy held in the editing request.
    return PinboardEditor{controller, board};
}

std::string ScopeBarTab::helpText(const Locale& locale) const
{
    std::string text = item.title(locale);
    // Built-in scopes have no pinboard shortcut to add, so their tooltip is the title alone.
    if (!item.board)
        return text;
    const ProfilesModel::HotkeyBindings bindings = controller->app->profiles->hotkeyBindings.get();
    const auto bound = bindings.find(HotkeyAction::openPinboard(item.board->id));
    if (bound != bindings.end())
        text += "\n" + OrganizationStrings::scopeShortcutHint(controller->app->keyName(bound->second), locale);
    return text;
}

ui::View ScopeBarTab::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const ui::LayoutDirection direction = context.environment(ui::env::layoutDirection);
    // These are the observables that appearance, isEditing, popoverContent and helpText read;
    // those methods have no context of their own to observe them with.
    context.observe(controller->app->panel->panelScope);
    context.observe(drag->dropTarget);
    context.observe(drag->springLoading);
    context.observe(drag->refusing);
    context.observe(controller->organization->pinboardEditor);
    context.observe(controller->organization->shortcutEditor);
    context.observe(controller->app->profiles->hotkeyBindings);

    const ScopeTab::Appearance look = appearance();
    const std::weak_ptr<PanelController> weak = controller;
    const ScopeItem tabItem = item;
    // The layout direction is fixed here, when the tab is drawn, so callers pass plain screen
    // offsets and need not know about mirroring. Once the controller is gone a move does nothing.
    const auto moveBoard = [weak, direction](const Pinboard& board, std::int64_t offset) {
        if (const std::shared_ptr<PanelController> alive = weak.lock())
            move(alive, board, offset, direction);
    };

    ui::View tab = ui::View(ScopeTab{.item = item,
                                     .title = item.title(locale),
                                     .layout = layout,
                                     .appearance = look,
                                     .action =
                                         [weak, tabItem] {
                                             if (const std::shared_ptr<PanelController> alive = weak.lock())
                                                 alive->app->panel->setPanelScope(tabItem.id());
                                         },
                                     .sleep = controller->timing.sleep})
                       .help(helpText(locale));
    // The label is always there, empty unless refusing, so the tab's views keep their shape.
    const ui::View refusal = look.isRefusing ? ui::Text(OrganizationStrings::scopeFillsItself(locale))
                                                   .modifier(tavloFont(TavloFont::meta))
                                                   .foregroundStyle(TavloColor::textSecondary())
                                                   .lineLimit(1)
                                                   .fixedSize()
                                                   .transition()
                                                   .testTag("scope.tab.refusal")
                                             : ui::View();
    // As an overlay the label takes no room in the strip, and with hit testing off it does not
    // catch clicks meant for what lies under it.
    tab = tab.overlay(refusal.offset(0, refusalLabelDrop).allowsHitTesting(false), ui::Alignment::bottom);
    tab = tab.contextMenu([weak, tabItem, moveBoard, locale] {
                 const std::shared_ptr<PanelController> alive = weak.lock();
                 // A menu asked for after the controller has gone is empty.
                 return alive ? ScopeTabMenu{alive, tabItem, moveBoard}.items(locale) : std::vector<ui::MenuItem>{};
             })
              // Reached with Tab, not taken by a click: the query field keeps the keyboard while
              // the user browses, so what they type next still searches.
              .focusable(true, ui::FocusInteractions::tab)
              .onKeyPress([moveBoard, tabItem](const ui::KeyPress& press) {
                  const bool arrow = press.key == ui::KeyPress::Key::left || press.key == ui::KeyPress::Key::right;
                  // Returning false leaves the key to others: plain arrows, other keys, and Alt
                  // with an arrow on a built-in tab, which cannot be moved. Alt with an arrow on a
                  // pinboard tab counts as handled even at the end of its group, where nothing
                  // moves.
                  if (!arrow || !press.modifiers.contains(ui::EventModifiers::alt) || !tabItem.board)
                      return false;
                  moveBoard(*tabItem.board, press.key == ui::KeyPress::Key::right ? 1 : -1);
                  return true;
              });
    tab = tab.modifier(PinboardTabDrag{item.board});
    tab = ui::onDrop(tab, ScopeDropHandler::dropTypes(), ScopeDropHandler{item, controller, drag}.delegate());
    // Opened by the menu or elsewhere in the panel through the state; the popover only closes.
    const std::shared_ptr<OrganizationUIState> state = controller->organization;
    tab = ui::presentingPopover(tab,
                                ui::Popover{.isPresented = look.isEditing,
                                            .arrowEdge = ui::Edge::bottom,
                                            .content = look.isEditing ? popoverContent() : ui::View(),
                                            .onDismiss = [state] {
                                                // Both fields are cleared, whichever one opened the
                                                // popover, because isEditing looks at both and one
                                                // left naming this board would keep it presented.
                                                state->pinboardEditor.set(std::nullopt);
                                                state->shortcutEditor.set(std::nullopt);
                                            }});
    // Applied to the finished tab, with the same move closure as the menu and the keys, so a move
    // made through it follows the same mirroring and group limits.
    const ScopeTabAccessibility accessibility{controller, item, index, count, clipCount, moveBoard};
    return accessibility.apply(tab, look.isActive, locale).testTag("scope.tab");
}

} // namespace tavlo
