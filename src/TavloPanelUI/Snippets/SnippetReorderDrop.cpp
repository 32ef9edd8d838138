/*
 * Wraps a row's content in drag-and-drop reordering. body() measures the row, attaches the drag
 * content and builds a delegate from the measured extent and layout direction, so a change in
 * either yields a new delegate. The delegate's hover and exit callbacks write the insertion into
 * the controller's drag state, which body() observes to draw the caret. A drop ends in
 * moveLoaded(), which asks the controller for the move after the reference has loaded.
 */
#include "TavloPanelUI/Snippets/SnippetReorderDrop.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/DragDrop/DragContent.h"
#include "Platform/UI/DragDrop/DragSource.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/Drag/ReorderCaret.h"
#include "TavloPanelUI/Drag/ReorderDropDelegate.h"
#include "TavloPanelUI/Snippets/SnippetDragReference.h"

namespace tavlo {
namespace {

constexpr const char* rowSpace = "tavlo.snippetReorderRow";

std::vector<std::string> snippetReferenceTypes()
{
    return {std::string(SnippetDragReference::typeName)};
}

// Parameters are taken by value because the coroutine outlives the drop callback that starts it.
// The controller is locked only after the load, so a pending load does not keep it alive, and if
// it has gone the move is dropped.
Task<void> moveLoaded(std::weak_ptr<PanelController> weak, SnippetID target, bool after, std::vector<ui::ItemProvider> providers)
{
    const std::optional<SnippetID> dragged = co_await SnippetDragReference::load(std::move(providers));
    if (!dragged)
        co_return;
    if (const std::shared_ptr<PanelController> alive = weak.lock())
        alive->moveSnippet(*dragged, target, after);
}

} // namespace

bool SnippetReorderDelegate::isAfter(ui::Point location) const
{
    return ReorderCaret::insertionAfter(location, extent, isHorizontal, direction);
}

std::shared_ptr<const ui::DropDelegate> SnippetReorderDelegate::delegate() const
{
    // The callbacks capture a copy: body() makes this delegate as a local, so a captured `this`
    // would dangle by the time a drag arrives.
    const SnippetReorderDelegate self = *this;
    return reorderDropDelegate({
        .accepts =
            [self](const ui::DropInfo& info) {
                const std::shared_ptr<PanelController> alive = self.controller.lock();
                // Asked again during the drag, since the scope or query can change after the row
                // was rendered.
                return alive && alive->isBrowsingSnippets() && info.hasItemsConforming(SnippetDragReference::typeName);
            },
        .hovered =
            [self](const ui::DropInfo& info) {
                self.controller.lock()->dragState->snippetInsertion.set(
                    SnippetReorderInsertion{self.snippet, self.isAfter(info.location())});
            },
        .exited =
            [self](const ui::DropInfo&) {
                // The next row may have written its own insertion before this exit arrives;
                // clearing without comparing would erase that row's caret.
                if (const std::shared_ptr<PanelController> alive = self.controller.lock())
                    clearInsertionNaming(alive->dragState->snippetInsertion, &SnippetReorderInsertion::snippet, self.snippet);
            },
        .perform =
            [self](const ui::DropInfo& info) {
                const std::shared_ptr<PanelController> alive = self.controller.lock();
                if (!alive)
                    return false;
                // Cleared before the load starts, so the caret does not linger while the reference
                // is being read.
                alive->dragState->snippetInsertion.set(std::nullopt);
                const bool after = self.isAfter(info.location());
                // The half and the providers are read from `info` now, because it is only borrowed
                // for this call.
                spawnDetached(alive->platform().main,
                              moveLoaded(self.controller, self.snippet, after, info.itemProviders(snippetReferenceTypes())));
                return true;
            },
    });
}

ui::View SnippetReorderDrop::body(ui::Context& context, const ui::View& content) const
{
    // Scope and query are observed ahead of the early return; otherwise a row rendered outside
    // browsing would not learn that browsing had begun.
    context.observe(controller->app->panel->panelScope);
    context.observe(controller->app->panel->queryText);
    const ui::State<double> extent = context.state(0.0);
    if (!controller->isBrowsingSnippets())
        return content;
    PanelDragState& drag = *controller->dragState;
    context.observe(drag.snippetInsertion);
    const bool horizontal = isHorizontal;
    const SnippetID own = snippet;
    // Measures along the direction of reordering: width in a horizontal lane, height in a list.
    const ui::View measured =
        content.onGeometry(rowSpace, [extent, horizontal](ui::Rect frame) { extent.set(horizontal ? frame.width() : frame.height()); });
    const ui::View dragged = measured.modifier(ui::DragSource{.content = [own] {
        auto carried = std::make_shared<ui::DragContent>();
        carried->setPrivate(std::string(SnippetDragReference::typeName), SnippetDragReference{own}.encoded());
        return carried;
    }});
    const SnippetReorderDelegate delegate{controller, snippet, isHorizontal, extent.get(), context.environment(ui::env::layoutDirection)};
    ui::View target = ui::onDrop(dragged, snippetReferenceTypes(), delegate.delegate());
    const std::optional<SnippetReorderInsertion> insertion = drag.snippetInsertion.get();
    // The insertion is shared by the rows, so the caret is drawn only on the one it names.
    if (insertion && insertion->snippet == snippet)
        target = target.overlay(ui::View(ReorderCaret{insertion->after, isHorizontal}));
    return target;
}

} // namespace tavlo
