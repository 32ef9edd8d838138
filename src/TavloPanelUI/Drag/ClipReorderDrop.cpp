/*
 * Lets a clip cell take dragged clips and place them before or after its own clip.
 * ClipReorderDrop::body measures the cell and builds a ClipReorderDelegate with that length; the
 * hover callback writes the insertion into the controller's drag state, where the InsertionCaret
 * of each cell observes it. On a drop, clips recorded in the drag state go straight to
 * reorderDrop; otherwise reorderLoaded fetches them from the item providers first.
 */
#include "TavloPanelUI/Drag/ClipReorderDrop.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/Drag/ReorderCaret.h"
#include "TavloPanelUI/Drag/ReorderDropDelegate.h"
#include "TavloPanelUI/Scope/ScopeDropRule.h"

namespace tavlo {
namespace {

// Not declared by any view, so a cell's geometry is its frame in the root space: only the size is read.
constexpr const char* cellSpace = "tavlo.reorderCell";

std::vector<std::string> clipReferenceTypes()
{
    return {std::string(ClipDragReference::typeName)};
}

// Parameters are taken by value because the coroutine goes on after the drop callback that started
// it has returned. The controller is held weakly across the wait, so the load does not keep it
// alive, and nothing is moved if it is gone by then.
Task<void> reorderLoaded(std::weak_ptr<PanelController> weak, ReorderInsertion insertion, std::vector<ui::ItemProvider> providers)
{
    const std::optional<ScopeDropRule::Payload> payload = co_await loadPinboardDragReference(std::move(providers));
    const auto* clips = payload ? std::get_if<ScopeDropRule::Clips>(&*payload) : nullptr;
    if (clips == nullptr)
        co_return;
    if (const std::shared_ptr<PanelController> alive = weak.lock())
        alive->reorderDrop(clips->clips, insertion);
}

} // namespace

ui::View InsertionCaret::body(ui::Context& context) const
{
    // Observed before the early return: a cell that shows no caret now must still be evaluated
    // again when the insertion moves to its clip.
    context.observe(state->insertion);
    const std::optional<ReorderInsertion> insertion = state->insertion.get();
    if (!insertion || insertion->clip != clip)
        return ui::View();
    return ui::View(ReorderCaret{insertion->after, isHorizontal});
}

bool ClipReorderDelegate::insertionAfter(ui::Point location) const
{
    return ReorderCaret::insertionAfter(location, extent, isHorizontal, direction);
}

std::shared_ptr<const ui::DropDelegate> ClipReorderDelegate::delegate() const
{
    // The callbacks can outlive this object, so each captures a copy, with the extent and
    // direction as they were when the delegate was made.
    const ClipReorderDelegate self = *this;
    return reorderDropDelegate({
        .accepts =
            [self](const ui::DropInfo& info) {
                const std::shared_ptr<PanelController> alive = self.controller.lock();
                return alive && alive->allowsReorder() && info.hasItemsConforming(ClipDragReference::typeName);
            },
        .hovered =
            [self](const ui::DropInfo& info) {
                self.controller.lock()->dragState->insertion.set(ReorderInsertion{self.clip, self.insertionAfter(info.location())});
            },
        .exited =
            [self](const ui::DropInfo&) {
                if (const std::shared_ptr<PanelController> alive = self.controller.lock())
                    clearInsertionNaming(alive->dragState->insertion, &ReorderInsertion::clip, self.clip);
            },
        .perform =
            [self](const ui::DropInfo& info) {
                const std::shared_ptr<PanelController> alive = self.controller.lock();
                if (!alive)
                    return false;
                // Worked out from the drop's own location and passed on by value, so a load that
                // finishes later still uses the half the clips were dropped on.
                const ReorderInsertion insertion{self.clip, self.insertionAfter(info.location())};
                std::vector<ClipID> dragged = alive->dragState->clips.get();
                if (!dragged.empty())
                    return alive->reorderDrop(std::move(dragged), insertion);
                spawnDetached(alive->platform().main, reorderLoaded(self.controller, insertion, info.itemProviders(clipReferenceTypes())));
                return true;
            },
    });
}

ui::View ClipReorderDrop::body(ui::Context& context, const ui::View& content) const
{
    const ui::State<double> measured = context.state(extent);
    const bool horizontal = isHorizontal;
    const ClipReorderDelegate delegate{controller, clip, isHorizontal, measured.get(), context.environment(ui::env::layoutDirection)};
    // Only the length along the list's axis is kept: a cell 120 wide and 80 high stores 120 when
    // horizontal and 80 otherwise. The delegate above already holds the earlier value, so a new
    // length reaches it when body next runs.
    const ui::View observed = content.onGeometry(
        cellSpace, [measured, horizontal](ui::Rect frame) { measured.set(horizontal ? frame.width() : frame.height()); });
    return ui::onDrop(observed, clipReferenceTypes(), delegate.delegate())
        .overlay(ui::View(InsertionCaret{controller->dragState, clip, isHorizontal}));
}

} // namespace tavlo
