/*
 * Turns drags over a scope tab into feedback and drops into changes of the models. While a drag
 * hovers, the synchronous methods judge it by its types alone and write to the drag state shared
 * by the bar's tabs; two detached timers later open the hovered scope or clear a refusal. A drop
 * loads its payload in a detached task, has ScopeDropRule decide the outcome, and carries that
 * out. Since the state is shared, a timer or an exit checks that a field still names its own scope
 * before clearing it.
 */
#include "TavloPanelUI/Scope/ScopeDropHandler.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Organization/PinboardDragReference.h"
#include "TavloPanelUI/Scope/ScopeDragState.h"

namespace tavlo {
namespace {

Task<void> springLoad(std::weak_ptr<PanelController> weak, std::shared_ptr<ScopeDragState> drag, PanelScope scope)
{
    ContinuousClock* clock = nullptr;
    if (const std::shared_ptr<PanelController> alive = weak.lock())
        clock = &alive->platform().clock;
    if (clock == nullptr)
        co_return;
    // A sleep ended early by cancellation still checks the state.
    co_await clock->sleep(Duration::milliseconds(600));
    const std::shared_ptr<PanelController> alive = weak.lock();
    // Both fields must still name this scope. A drag that has gone on to another tab, or has been
    // dropped, has changed or cleared them, and the panel then stays where it is.
    if (!alive || drag->springLoading.get() != scope || drag->dropTarget.get() != scope)
        co_return;
    drag->springLoading.set(std::nullopt);
    alive->app->panel->setPanelScope(scope);
}

Task<void> clearRefusal(std::weak_ptr<PanelController> weak, std::shared_ptr<ScopeDragState> drag, PanelScope scope)
{
    ContinuousClock* clock = nullptr;
    if (const std::shared_ptr<PanelController> alive = weak.lock())
        clock = &alive->platform().clock;
    if (clock == nullptr)
        co_return;
    // A sleep ended early by cancellation still checks the state.
    co_await clock->sleep(Duration::seconds(1));
    // If another tab has refused a drag in the meantime, the field names that tab and its label is
    // left alone.
    if (!weak.expired() && drag->refusing.get() == scope)
        drag->refusing.set(std::nullopt);
}

// Takes the handler by value, because the task runs on after performDrop has returned. A payload
// that cannot be loaded ends the drop without any change.
Task<void> dropTask(ScopeDropHandler handler, std::vector<ui::ItemProvider> providers, bool commandHeld)
{
    const std::optional<ScopeDropRule::Payload> payload = co_await loadPinboardDragReference(std::move(providers));
    if (!payload)
        co_return;
    // Read after the payload has arrived, so the outcome is judged by the pinboards and scope of
    // that moment, while the modifier key is the one held at the drop.
    const std::vector<Pinboard> pinboards = handler.controller->app->organization->pinboards.get();
    const PanelScope current = handler.controller->app->panel->panelScope.get();
    co_await handler.apply(ScopeDropRule::outcome(*payload, handler.item, pinboards, current, commandHeld));
}

Task<void> applyOutcome(ScopeDropHandler handler, ScopeDropRule::Outcome outcome)
{
    const std::shared_ptr<AppModel> app = handler.controller->app;
    if (const auto* pin = std::get_if<ScopeDropRule::Pin>(&outcome)) {
        co_await app->panel->perform(ClipAction::simple(ClipAction::Simple::pin), pin->clips);
    } else if (const auto* add = std::get_if<ScopeDropRule::Add>(&outcome)) {
        co_await app->panel->perform(ClipAction{ClipAction::AddToPinboard{add->target}}, add->clips);
        // A source is present when the clips are to leave another pinboard; without one the drop
        // only adds. The add is awaited before the removal starts.
        if (add->source)
            co_await app->panel->perform(ClipAction{ClipAction::RemoveFromPinboard{*add->source}}, add->clips);
    } else if (const auto* snippet = std::get_if<ScopeDropRule::NewSnippet>(&outcome)) {
        // Dropped text is the starting body, empty if there is none. If a clip is given and its
        // detail loads, its preview text takes over; if not, the starting body stays.
        std::string body = snippet->text.value_or(std::string());
        if (snippet->clip) {
            const std::optional<ClipDetail> detail = co_await app->panel->loadDetail(*snippet->clip);
            if (detail)
                body = detail->summary.previewText;
        }
        handler.controller->organization->snippetEditor.set(app->snippets->makeSnippet("", std::move(body)));
        handler.controller->organization->isNewSnippet.set(true);
    } else if (const auto* reorder = std::get_if<ScopeDropRule::Reorder>(&outcome)) {
        co_await app->organization->setSortOrder(reorder->pinboard, reorder->destination);
    }
}

bool carriesClips(const ui::DropInfo& info)
{
    return info.hasItemsConforming(ClipDragReference::typeName);
}

} // namespace

// Serves both as the list of types the tab registers for and as the list performDrop asks
// providers for, so the two cannot drift apart.
const std::vector<std::string>& ScopeDropHandler::dropTypes()
{
    static const std::vector<std::string> types{std::string(ClipDragReference::typeName), std::string(PinboardDragReference::typeName),
                                                std::string(ScopeDropRule::plainTextType)};
    return types;
}

// The order of the tests matters. A dragged pinboard is judged first, so a smart board's tab still
// takes it, while History refuses it for having no board. After that smart tabs refuse everything,
// clips go anywhere but History, and plain text goes to Snippets alone.
bool ScopeDropHandler::validateDrop(const ui::DropInfo& info) const
{
    if (info.hasItemsConforming(PinboardDragReference::typeName))
        return item.board.has_value();
    if (item.kind == ScopeItem::Kind::smart)
        return false;
    if (carriesClips(info))
        return item.kind != ScopeItem::Kind::history;
    return item.kind == ScopeItem::Kind::snippets && info.hasItemsConforming(ScopeDropRule::plainTextType);
}

void ScopeDropHandler::dropEntered(const ui::DropInfo& info) const
{
    // Checked ahead of validateDrop, which would also say no but without telling the user why.
    if (item.kind == ScopeItem::Kind::smart && carriesClips(info)) {
        showRefusal();
        return;
    }
    if (!validateDrop(info))
        return;
    const PanelScope scope = item.id();
    drag->dropTarget.set(scope);
    // The tab is marked as target but does not count down when a pinboard or text is dragged, when
    // its scope is already open, or when it is the Snippets tab.
    if (!carriesClips(info) || controller->app->panel->panelScope.get() == scope || item.kind == ScopeItem::Kind::snippets)
        return;
    drag->springLoading.set(scope);
    spawnDetached(controller->platform().main, springLoad(controller, drag, scope));
}

ui::DropOperation ScopeDropHandler::dropUpdated(const ui::DropInfo& info) const
{
    if (!validateDrop(info))
        return ui::DropOperation::forbidden;
    // Clips show as a copy; a pinboard or plain text shows as a move.
    return carriesClips(info) ? ui::DropOperation::copy : ui::DropOperation::move;
}

void ScopeDropHandler::dropExited(const ui::DropInfo&) const
{
    const PanelScope scope = item.id();
    // The drag may have entered the next tab before this exit arrives, and clearing without the
    // test would wipe that tab's mark.
    if (drag->dropTarget.get() == scope)
        drag->dropTarget.set(std::nullopt);
    if (drag->springLoading.get() == scope)
        drag->springLoading.set(std::nullopt);
}

bool ScopeDropHandler::performDrop(const ui::DropInfo& info) const
{
    // Cleared before the check, so the marks go away even when the drop is refused, and a pending
    // countdown no longer finds its scope.
    drag->dropTarget.set(std::nullopt);
    drag->springLoading.set(std::nullopt);
    if (!validateDrop(info)) {
        if (item.kind == ScopeItem::Kind::smart)
            showRefusal();
        return false;
    }
    // The flag comes from the Ctrl key and is read now, since the payload is loaded later, when
    // the key may be up again.
    const bool commandHeld = info.modifiers().contains(ui::EventModifiers::ctrl);
    spawnDetached(controller->platform().main, dropTask(*this, info.itemProviders(dropTypes()), commandHeld));
    return true;
}

void ScopeDropHandler::showRefusal() const
{
    const PanelScope scope = item.id();
    drag->refusing.set(scope);
    spawnDetached(controller->platform().main, clearRefusal(controller, drag, scope));
}

// Not a coroutine itself: it passes a copy of the handler on, so the returned task does not depend
// on this object.
Task<void> ScopeDropHandler::apply(ScopeDropRule::Outcome outcome) const
{
    return applyOutcome(*this, std::move(outcome));
}

std::shared_ptr<const ui::DropDelegate> ScopeDropHandler::delegate() const
{
    // Each callback keeps its own copy of the handler, so a delegate can be made from a temporary,
    // as the scope tab does, and still hold the controller and drag state it needs.
    const ScopeDropHandler handler = *this;
    return std::make_shared<const ui::DropDelegate>(ui::DropDelegate{
        .validateDrop = [handler](const ui::DropInfo& info) { return handler.validateDrop(info); },
        .dropEntered = [handler](const ui::DropInfo& info) { handler.dropEntered(info); },
        .dropUpdated = [handler](const ui::DropInfo& info) { return std::optional(handler.dropUpdated(info)); },
        .dropExited = [handler](const ui::DropInfo& info) { handler.dropExited(info); },
        .performDrop = [handler](const ui::DropInfo& info) { return handler.performDrop(info); },
    });
}

} // namespace tavlo
