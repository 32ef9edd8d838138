/*
 * Reads the panel's sort once and builds the submenu from it, so the check marks show the state at
 * building time and do not follow later changes.
 */
#include "TavloPanelUI/PinnedSortMenu.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/PinboardSort.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"

namespace tavlo {

ui::MenuItem PinnedSortMenu::item(const std::shared_ptr<AppModel>& app, const Locale& locale)
{
    ui::MenuItem menu{.title = OrganizationStrings::menuSortBy(locale)};
    const PinboardSort current = app->panel->pinnedSort();
    // The actions outlive this call. Holding the app weakly, they do not keep it alive, and an
    // entry chosen after it has gone does nothing.
    const std::weak_ptr<AppModel> weak = app;
    for (const std::string_view raw : RawValues<PinboardSort>::texts) {
        // The dereference relies on each listed text parsing back to a sort.
        const PinboardSort sort = *fromRawValue<PinboardSort>(raw);
        menu.submenu.push_back(
            ui::MenuItem{.title = OrganizationStrings::sortName(sort, locale), .isChecked = sort == current, .action = [weak, sort] {
                             if (const std::shared_ptr<AppModel> alive = weak.lock())
                                 alive->panel->setPinnedSort(sort);
                         }});
    }
    return menu;
}

} // namespace tavlo
