#include "TavloPanelUI/Organization/NewPinboardDropHandler.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Scope/ScopeDropRule.h"

namespace tavlo {
namespace {

Task<void> openEditor(std::shared_ptr<OrganizationUIState> state, std::vector<ui::ItemProvider> providers)
{
    const std::optional<ScopeDropRule::Payload> payload = co_await loadPinboardDragReference(std::move(providers));
    const auto* clips = payload ? std::get_if<ScopeDropRule::Clips>(&*payload) : nullptr;
    if (clips == nullptr)
        co_return;
    state->pinboardEditor.set(OrganizationUIState::PinboardEditing{OrganizationUIState::NewPinboard{clips->clips}});
}

} // namespace

bool NewPinboardDropHandler::validateDrop(const ui::DropInfo& info) const
{
    return info.hasItemsConforming(ClipDragReference::typeName);
}

bool NewPinboardDropHandler::performDrop(const ui::DropInfo& info) const
{
    spawnDetached(*main, openEditor(state, info.itemProviders({std::string(ClipDragReference::typeName)})));
    return true;
}

std::shared_ptr<const ui::DropDelegate> NewPinboardDropHandler::delegate() const
{
    const NewPinboardDropHandler handler = *this;
    return std::make_shared<const ui::DropDelegate>(ui::DropDelegate{
        .validateDrop = [handler](const ui::DropInfo& info) { return handler.validateDrop(info); },
        .performDrop = [handler](const ui::DropInfo& info) { return handler.performDrop(info); },
    });
}

} // namespace tavlo
