#include "TavloPanelUI/Drag/ClipDragSession.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/DragDrop/DragContent.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"

namespace tavlo {

// Shared by the session and its loaders, so what a loader brings after the end still reaches the
// data object a receiver reads.
struct ClipDragSession::Loading {
    std::vector<ClipDragPlan::Entry> entries;
    std::shared_ptr<ui::DragContent> content;
    // The entries to load, in order, and how many have been started.
    std::vector<std::size_t> pending;
    std::size_t started = 0;
    bool stopped = false;
};

namespace {

Task<void> loadInTurn(std::shared_ptr<ClipDragSession::Loading> loading, ClipDragSession::Loader loader);

} // namespace

ClipDragSession::ClipDragSession(std::weak_ptr<PanelController> controller, std::vector<ClipDragPlan::Entry> entries,
                                 std::vector<ClipID> clipIDs)
    : controller_(std::move(controller)), loading_(std::make_shared<Loading>())
{
    loading_->content = ClipDragPlan::content(entries, clipIDs);
    for (std::size_t index = 0; index < entries.size() && loading_->pending.size() < loadLimit; ++index) {
        if (entries[index].kind != ClipDragPlan::Entry::Kind::file)
            loading_->pending.push_back(index);
    }
    loading_->entries = std::move(entries);
}

std::shared_ptr<ui::DragContent> ClipDragSession::content() const
{
    return loading_->content;
}

std::vector<ClipDragPlan::Entry> ClipDragSession::entries() const
{
    return loading_->entries;
}

bool ClipDragSession::carriesOut() const
{
    return !loading_->entries.empty();
}

namespace {

Task<void> loadInTurn(std::shared_ptr<ClipDragSession::Loading> loading, ClipDragSession::Loader loader)
{
    while (!loading->stopped && loading->started < loading->pending.size()) {
        const std::size_t index = loading->pending[loading->started++];
        const ClipDragPlan::Loaded loaded = co_await loader(loading->entries[index]);
        ClipDragPlan::fill(*loading->content, loading->entries, index, loaded);
    }
}

} // namespace

void ClipDragSession::startLoading(MainExecutor& main, Loader loader)
{
    // Four loaders taking the entries in turn: at most four loads run, and each next one starts
    // when one has finished.
    for (std::size_t lane = 0; lane < loadersInFlight && lane < loading_->pending.size(); ++lane)
        spawnDetached(main, loadInTurn(loading_, loader));
}

void ClipDragSession::ended()
{
    loading_->stopped = true;
    if (const std::shared_ptr<PanelController> alive = controller_.lock())
        alive->dragState->reset();
}

} // namespace tavlo
