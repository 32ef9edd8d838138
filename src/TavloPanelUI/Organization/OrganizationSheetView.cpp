#include "TavloPanelUI/Organization/OrganizationSheetView.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Input/ExitCommand.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Organization/DeletePinboardSheet.h"
#include "TavloPanelUI/EraseHistoryPanelSheet.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/SheetSurface.h"
#include "TavloPanelUI/Organization/SmartRuleEditor.h"
#include "TavloPanelUI/Organization/UnpinAllSheet.h"

#include <algorithm>
#include <functional>

namespace tavlo {
namespace {

// The identity of an editor: equal requests share it, another request gets another.
ui::ViewID identityOf(const OrganizationUIState::SmartRuleRequest& request)
{
    std::size_t hash = request.isFromSearch ? 1 : 0;
    if (request.board)
        hash = hash * 31 + std::hash<std::string>{}(request.board->uuid().uuidString());
    if (request.rule)
        hash = hash * 31 + std::hash<SmartRule>{}(*request.rule);
    return ui::ViewID(static_cast<std::int64_t>(hash));
}

} // namespace

ui::View OrganizationSheetView::body(ui::Context& context) const
{
    const std::shared_ptr<PanelController> owner = controller;
    std::optional<ui::View> shown = std::visit(
        [&](const auto& asked) -> std::optional<ui::View> {
            using Asked = std::decay_t<decltype(asked)>;
            if constexpr (std::is_same_v<Asked, OrganizationUIState::SmartRuleRequest>) {
                return ui::View(SmartRuleEditor{owner, asked}).id(identityOf(asked));
            } else if constexpr (std::is_same_v<Asked, OrganizationUIState::DeletePinboard>) {
                if (!owner->app->organization)
                    return std::nullopt;
                context.observe(owner->app->organization->pinboards);
                const std::vector<Pinboard> boards = owner->app->organization->pinboards.get();
                const auto found = std::ranges::find(boards, asked.board, &Pinboard::id);
                if (found == boards.end())
                    return std::nullopt;
                return ui::View(DeletePinboardSheet{owner, *found});
            } else if constexpr (std::is_same_v<Asked, OrganizationUIState::EraseHistory>) {
                return ui::View(EraseHistoryPanelSheet{owner});
            } else {
                return ui::View(UnpinAllSheet{owner});
            }
        },
        sheet);
    if (!shown)
        return ui::View();
    std::shared_ptr<OrganizationUIState> state = owner->organization;
    return shown->modifier(SheetSurface{layout}).modifier(ui::OnExitCommand{[state] { state->closeSheet(); }});
}

} // namespace tavlo
