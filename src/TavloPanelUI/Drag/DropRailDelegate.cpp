/*
 * Connects one rail target to a drag: the enter and exit callbacks maintain the shared hovered
 * value, and the drop callback passes clips to the controller's dropOnRail. Clips recorded in the
 * drag state go there at once, and their result answers the drop; otherwise dropLoaded fetches
 * them in a detached task.
 */
#include "TavloPanelUI/Drag/DropRailDelegate.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Scope/ScopeDropRule.h"

namespace tavlo {
namespace {

// The drop has already been reported as taken, so a payload that is missing or holds no clips just
// ends the task, and the result of dropOnRail is not used.
Task<void> dropLoaded(std::weak_ptr<PanelController> weak, DropRailTarget target, std::vector<ui::ItemProvider> providers)
{
    const std::optional<ScopeDropRule::Payload> payload = co_await loadPinboardDragReference(std::move(providers));
    const auto* clips = payload ? std::get_if<ScopeDropRule::Clips>(&*payload) : nullptr;
    if (clips == nullptr)
        co_return;
    if (const std::shared_ptr<PanelController> alive = weak.lock())
        alive->dropOnRail(target, clips->clips);
}

} // namespace

std::vector<std::string> DropRailDelegate::dropTypes()
{
    return {std::string(ClipDragReference::typeName)};
}

std::shared_ptr<const ui::DropDelegate> DropRailDelegate::delegate() const
{
    // The callbacks capture a weak pointer and the target by value, so they neither need this
    // object afterwards nor keep the controller alive.
    const std::weak_ptr<PanelController> weak = controller;
    const DropRailTarget own = target;
    return std::make_shared<const ui::DropDelegate>(ui::DropDelegate{
        .validateDrop = [](const ui::DropInfo& info) { return info.hasItemsConforming(ClipDragReference::typeName); },
        .dropEntered =
            [weak, own](const ui::DropInfo&) {
                if (const std::shared_ptr<PanelController> alive = weak.lock())
                    alive->dragState->hovered.set(own);
            },
        .dropUpdated = [own](const ui::DropInfo&) -> std::optional<ui::DropOperation> {
            return own == DropRailTarget::delete_ ? ui::DropOperation::move : ui::DropOperation::copy;
        },
        .dropExited =
            [weak, own](const ui::DropInfo&) {
                const std::shared_ptr<PanelController> alive = weak.lock();
                // Going from Queue to Pin, Pin's enter may come first and set hovered to Pin;
                // Queue's exit then finds another target and leaves it.
                if (alive && alive->dragState->hovered.get() == own)
                    alive->dragState->hovered.set(std::nullopt);
            },
        .performDrop =
            [weak, own](const ui::DropInfo& info) {
                const std::shared_ptr<PanelController> alive = weak.lock();
                if (!alive)
                    return false;
                std::vector<ClipID> dragged = alive->dragState->clips.get();
                if (!dragged.empty())
                    return alive->dropOnRail(own, std::move(dragged));
                // The providers are collected here because info is only a reference lent to this
                // callback, while the task runs on after it returns.
                spawnDetached(alive->platform().main, dropLoaded(weak, own, info.itemProviders(dropTypes())));
                return true;
            },
    });
}

} // namespace tavlo
