/*
 * Holds a drag's entries and data object while fuller texts are loaded one after another in the
 * background. Each loaded text goes into its entry and then into the data object; ended stops the
 * loading and resets the panel's drag state.
 */
#include "TavloPanelUI/ClipDragSession.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/DragContent.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelDragState.h"

#include <algorithm>

namespace tavlo {

// The content is built from the entries_ member because the parameter has been moved from by then;
// entries_ must therefore be declared before content_.
ClipDragSession::ClipDragSession(std::weak_ptr<PanelController> controller, std::vector<ClipDragPlan::Entry> entries, std::vector<ClipID> clipIDs)
    : controller_(std::move(controller)), entries_(std::move(entries)), content_(ClipDragPlan::content(entries_, clipIDs))
{
}

void ClipDragSession::startLoading(MainExecutor& main, Loader loader)
{
    // weak_from_this works only once a shared_ptr owns the session, so this cannot move into the
    // constructor. File entries count towards loadLimit although they load nothing.
    loading_ = spawn(main, loadEntries(weak_from_this(), std::move(loader), std::min(entries_.size(), loadLimit)));
}

Task<void> ClipDragSession::loadEntries(std::weak_ptr<ClipDragSession> weak, Loader loader, std::size_t count)
{
    for (std::size_t index = 0; index < count; ++index) {
        std::optional<ClipDragPlan::Entry> entry;
        // The entry is copied and the strong reference dropped before the wait, so a slow loader
        // does not keep the session alive.
        if (const std::shared_ptr<ClipDragSession> alive = weak.lock())
            entry = alive->entries_[index];
        if (!entry)
            co_return;
        if (entry->kind == ClipDragPlan::Entry::Kind::file)
            continue;
        std::optional<std::string> text = co_await loader(*entry);
        const std::shared_ptr<ClipDragSession> alive = weak.lock();
        if (!alive)
            co_return;
        // A failed load keeps the preview text already on offer.
        if (!text)
            continue;
        alive->entries_[index].text = std::move(*text);
        ClipDragPlan::refill(*alive->content_, alive->entries_);
    }
}

void ClipDragSession::ended()
{
    loading_.cancel();
    loading_ = TaskHandle();
    if (const std::shared_ptr<PanelController> alive = controller_.lock())
        alive->dragState->reset();
}

} // namespace tavlo
