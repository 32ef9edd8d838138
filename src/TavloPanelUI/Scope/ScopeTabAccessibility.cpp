/*
 * Gives a finished tab view its spoken label, value and traits, and adds named actions when the
 * item has a board. `apply` is the entry point and takes its texts from `label` and `value`. The
 * actions either call `move` or write to the shared `OrganizationUIState`, whose editors and
 * sheets carry on from there.
 */
#include "TavloPanelUI/Scope/ScopeTabAccessibility.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {

std::string ScopeTabAccessibility::label(const Locale& locale) const
{
    switch (item.kind) {
    // Both board kinds dereference `item.board` unchecked, so an item of either kind must carry
    // its board.
    case ScopeItem::Kind::pinboard:
        return OrganizationStrings::scopePinboardLabel(item.board->name, locale);
    case ScopeItem::Kind::smart:
        return OrganizationStrings::scopeSmartLabel(item.board->name, locale);
    default:
        return item.title(locale);
    }
}

std::string ScopeTabAccessibility::value(const Locale& locale) const
{
    // `index` counts from zero and the spoken position from one: index 0 of 5 is announced as
    // place 1 of 5.
    std::string text = OrganizationStrings::scopePosition(index + 1, count, locale);
    // Tests whether the count is known, not whether it is positive, so a known count of 0 is still
    // spoken.
    if (clipCount)
        text += ", " + OrganizationStrings::scopeClipCount(*clipCount, locale);
    return text;
}

ui::View ScopeTabAccessibility::apply(ui::View tab, bool isSelected, const Locale& locale) const
{
    // One shape of modifiers whatever the state, so the tab keeps its focus when it is selected.
    const ui::AccessibilityTraits traits = isSelected ? ui::AccessibilityTraits::listItem | ui::AccessibilityTraits::selected
                                                      : ui::AccessibilityTraits(ui::AccessibilityTraits::listItem);
    ui::View element = tab.accessibilityElement(ui::AccessibilityChildBehavior::combine)
                           .accessibilityLabel(label(locale))
                           .accessibilityValue(value(locale))
                           .accessibilityAddTraits(traits);
    if (!item.board)
        return element;

    // The closures outlive this call, so they hold copies of the board, the callback and the
    // shared state rather than references to this struct.
    const Pinboard board = *item.board;
    const std::shared_ptr<OrganizationUIState> state = controller->organization;
    element = element.accessibilityHint(OrganizationStrings::scopeReorderHint(locale))
                  .accessibilityAction(OrganizationStrings::menuMoveLeft(locale), [move = move, board] { move(board, -1); })
                  .accessibilityAction(OrganizationStrings::menuMoveRight(locale), [move = move, board] { move(board, 1); })
                  .accessibilityAction(OrganizationStrings::menuRename(locale), [state, board] { state->pinboardEditor.set(board); });
    // The rule itself decides, not the item's kind, so the request always has a rule to edit.
    if (board.rule) {
        element = element.accessibilityAction(OrganizationStrings::menuEditRules(locale), [state, board] {
            state->sheet.set(OrganizationUIState::SmartRuleRequest{board.id, board.rule, false});
        });
    }
    return element
        .accessibilityAction(OrganizationStrings::menuAssignShortcut(locale), [state, id = board.id] { state->shortcutEditor.set(id); })
        .accessibilityAction(board.rule ? OrganizationStrings::menuDeleteSmart(locale) : OrganizationStrings::menuDeletePinboard(locale),
                             [state, id = board.id] { state->sheet.set(OrganizationUIState::DeletePinboard{id}); });
}

} // namespace tavlo
