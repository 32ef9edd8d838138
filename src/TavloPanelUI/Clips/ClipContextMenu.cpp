/*
 * Turns the controller's action sections for a clip into menu items whose handlers run the same
 * actions through the controller. The items are fixed when the menu is built, but each handler
 * looks at the selection only when it is chosen. Focus moves before an action runs, because the
 * action itself does not name the clip.
 */
#include "TavloPanelUI/Clips/ClipContextMenu.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Overlays/PanelActionItem.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelShapeAndInfoStrings.h"

namespace tavlo {
namespace {

// Must match the id of the catalogue's item, since it marks where the submenu goes; if the two
// differ, the submenu silently disappears.
constexpr std::string_view pastePlainID = "pastePlain";

std::vector<ui::MenuItem> shapeItems(const std::shared_ptr<PanelController>& controller, const ClipID& clip,
                                     const std::vector<PasteShape>& shapes, const Locale& locale)
{
    std::vector<ui::MenuItem> items;
    for (const PasteShape shape : shapes) {
        // Each entry wraps its shape in an action item, so a shape choice goes through the same
        // `run` as the other actions.
        items.push_back(ui::MenuItem{.title = PanelUIStrings::shapeName(shape, locale), .action = [controller, clip, shape] {
                                         controller->app->panel->focusClip(clip);
                                         controller->run(PanelActionItem{.id = "pasteAs", .title = {}, .run = shape});
                                     }});
    }
    return items;
}

} // namespace

std::vector<ui::MenuItem> ClipContextMenu::items() const
{
    const PanelModel& panel = *controller->app->panel;
    const std::vector<PasteShape> shapes = panel.availableShapes.get();
    // The offered shapes belong to the panel and are not asked for per clip, so they are used only
    // when this clip has the focus. A single shape leaves nothing to choose.
    const bool showsPasteAs = panel.focused.get() == clip.id && shapes.size() >= 2;
    std::vector<ui::MenuItem> menu;
    const std::vector<std::vector<PanelActionItem>> sections = controller->actionItems(clip, locale);
    for (std::size_t index = 0; index < sections.size(); ++index) {
        if (index > 0)
            menu.push_back(ui::MenuItem::separator());
        for (const PanelActionItem& item : sections[index]) {
            if (item.id == pastePlainID && showsPasteAs)
                menu.push_back(ui::MenuItem{.title = PanelUIStrings::actionPasteAs(locale),
                                            .submenu = shapeItems(controller, clip.id, shapes, locale)});
            // A hint item has nothing to run, so it is listed but cannot be chosen.
            const bool isHint = std::holds_alternative<PanelActionItem::DisabledHint>(item.run);
            menu.push_back(ui::MenuItem{.title = item.title,
                                        .isEnabled = !isHint,
                                        .symbol = item.symbol,
                                        .isDestructive = item.isDestructive,
                                        .action = [controller = controller, clip = clip.id, item] {
                                            const PanelModel& model = *controller->app->panel;
                                            // With A and B selected, choosing an item on A leaves
                                            // both selected, while choosing it on C focuses C
                                            // first.
                                            if (!model.selection.read([&](const auto& selection) { return selection.contains(clip); }))
                                                controller->app->panel->focusClip(clip);
                                            controller->run(item);
                                        }});
        }
    }
    return menu;
}

} // namespace tavlo
