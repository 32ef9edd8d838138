/*
 * Draws the button and, on each click, builds the menu afresh from `items`. The check mark thus
 * follows the scope at the time of the click, while the list of scopes is the one the button was
 * made with. Choosing an entry sets the scope on the panel model.
 */
#include "TavloPanelUI/Scope/ScopeOverflowButton.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Controls/QtMenu.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {

std::vector<ui::MenuItem> ScopeOverflowButton::menuItems(const Locale& locale) const
{
    const PanelScope current = controller->app->panel->panelScope.get();
    // The menu entries hold the controller weakly, so they do not keep it alive; a choice made
    // after it is gone does nothing.
    const std::weak_ptr<PanelController> weak = controller;
    std::vector<ui::MenuItem> menu;
    menu.reserve(items.size());
    for (const ScopeItem& item : items) {
        const PanelScope scope = item.id();
        menu.push_back(ui::MenuItem{.title = item.title(locale), .isChecked = scope == current, .action = [weak, scope] {
                                        if (const std::shared_ptr<PanelController> alive = weak.lock())
                                            alive->app->panel->setPanelScope(scope);
                                    }});
    }
    return menu;
}

ui::View ScopeOverflowButton::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const std::string name = OrganizationStrings::scopeAll(locale);
    // The click handler runs after `body` has returned, so it owns copies of the button and the
    // locale rather than `this` and a reference.
    const ScopeOverflowButton button = *this;
    return ui::Button([button, locale] { ui::popUpMenu(button.menuItems(locale)); },
                      ui::Symbol(std::string(TavloSymbol::overflowScopes), 10, ui::Font::Weight::semibold)
                          .foregroundStyle(TavloColor::glyphSecondary())
                          .frame(ui::FixedFrame{.width = side, .height = side})
                          .contentShape(ui::Rectangle()))
        .buttonStyle(ui::plainButtonStyle())
        .padding(ui::EdgeInsets{.trailing = trailingInset})
        .help(name)
        .accessibilityLabel(name)
        .testTag("scope.overflow");
}

} // namespace tavlo
