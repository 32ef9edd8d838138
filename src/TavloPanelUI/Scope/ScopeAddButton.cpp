/*
 * Shows a plus circle whose menu and popover meet in the organization state that the controller
 * holds. A menu entry opens nothing itself: it writes a request into that state, body observes the
 * pinboard request, and the popover follows from what it reads there. Closing the popover empties
 * the same field. The request for a smart pinboard goes to a separate field that this button does
 * not read.
 */
#include "TavloPanelUI/Scope/ScopeAddButton.h"

#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DropDelegate.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Controls/Popover.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Organization/NewPinboardDropHandler.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Organization/PinboardEditor.h"

namespace tavlo {

std::vector<ui::MenuItem> ScopeAddButton::menuItems(const Locale& locale) const
{
    // The actions hold the state itself, not this button, so they stay valid after the view value
    // that built the menu is gone.
    const std::shared_ptr<OrganizationUIState> state = controller->organization;
    return {
        ui::MenuItem{.title = OrganizationStrings::menuNewPinboard(locale),
                     .action = [state] { state->pinboardEditor.set(OrganizationUIState::NewPinboard{}); }},
        ui::MenuItem{.title = OrganizationStrings::menuNewSmart(locale),
                     .action = [state] { state->sheet.set(OrganizationUIState::SmartRuleRequest{}); }},
    };
}

ui::View ScopeAddButton::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const std::string name = OrganizationStrings::scopeAdd(locale);
    const double diameter = side(layout);
    // A copy for the menu builder, which must not refer to this object once body has returned. The
    // locale is captured by value for the same reason.
    const ScopeAddButton button = *this;
    const NewPinboardDropHandler drop{controller->organization, &controller->platform().main};
    const std::shared_ptr<OrganizationUIState> state = controller->organization;
    context.observe(state->pinboardEditor);
    const std::optional<OrganizationUIState::PinboardEditing> editing = state->pinboardEditor.get();
    // The field holds either a request for a new pinboard or an existing Pinboard under edit. For
    // an existing one isNew is false and this popover stays closed, since that board's own tab
    // shows the editor. isNew also guards the dereference of editing below, which is empty while
    // nothing is being edited.
    const bool isNew = editing && std::holds_alternative<OrganizationUIState::NewPinboard>(*editing);
    // A menu button, so that the menu opens under the button also when the keyboard presses it.
    const ui::View circle = ui::onDrop(ui::MenuButton([button, locale] { return button.menuItems(locale); },
                                                      ui::Symbol(std::string(TavloSymbol::plus), 12, ui::Font::Weight::medium)
                                                          .foregroundStyle(TavloColor::glyphSecondary())
                                                          .frame(ui::FixedFrame{.width = diameter, .height = diameter})
                                                          .background(ui::Circle().fill(TavloColor::surfaceWell()))
                                                          .contentShape(ui::Circle()))
                                           .buttonStyle(ui::plainButtonStyle())
                                           .help(name)
                                           .accessibilityLabel(name)
                                           .testTag("scope.add"),
                                       {std::string(ClipDragReference::typeName)}, drop.delegate());
    // Presentation follows the state; only the editor of a new pinboard opens here.
    return ui::presentingPopover(circle,
                                 ui::Popover{.isPresented = isNew,
                                             .arrowEdge = ui::Edge::bottom,
                                             .content = isNew ? ui::View(PinboardEditor{controller, *editing}) : ui::View(),
                                             .onDismiss = [state] { state->pinboardEditor.set(std::nullopt); }});
}

} // namespace tavlo
